"""The shared pieces of the scenes, written to content/prefabs/ (Ui*, Scene*)."""
from scenelib import *  # noqa: F401,F403

PLUM = "#5a2a4aff"; WHITE = "#ffffffff"; DIM = "#2a1430b8"; CLEAR = "#00000000"; SOFT = "#8a5a7aff"
# Labels on the pastel buttons: a deeper plum, since white on pink, lilac or mint cannot be read.
LABEL = "#4a1c3cff"
# The least hit area of a control, in canvas units: 9 mm on a 6.1-inch 19.5:9 phone (422 dpi).
HIT = [150, 150]

def sound(clip):
    return {"type": "AudioSource", "clip": clip}

# ---------------------------------------------------------------- controls
def ui_button():
    # A labelled pill ("UI/Button" pink, "UI/ButtonMint", "UI/ButtonSmall" lilac) with a click
    # sound that counts towards the next advert.
    return {"params": {"label": "", "fontSize": 46, "sprite": "UI/Button", "textColor": LABEL, "clicked": [],
                       "justButton": False},
            "object": obj("Button", {"size": [380, 118]},
                          [dict(image("$sprite"), hitSize=HIT), {"type": "Button", "clicked": "$clicked"}, sound("Sounds/Click"),
                           {"type": "SoundButton", "justButton": "$justButton"}],
                          [obj("Label", {"anchorLo": [0, 0], "anchorHi": [1, 1], "pos": [0, -4], "size": [-40, -10]},
                               [text("$label", "$fontSize", "$textColor", bold=True)])])}

def ui_icon_button():
    # A picture button (arrows, camera, home, next): a single Image, so a photo can hide it.
    return {"params": {"icon": "UI/ArrowRight", "clicked": [], "justButton": False, "clip": "Sounds/Click"},
            "object": obj("IconButton", {"size": [140, 140]},
                          [dict(image("$icon", aspect=True), hitSize=HIT), {"type": "Button", "clicked": "$clicked"},
                           {"type": "AudioSource", "clip": "$clip"}, {"type": "SoundButton", "justButton": "$justButton"}])}

def ui_slider():
    return {"params": {"value": 1},
            "object": obj("Slider", {"size": [600, 48]},
                          [dict(image("UI/SliderTrack"), hitSize=HIT),
                           {"type": "Slider", "minimum": 0, "maximum": 1, "value": "$value", "fill": "./Fill",
                            "handle": "./Handle", "tinted": "./Handle"}],
                          [obj("Fill", {"anchorLo": [0, 0], "anchorHi": [1, 1], "pivot": [0, 0.5], "size": [0, 0]},
                               [image("UI/SliderFill", hit=False)]),
                           obj("Handle", {"anchorLo": [1, 0.5], "anchorHi": [1, 0.5], "size": [84, 84]},
                               [image("UI/SliderKnob")])])}

def ui_toggle():
    return {"params": {"label": "", "on": False, "group": None, "valueChanged": []},
            "object": obj("Toggle", {"size": [800, 90]},
                          [dict(panel(CLEAR), hitSize=HIT), {"type": "Toggle", "checked": "$on", "mark": "./Box/Check", "tinted": "./Box",
                                          "group": "$group", "valueChanged": "$valueChanged"}],
                          [obj("Box", R(0, 0, 84, 84, (0, 0.5), (0, 0.5)), [image("UI/CheckOff")],
                               [obj("Check", stretch=True, comps=[image("UI/CheckOn", hit=False)])]),
                           obj("Label", {"anchorLo": [0, 0], "anchorHi": [1, 1], "pivot": [0, 0.5], "pos": [112, 0],
                                         "size": [-112, 0]}, [text("$label", 40, PLUM, "Left")])])}

def ui_dropdown():
    return {"params": {"prompt": "", "valueChanged": []},
            "object": obj("Dropdown", {"size": [320, 100]},
                          # The open list in the game's colours: a cream card, the chosen row pink, no tick.
                          [dict(panel("#fff4f8ff", 26), hitSize=HIT), {"type": "Dropdown", "options": ["$prompt"], "caption": "./Caption",
                                                    "maxVisibleOptions": 6, "valueChanged": "$valueChanged",
                                                    "listCard": "#fffaf6ff", "listChosen": "#f7c1d8ff", "listMarked": "#f3e6fbff",
                                                    "listBar": "#c9b5ecff", "listTick": False}],
                          [obj("Caption", {"anchorLo": [0, 0], "anchorHi": [1, 1], "pivot": [0, 0.5], "pos": [28, 0],
                                           "size": [-100, 0]}, [text("", 40, PLUM, "Left")])])}

