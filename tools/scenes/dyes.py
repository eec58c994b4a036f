"""The dye palette strip beside a dress-up's wardrobe page, and the dyed layers of the characters."""
from scenelib import C, R, obj, call, image
from prefabs import sound

# The wardrobe panel of each page and the slots of Dyes it holds, in its children's order.
# Makeup has no strip: its blush and shadows are the face's own colours, which a dye would
# turn green or blue.
PANEL_SLOTS = {"PanelCoafuri": "coafura", "PanelCoafuri2": "coafura", "PanelFuste": "fusta",
               "PanelHuse": "husa", "PanelBluze": "bluza", "PanelCorset": "corset", "PanelJachete": "jacheta",
               "PanelAccesorii": "colier cercei"}

# In the gap between the character and the page panel (850 to 960 in the wardrobe's own
# 1920x1080 frame, which keeps to the screen's right edge, so the gap only widens on wider
# screens): a column of five swatches, the item's own colours first.
# Swatches 152 apart, each with a 150-unit hit area; low enough to keep clear of the page's
# left arrow.
STRIP_X, STRIP_Y, STRIP_W, STRIP_H, SWATCH, STEP = 905, 668, 100, 776, 92, 152
LABEL_Y = 212


def dye_strip(ward, character):
    """Adds the palette strip to the wardrobe (before the camera's list of images to hide is made)."""
    base = "Canvas/Wardrobe"
    pages, panels, slots = [], [], []
    for page in ward["children"]:
        for kid in page.get("children", []):
            if kid.get("name") in PANEL_SLOTS:
                pages.append(base + "/" + page["name"])
                panels.append(base + "/" + page["name"] + "/" + kid["name"])
                slots.append(PANEL_SLOTS[kid["name"]])
    me = base + "/Dyes"
    swatches = [obj("Dye%d" % k, C(STRIP_W / 2, STRIP_H / 2 + (k - 2) * STEP, SWATCH, SWATCH),
                    [dict(image("UI/DyeSlot"), hitSize=[150, 150]), {"type": "Outline", "enabled": False, "thickness": 5},
                     {"type": "Button", "clicked": [call(me, "DyePalette", "Dye", k)]},
                     sound("Sounds/Dye"), {"type": "SoundButton"}],
                    [obj("Swatch", C(SWATCH / 2, SWATCH / 2, SWATCH - 20, SWATCH - 20),
                         [dict(image(None, hit=False, aspect=True))])])
                for k in range(5)]
    strip = obj("Strip", C(STRIP_X, STRIP_Y, STRIP_W, STRIP_H), [image("UI/DyeStrip", hit=False)], swatches)
    # Above the strip, what it dyes; on the accessories page a tap turns it to the other
    # accessory she wears.
    label = obj("Label", C(STRIP_X, LABEL_Y, SWATCH + 8, SWATCH + 8), [
        dict(image("UI/DyeSlot"), hitSize=[150, 150]), {"type": "Button", "clicked": [call(me, "DyePalette", "Switch")]},
        sound("Sounds/Click"), {"type": "SoundButton"}],
        [obj("Item", C((SWATCH + 8) / 2, (SWATCH + 8) / 2, SWATCH - 12, SWATCH - 12), [image(None, hit=False, aspect=True)]),
         obj("Swap", R(4, 4, 46, 46, (1, 1), (1, 1)), [image("UI/DyeSwap", hit=False)], active=False)])
    ward["children"].insert(len(pages), obj("Dyes", stretch=True, comps=[
        {"type": "DyePalette", "Character": character, "Pages": pages, "Panels": panels, "Slots": slots}],
        children=[strip, label]))


def dyed_layers(prefab):
    """A character prefab whose layers show the dyes of what she wears (beside her dresser)."""
    prefab["object"]["components"].append({"type": "DyedLayers"})
    return prefab
