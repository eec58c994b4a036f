"""The dress-ups' panel of the character's own colours (skin tone and eyes), laid over the
wardrobe page as the closet is, and the round button that opens it, above the camera."""
from scenelib import obj, inst, C, TL, call, image, text
from prefabs import PLUM

PANEL = "Canvas/Colours"
TONES = EYES = 6


def _choices(name, sprite, op, x0):
    # Two columns of three, 150 units apart: hit areas of 140 with room between them.
    kids = []
    for k in range(6):
        col, row = k % 2, k // 2
        kids.append(obj(f"{name}{k}", C(x0 + col * 150, 300 + row * 150, 140, 140), [
            image(f"UI/{sprite}{k}"), {"type": "Outline", "enabled": False, "thickness": 6},
            {"type": "Button", "clicked": [call(PANEL, "ColoursPanel", op, k)]},
            {"type": "AudioSource", "clip": "Sounds/Dye"}, {"type": "SoundButton"}]))
    return obj(name + "Choices", TL(0, 0, 840, 800), children=kids)


def colours_for(character, page_rect, pin):
    """The button and the panel (the panel's component is on the button's side, so the back key
    can close the panel)."""
    button = inst("UiIconButton", "ColoursButton", C(80, 836, 140, 140),  # between the closet and the camera
                  {"icon": "UI/Colours", "clicked": [call(PANEL, "ColoursPanel", "Toggle")]}, comps=[pin(0, 1)])
    panel = obj("Panel", TL(0, 0, 840, 800), [image("UI/Panel")], [
        obj("Fill", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-64, -64]}, [image("UI/Flash", "#faf8faff", hit=False)]),
        obj("Title", TL(0, 44, 840, 70), [text("My colours", 56, PLUM, bold=True)]),
        obj("SkinTitle", TL(95, 180, 300, 56), [text("Skin", 44, PLUM, bold=True)]),
        obj("EyesTitle", TL(445, 180, 300, 56), [text("Eyes", 44, PLUM, bold=True)]),
        inst("UiIconButton", "Close", C(770, 76, 100, 100), {"icon": "UI/Close", "clicked": [call(PANEL, "ColoursPanel", "Close")]}),
        _choices("Skin", "Skin", "Skin", 170),
        _choices("Eyes", "Eyes", "Eyes", 520),
    ], active=False)
    holder = obj("Colours", page_rect, [
        {"type": "ColoursPanel", "character": character, "Panel": PANEL + "/Panel",
         "SkinChoices": PANEL + "/Panel/SkinChoices", "EyeChoices": PANEL + "/Panel/EyesChoices"}, pin(1, 0.5)], [panel])
    return [button, holder]


def skin_tone(prefab, character):
    """A character prefab whose body layer shows her chosen colours."""
    prefab["object"]["components"].append({"type": "SkinTone", "character": character, "Body": "./Body", "Eyelids": "./Body/Eyelids"})
    return prefab