# ---------------------------------------------------------------- dialogs
def dialog_box(w, h, children, x=960, y=540):
    # Placed from the centre: its parent is a dim that reaches past the canvas.
    return obj("Box", R(x - 960, y - 540, w, h, (0.5, 0.5)), [image("UI/Dialog")], children)

def ui_exit_dialog():
    # "MenuClose": its child 0 is the exit dialog that the back key opens.
    box = dialog_box(960, 560, [
        obj("Title", TL(0, 70, 960, 90), [text("Leaving already?", 64, PLUM, bold=True)]),
        obj("Message", TL(80, 170, 800, 120), [text("Do you want to close the game?", 42, PLUM)]),
        inst("UiButton", "Yes", C(265, 410, 340, 112), {"label": "Yes", "sprite": "UI/ButtonSmall"}),
        inst("UiButton", "No", C(695, 410, 340, 112), {"label": "No"})])
    return {"params": {},
            "object": obj("MenuClose", stretch=True, children=[
                obj("ExitDialog", COVER, active=False,
                    comps=[panel(DIM), {"type": "CloseApp", "Yes": "./Box/Yes", "No": "./Box/No"}],
                    children=[box])])}

# ---------------------------------------------------------------- transitions
def curtains(hit, frame):
    # Two bands meet in the middle of the canvas; while closing they take every press, while
    # opening none.
    return [obj("Frame", frame, children=[obj("Top", R(0, 0, 1920, 540, (0.5, 0), (0.5, 0)), [image("UI/TransitionBand", hit=hit), {"type": "TranzitionSize"}]),
            obj("Bottom", R(0, 0, 1920, 540, (0.5, 1), (0.5, 1)), [image("UI/TransitionBand", hit=hit), {"type": "TranzitionSize"}]),
            obj("Badge", R(0, 0, 760, 266, (0.5, 0.5)), [image("UI/Title", hit=False, aspect=True)])])]

def ui_transition():
    # A timed leave: a box or a button activates it; the bands close with a whoosh and the next
    # scene loads when the animation is over.
    return {"params": {"scene": "", "skip": False},
            "object": obj("Transition", COVER, active=False,
                          comps=[panel(CLEAR), ACTIVATION, sound("Sounds/Whoosh"), {"type": "PlayOnShow"},
                                 animator([("CloseIn", "CurtainsClose", None)]),
                                 {"type": "DestroyAnim", "AnimationOut": True, "SkipRiddle": "$skip", "SceneName": "$scene"},
                                 {"type": "AnimatieIn", "Left": 0, "Right": 0, "Top": -760, "Bot": 760}],
                          children=curtains(True, {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-4000, -4000]}))}

FADE = "#fff7efff"

def ui_transition_open():
    # Every scene opens from closed bands, or from a short fade after a fading leave (the
    # album's); the object removes itself once they are open.
    return {"params": {},
            "object": obj("TransitionOpen", stretch=True,
                          comps=[animator([("OpenOut", "CurtainsOpen", None), ("FadeOut", "FadeOut", None)]),
                                 {"type": "DestroyAnim", "AnimationOut": False},
                                 {"type": "SceneFade", "curtains": "./Frame", "fade": "./Fade"}],
                          children=curtains(False, {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0]}) +
                          [obj("Fade", COVER, [panel(FADE, hit=False)], active=False)])}

def ui_fade():
    # The quick leave into and out of the album: a short fade instead of the curtains.
    return {"params": {"scene": ""},
            "object": obj("Fade", COVER, active=False,
                          comps=[panel(FADE), ACTIVATION, animator([("FadeIn", "FadeIn", None)]),
                                 {"type": "DestroyAnim", "AnimationOut": True, "SceneName": "$scene"},
                                 {"type": "SceneFade", "leaving": True}])}

# ---------------------------------------------------------------- messages, pages, flash
def ui_message():
    # A timed message: it pops up, and after "timer" seconds plays "Close" (CloseMesage).
    return {"params": {"text": "", "timer": 4, "close": True, "show": False, "ga": None, "scene": None, "fontSize": 40},
            "object": obj("Message", {"size": [960, 150]},
                          [image("UI/PagePanel", hit=False),
                           animator([("Show", "MessageShow", None), ("Close", "MessageClose", None)], "Show"),
                           {"type": "CloseMesage", "SaStageClose": "$close", "GameOpgectShow": "$show", "GA": "$ga",
                            "Scene": "$scene", "Timer": "$timer"}],
                          [obj("Text", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-80, -36]},
                               [text("$text", "$fontSize", PLUM)])])}

def ui_page():
    # A wardrobe page: the carousel's arrows play these four states by name; "Shown" rests.
    return {"params": {},
            "object": obj("Page", {"size": [840, 800]},
                          [image("UI/Panel"),
                           animator([("Shown", "PageShown", None), ("InAnimaton", "PageInFromLeft", None),
                                     ("InAnimationRight", "PageInFromRight", None), ("OutAnimation", "PageOutToLeft", None),
                                     ("OutAnimationRight", "PageOutToRight", None)], "Shown")],
                          # The frame is a little see-through; an opaque fill inside it keeps a page
                          # that arrives over one still standing there from showing it through.
                          [obj("Fill", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-64, -64]},
                               [image("UI/Flash", "#faf8faff", hit=False)])])}

def ui_flash():
    # The camera's flash: "Flash" fades a white sheet in and out and rests invisible in "Idle".
    return {"params": {},
            "object": obj("Flash", COVER, active=False,
                          comps=[panel(WHITE, hit=False),
                                 animator([("Idle", "FlashIdle", None), ("Flash", "Flash", "Idle")], "Idle")])}

def ui_photo_toast():
    # After a photo: the photo flies from the screen to "target", and a pill says it is saved.
    # Neither takes a press, and the camera hides both before the next photo is read back.
    return {"params": {"target": None},
            "object": obj("PhotoToast", stretch=True,
                          comps=[{"type": "PhotoToast", "flyer": "./Flyer", "pill": "./Pill", "target": "$target"}],
                          children=[
                              obj("Flyer", R(0, 0, 1536, 864, (0.5, 0.5)),
                                  [{"type": "Image", "keepAspect": True, "takesPointer": False}], active=False),
                              obj("Pill", C(960, 960, 620, 96), [image("UI/PagePanel", hit=False), {"type": "ScreenEdge", "edge": [0.5, 1]}],
                                  [obj("Text", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-40, 0]},
                                       [text("Saved to your photos", 42, PLUM, bold=True)])], active=False)])}

# ---------------------------------------------------------------- characters
# Children in the order the dressers address them, back to front (content/art/README.md).
LAYERS1 = ["ExtensiiS", "HusaE", "Body", "Makeup", "Bluza", "Fusta", "Husa", "Corset", "Colier", "Jacheta",
           "Coafura", "Cercei", "ExtensiiF"]
LAYERS2 = ["ExtensiiS", "Behind", "Body", "Makeup", "Jacheta", "Colier", "Coafura", "ExtensiiF", "Cercei"]

def character(layers, body, dresser, outfit, refs):
    kids = []
    for n in layers:
        if n == "Behind":   # the second character's free child 1: an empty holder behind the body
            kids.append(obj("Behind", stretch=True))
            continue
        c = {"type": "Image", "takesPointer": False}
        if n == "Body": c["sprite"] = body
        if n == "Coafura": c["sprite"] = "Sprites/Personaj/Coafura/E-coafura0"
        # Her closed eyes for the blink lie on the body, under everything she wears.
        lids = [obj("Eyelids", stretch=True, comps=[{"type": "Image", "takesPointer": False,
                                                     "sprite": body.replace("E-body", "E-eyelids")}], active=False)]
        kids.append(obj(n, stretch=True, comps=[c], active=n in ("Body", "Coafura"), children=lids if n == "Body" else None))
    d = {"type": dresser}
    d.update({f: "./" + t for f, t in refs})
    # After every layer the dressers address: a twinkle over the layer that just changed.
    kids.append(obj("Sparkle", R(0, 0, 220, 220, (0.5, 0.5)), [image("UI/BoxSparkles", hit=False, aspect=True)], active=False))
    life = {"type": "CharacterLife", "eyelids": "./Body/Eyelids", "sparkle": "./Sparkle",
            "seed": 1 if dresser == "UpdateHaine" else 2}
    return {"params": {}, "object": obj("Character", {"size": [700, 1000]}, [{"type": outfit}, d, life], kids)}

def scene_item():
    # A wardrobe button of any kind ("kind" is the item prefab, e.g. "SkirtItem") as the scenes
    # use it: it also clicks audibly and counts towards showing the scene's Next button.
    return {"params": {"kind": "SkirtItem", "n": 1, "who": "Canvas/Character", "next": "Canvas/Next",
                       "clip": "Sounds/Rustle"},
            "object": {"prefab": "$kind", "args": {"n": "$n", "outfit": "$who", "character": "$who"},
                       "components": [sound("$clip"), {"type": "SoundButton"},
                                      {"type": "ButtonCalls", "clicked": [call("$next", "ShowButton", "ButtonSHow")]}]}}
