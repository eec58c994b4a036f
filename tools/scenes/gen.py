#!/usr/bin/env python3
"""Writes the game's scenes (content/scenes/*.json) and their shared prefabs (content/prefabs/Ui*.json,
Scene*.json) from the layout code in this folder.

    python3 tools/scenes/gen.py

The JSON files are committed and the build copies them; edit this code and run it again rather
than editing the files by hand (the camera's list of images to hide, for one, is worked out here
from the tree). The wardrobe's item prefabs (HairItem, SkirtItem, ...) are not written here.
"""
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art'))
from scenelib import *  # noqa: E402,F401,F403
from prefabs import *  # noqa: E402,F401,F403
import scenes_art  # noqa: E402  (where things rest in the background pictures)
import album  # noqa: E402  (the album scene and its buttons)
import looks  # noqa: E402  (the quick tools and the closet)
import studio  # noqa: E402  (the final scene's photo studio)
import colours  # noqa: E402  (the characters' own colours)
from dyes import dye_strip, dyed_layers  # noqa: E402

# ---------------------------------------------------------------- shared scene pieces
def survivors():
    # Kept across scene loads; a later copy of each removes itself.
    return [obj("Persistent", comps=[{"type": "Dontdestroy"}]),
            obj("Persistent2", comps=[{"type": "DontDestroy2"}])]

def ads_trigger(legacy=False):
    # AdsPlay at the scene's start; the final scene also carries the older AdMob2, which loads
    # an interstitial of its own.
    comps = [{"type": "AdsPlay"}]
    if legacy:
        comps.append({"type": "AdMob2"})
    return obj("AdsTrigger", comps=comps)

# Picture pixels painted above and below each background's 16:9 frame (scenes_art.E).
PAST = round(scenes_art.E / 1080, 6)

def background(sprite):
    # Background fits the picture to the screen's width at 16:9 and centres it (in screen
    # pixels, so it is anchored at the canvas's top-left corner). The room goes on above and
    # below the frame, so a screen taller than 16:9 shows more of it rather than bands.
    return obj("Background", R(960, 540, 1920, 1080), [image(sprite, hit=False), {"type": "Background"}], [
        obj("Above", {"anchorLo": [0, -PAST], "anchorHi": [1, 0], "size": [0, 0]}, [image(sprite + "Above", hit=False)]),
        obj("Below", {"anchorLo": [0, 1], "anchorHi": [1, 1 + PAST], "size": [0, 0]}, [image(sprite + "Below", hit=False)])])

def picture(children):
    # Holds what stands on the painted furniture: fitted to the screen as the background is,
    # so a child anchored by picture fractions stays on what is painted under it.
    return obj("Picture", R(960, 540, 1920, 1080), [{"type": "Background"}], children)

def on_picture(box, pivot=(0.5, 0.5)):
    # A rectangle over a box of the background picture (x, y, w, h in picture pixels) that
    # scales with the fitted picture.
    x, y, w, h = box
    fx = lambda v: round(v / 1920, 6)
    fy = lambda v: round(v / 1080, 6)
    return {"anchorLo": [fx(x), fy(y)], "anchorHi": [fx(x + w), fy(y + h)], "pivot": list(pivot), "pos": [0, 0],
            "size": [0, 0]}

def standing(rest, w, h, foot):
    # A w x h thing whose foot (fractions of itself, also its pivot) is on a picture pixel.
    return on_picture((rest[0] - foot[0] * w, rest[1] - foot[1] * h, w, h), foot)


# The colours along the top and bottom edges of each background picture (the average of its
# first and last rows), for the bands of screens taller than 16:9.
EDGES = {"Backgrounds/MainMenu": ("#fbdae5ff", "#f3dfc8ff"), "Backgrounds/LevelMap": ("#bfe6fbff", "#95d3abff"),
         "Backgrounds/DressUp1": ("#e6d8f7ff", "#f2dec7ff"), "Backgrounds/DressUp2": ("#d2efe9ff", "#f0e3d1ff"),
         "Backgrounds/Hunt": ("#fde3cfff", "#ecd3b8ff"), "Backgrounds/Scene4": ("#d44f7bff", "#c6a6dbff")}

def backdrop(sprite):
    # On a screen taller than 16:9, the bands above and below the fitted background take the
    # colours of its top and bottom edges.
    return obj("Backdrop", stretch=True, children=[
        obj("Top", {"anchorLo": [0, 0], "anchorHi": [1, 0.5], "size": [0, 0]}, [panel(EDGES[sprite][0], hit=False)]),
        obj("Bottom", {"anchorLo": [0, 0.5], "anchorHi": [1, 1], "size": [0, 0]}, [panel(EDGES[sprite][1], hit=False)])])

def pin(x, y):
    # Keeps the object as far from this side of the screen as it is from that side of the
    # canvas (x, y: 0 left/top, 0.5 middle, 1 right/bottom), so controls stay at the screen's
    # edges and corners on screens wider or taller than 16:9.
    return {"type": "ScreenEdge", "edge": [x, y]}

def btn(name, rect, label, calls=(), sprite=None, fontSize=None, comps=None, active=None, just=None, children=None):
    args = {"label": label}
    if calls: args["clicked"] = list(calls)
    if sprite: args["sprite"] = sprite
    if fontSize: args["fontSize"] = fontSize
    if just: args["justButton"] = True
    return inst("UiButton", name, rect, args, active=active, comps=comps, children=children)

def icon(name, rect, sprite, calls=(), comps=None, active=None, just=None, clip=None, children=None):
    args = {"icon": sprite}
    if calls: args["clicked"] = list(calls)
    if just: args["justButton"] = True
    if clip: args["clip"] = clip
    return inst("UiIconButton", name, rect, args, active=active, comps=comps, children=children)

def caption(t, size=34):
    # A label under a round button.
    return [obj("Caption", R(0, 14, 320, 60, (0.5, 1), (0.5, 0)), [text(t, size, PLUM, bold=True)])]

def message(txt, rect, timer=4, close=True, show=False, ga=None, scene=None, size=None, comps=None, edge=None):
    args = {"text": txt, "timer": timer, "close": close, "show": show, "ga": ga, "scene": scene}
    if size: args["fontSize"] = size
    comps = list(comps or []) + ([pin(*edge)] if edge else [])
    return inst("UiMessage", "Message", rect, args, comps=comps or None)

def fade(name, scene):
    return inst("UiFade", name, args={"scene": scene})

def transition(name, scene, skip=False):
    args = {"scene": scene}
    if skip: args["skip"] = True
    return inst("UiTransition", name, args=args)

def banner(t, rect, size=80):
    # A title on a white pill.
    return obj("Title", rect, [image("UI/PagePanel", hit=False)],
               [obj("Text", {"anchorLo": [0, 0], "anchorHi": [1, 1], "pos": [0, -2], "size": [-40, 0]},
                    [text(t, size, PLUM, bold=True)])])

def scene(name, roots):
    write(f'scenes/{name}.json', {"objects": roots})

def closing():
    # Last of every canvas: the opening bands, then the exit dialog above everything.
    return [inst("UiTransitionOpen"), inst("UiExitDialog")]

# ---------------------------------------------------------------- main menu
def settings_overlay():
    s = "Canvas/Settings"
    def page(name, w, h, kids, active=False):
        return obj(name, R(0, 20, w, h, (0.5, 0.5)), [image("UI/Dialog"), ACTIVATION], kids, active=active)
    def go(frm, to):
        return [setactive(s + "/" + frm, False), setactive(s + "/" + to, True)]
    # Rows 160 apart: each control's hit area is 150 units tall.
    main = page("SettingsPanel", 1100, 900, [
        obj("Title", TL(0, 56, 1100, 100), [text("Settings", 72, PLUM, bold=True)]),
        inst("UiSlider", "SoundSlider", C(660, 400, 560, 48)),
        inst("UiSlider", "MusicSlider", C(660, 240, 560, 48)),
        obj("MusicIcon", C(190, 240, 96, 96), [image("UI/Music", hit=False)]),
        obj("SoundIcon", C(190, 400, 96, 96), [image("UI/Sound", hit=False)]),
        btn("PolicyButton", C(550, 560, 560, 112), "Privacy policy", go("SettingsPanel", "PolicyPage"), sprite="UI/ButtonSmall"),
        btn("PrivacySettings", C(550, 720, 560, 112), "Ad settings", go("SettingsPanel", "ConsentPage"), sprite="UI/ButtonMint",
            children=[obj("WhyOff", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0]}, [
                panel(CLEAR), {"type": "Button"}, sound("Sounds/No"), {"type": "SoundButton", "countsClick": False},
                {"type": "OffNote", "Control": s + "/SettingsPanel/PrivacySettings", "Note": s + "/SettingsPanel/AdsOffNote"}])]),
        # Why "Ad settings" is off for a child, a moment after a tap on it.
        obj("AdsOffNote", C(550, 850, 940, 96), [image("UI/PagePanel", hit=False), {"type": "NoteBubble", "Seconds": 3}], [
            obj("Text", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-40, 0]},
                [text("Children see only ads that are not personalised.", 34, PLUM, bold=True)])], active=False),
    ], active=True)
    # The dialog's dashed line runs about 70 units in from its sides and top and 93 from its
    # bottom at this size: the title, the text and the buttons stay inside it.
    # The policy page takes the canvas's height: the text is long, and it keeps to 14 sp
    # (37 units on a 19.5:9 phone of 6.1 inches, about 422 dpi: 14 x 422 / 160) on a plain panel,
    # so the dialog's dots do not run through the letters.
    policy = page("PolicyPage", 1800, 1064, [
        obj("Title", TL(0, 50, 1800, 70), [text("Privacy policy", 54, PLUM, bold=True)]),
        obj("TextPanel", TL(76, 120, 1648, 770), [panel("#fffdfcff", radius=28, hit=False)]),
        obj("Text", TL(100, 128, 1600, 756), [{"type": "RichText", "text": "", "fontSize": 37, "color": PLUM, "font": BODY},
                                              {"type": "TextHyperlink"}]),
        btn("BackDefault", C(900, 900, 320, 100), "Back", go("PolicyPage", "SettingsPanel"), comps=[ACTIVATION]),
        btn("BackMenu", C(900, 900, 320, 100), "Close", [call(s, "SettingsMenu", "CloseSettings")],
            active=False, comps=[ACTIVATION]),
    ])
    policy["rect"]["pos"] = [0, 0]
    consent = page("ConsentPage", 1240, 900, [
        obj("Title", TL(0, 60, 1240, 90), [text("Ads and your privacy", 62, PLUM, bold=True)]),
        obj("Info", TL(100, 165, 1040, 170), [text(
            "Ads keep this game free. Personalised ads are chosen using information about how you use "
            "your device; non-personalised ads are not.", 36, PLUM, "Left")]),
        obj("Choices", TL(160, 360, 900, 250), [{"type": "RadioGroup"}], [
            inst("UiToggle", "YesConsent", TL(0, 0, 900, 90), {"label": "Personalised ads", "group": s + "/ConsentPage/Choices"}),
            inst("UiToggle", "NoConsent", TL(0, 160, 900, 90), {"label": "Non-personalised ads", "group": s + "/ConsentPage/Choices"})]),
        btn("WithdrawConsent", C(390, 740, 500, 112), "Withdraw consent", go("ConsentPage", "WithdrawPage"),
            sprite="UI/ButtonSmall", fontSize=38),
        btn("Back", C(860, 740, 340, 112), "Back", go("ConsentPage", "SettingsPanel")),
    ])
    withdraw = page("WithdrawPage", 1000, 600, [
        obj("Title", TL(0, 60, 1000, 90), [text("Withdraw consent?", 60, PLUM, bold=True)]),
        obj("Message", TL(90, 170, 820, 150), [text("From now on you will only see non-personalised ads.", 40, PLUM)]),
        btn("YesWithdraw", C(285, 450, 360, 112), "Withdraw", go("WithdrawPage", "ConsentPage"), sprite="UI/ButtonSmall"),
        btn("NoWithdraw", C(715, 450, 360, 112), "Keep", go("WithdrawPage", "ConsentPage")),
    ])
    # In the screen's top-right corner, clear of the widest page (the policy's) at every aspect.
    close = icon("Close", R(878, -458, 100, 100, (0.5, 0.5)), "UI/Close", comps=[pin(1, 0)])
    return obj("Settings", COVER, active=False, comps=[
        panel(DIM), {"type": "CloseApp", "CloseAppA": False, "No": "./Close"},
        {"type": "SettingsMenu", "MusicSlider": "./SettingsPanel/MusicSlider", "SoundSlider": "./SettingsPanel/SoundSlider",
         "privacyPolicy": "./PolicyPage/Text", "PrivacySettings": "./SettingsPanel/PrivacySettings",
         "WithdrawConsent": "./ConsentPage/WithdrawConsent", "YesConsent": "./ConsentPage/Choices/YesConsent",
         "NoConsent": "./ConsentPage/Choices/NoConsent", "YesWithdrawConsent": "./WithdrawPage/YesWithdraw",
         "settingsPanel": "./SettingsPanel", "nonSettingsPanels": ["./PolicyPage", "./ConsentPage", "./WithdrawPage"],
         "buttonDefaultClosePolicy": "./PolicyPage/BackDefault", "buttonMenuClosePolicy": "./PolicyPage/BackMenu"},
        ACTIVATION], children=[main, policy, consent, withdraw, close])

def age_gate():
    g = "Canvas/AgeGate"
    sfx = call(g, "AgeData", "PlayButtonSFX")
    ask = obj("AgePanel", COVER, active=False, comps=[panel(DIM), ACTIVATION], children=[dialog_box(1160, 780, [
        obj("Title", TL(0, 70, 1160, 100), [text("Welcome!", 76, PLUM, bold=True)]),
        obj("Question", TL(60, 180, 1040, 70), [text("When is your birthday?", 46, PLUM)]),
        inst("UiDropdown", "Year", TL(95, 300, 300, 100), {"prompt": "Year"}),
        inst("UiDropdown", "Month", TL(420, 300, 380, 100), {"prompt": "Month"}),
        inst("UiDropdown", "Day", TL(825, 300, 240, 100), {"prompt": "Day"}),
        obj("Note", TL(90, 440, 980, 80), [text("We ask once, to show ads that suit your age.", 34, SOFT)]),
        btn("Ok", C(355, 630, 380, 118), "OK", [sfx, call(g, "AgeData", "OnPressOk")], just=True),
        btn("Cancel", C(805, 630, 380, 118), "Cancel", [sfx, call(g, "AgeData", "OnPressCancel")],
            sprite="UI/ButtonSmall", just=True),
    ])])
    wrong = obj("IncorrectPanel", COVER, active=False, comps=[panel(DIM), ACTIVATION], children=[dialog_box(960, 540, [
        obj("Title", TL(0, 70, 960, 90), [text("Almost there!", 64, PLUM, bold=True)]),
        obj("Message", TL(80, 180, 800, 110), [text("", 44, PLUM)]),
        btn("Back", C(480, 410, 340, 112), "Back",
            [sfx, setactive(g + "/IncorrectPanel", False), setactive(g + "/AgePanel", True)], just=True),
    ])])
    gate = {"type": "AgeData", "agePanel": "./AgePanel", "yearDropdown": "./AgePanel/Box/Year",
            "monthDropdown": "./AgePanel/Box/Month", "dayDropdown": "./AgePanel/Box/Day",
            "incorrectPanel": "./IncorrectPanel", "incorrectText": "./IncorrectPanel/Box/Message", "ageCutoff": 13,
            "buttonSFX": "Sounds/Click"}
    return obj("AgeGate", stretch=True, comps=[gate], children=[ask, wrong])

def rate_dialog():
    # Everything inside the dialog's dashed line with room to spare.
    box = dialog_box(1000, 600, [
        # The stars keep inside the dashed line (about 43 units down at this size).
        obj("Stars", TL(0, 66, 1000, 90), children=[obj(f"Star{i}", C(320 + 90 * i, 42, 76, 76), [image("UI/Star", hit=False)])
                                                   for i in range(5)]),
        obj("Title", TL(0, 160, 1000, 90), [text("Do you like Dress Up?", 60, PLUM, bold=True)]),
        obj("Message", TL(80, 248, 840, 120), [text("Would you rate us in the store? It helps us a lot!", 40, PLUM)]),
        btn("Yes", C(285, 465, 360, 112), "Rate now", comps=[{"type": "GoToLink", "Select": 1}], sprite="UI/ButtonMint"),
        btn("No", C(715, 465, 360, 112), "Later", sprite="UI/ButtonSmall")])
    return obj("RateDialog", COVER, active=False,
               comps=[panel(DIM), ACTIVATION, {"type": "CloseApp", "Yes": "./Box/Yes", "No": "./Box/No",
                                               "RateApp": True, "CloseAppA": False}, {"type": "RateScript"}],
               children=[box])

def main_menu():
    # The manager's object survives every load and carries the music; the ads manager and its
    # interstitial controller live under it, so a later copy of the menu brings no second one.
    gm = obj("GameManager", comps=[{"type": "SoundManager", "efxSource": "./Efx", "backSound": "./BackSound"},
                                   dict(sound("Sounds/Music"), loop=True, autoplay=True)],
             children=[obj("Efx", comps=[{"type": "AudioSource"}]),
                       obj("BackSound", comps=[sound("Sounds/Back")]),
                       obj("AdsManager", comps=[{"type": "AdMob", "testAds": False, "interstital": "./Interstitial",
                                                 "dontDestroyOnLoad": True, "initializeOnStart": False}],
                           children=[obj("Interstitial", comps=[{"type": "AdInterstitial", "timeoutSeconds": 6,
                                                                 "closedSound": "./ClosedSound"}],
                                         children=[obj("ClosedSound", comps=[sound("Sounds/AdClosed")])])])])
    menu = obj("Menu", stretch=True, children=[
        btn("Play", C(960, 620, 560, 174), "Play", [setactive("Canvas/TransitionPlay")], fontSize=84,
            comps=[animator([("Pulse", "Pulse", None)])]),
        icon("Settings", C(1820, 100, 140, 140), "UI/Settings", [setactive("Canvas/Settings")], comps=[pin(1, 0)]),
        icon("MoreGames", C(745, 880, 140, 140), "UI/More", comps=[{"type": "GoToLink", "Select": 0}],
             children=caption("More games")),
        icon("Rate", C(960, 880, 140, 140), "UI/Rate", [setactive("Canvas/RateDialog")], children=caption("Rate us")),
        icon("Policy", C(1175, 880, 140, 140), "UI/Policy", comps=[{"type": "GoToLink", "Select": 2}],
             children=caption("Privacy")),
    ])
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/MainMenu"),
        # The round buttons stand on this rug at every aspect: it is placed with them, not painted.
        obj("Rug", C(960, 965, 844, 182), [image("Backgrounds/Props/MenuRug", hit=False)]),
        obj("Title", C(960, 250, 1000, 350), [image("UI/Title", hit=False, aspect=True)]),
        menu,
        obj("Version", R(-34, -26, 400, 50, (1, 1), (1, 1)), [text("", 30, PLUM, "Right", bold=True), {"type": "VersionUpdate"}, pin(1, 1)]),
        rate_dialog(),
        age_gate(),
        settings_overlay(),
        transition("TransitionPlay", "LevelMap"),
    ] + closing())
    album.album_door(sys.modules[__name__], canvas, "Menu", C(1650, 100, 140, 140), (1, 0))
    scene("MainMenu", [gm, obj("GameData", comps=[{"type": "ManagerScript"}])] + survivors() + [backdrop("Backgrounds/MainMenu"), canvas])

# ---------------------------------------------------------------- level map
def level_map():
    def box(name, right):
        # Stands on its pedestal (the art's shadow is its foot); the open box's animation also
        # fades the sparkles in and out, a closed box leaves them unseen.
        return obj(name, standing(scenes_art.MAP_RESTS[name], 380, 380, (0.5, 0.905)), [
            image("UI/BoxClosed", aspect=True), {"type": "Button", "clicked": [call("Canvas/Picture/" + name, "BoxNudge", "Nudge")]},
            animator([("Wiggle", "BoxWiggle", None)], enabled=False),
            {"type": "BoxNudge", "ClosedBox": "UI/BoxClosed", "Bubble": "Canvas/Picture/" + name + "Bubble"},
            {"type": "LevelSelect", "Dreapta": right, "TransitieIn1": "Canvas/TransitieIn1", "TransitIn2": "Canvas/TransitIn2",
             "TransitIn3": "Canvas/TransitIn3", "OpenBox": "UI/BoxOpen", "ClosedBox": "UI/BoxClosed",
             "LockedSound": "Sounds/No"},
            sound("Sounds/Click"), {"type": "SoundButton"}],
            [obj("Sparkles", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0], "alpha": 0},
                 [image("UI/BoxSparkles", hit=False, aspect=True)])])
    def bubble(name):
        # Above the box's lid, shown a moment when a sleeping box is tapped.
        x, y = scenes_art.MAP_RESTS[name]
        return obj(name + "Bubble", standing((x, y - 0.905 * 380 - 6), 320, 112, (0.5, 1)),
                   [image("UI/PagePanel", hit=False), {"type": "NoteBubble", "Seconds": 1.6},
                    animator([("Show", "MessageShow", None)])],
                   [obj("Text", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0]}, [text("Not yet!", 50, PLUM, bold=True)])],
                   active=False)
    title = banner("Choose a box!", R(0, 110, 900, 150, (0.5, 0)), 76)
    title["components"].append(pin(0.5, 0))
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/LevelMap"),
        picture([box("BoxLeft", False), box("BoxRight", True), bubble("BoxLeft"), bubble("BoxRight")]),
        title,
        message("An open box sparkles. Tap it to go on!", R(0, -105, 1000, 150, (0.5, 1)), edge=(0.5, 1)),
        transition("TransitieIn1", "DressUp1"),
        transition("TransitIn2", "Hunt1"),
        transition("TransitIn3", "DressUp2", skip=True),
    ] + closing())
    scene("LevelMap", survivors() + [ads_trigger(), backdrop("Backgrounds/LevelMap"), canvas])

# ---------------------------------------------------------------- dress-up scenes
# The page sits a little low, leaving the top of the screen above it to the hint.
PAGE = C(1380, 524, 840, 800)

def grid(n, cols, x0, dx, y0, dy):
    return [(x0 + (i % cols) * dx, y0 + (i // cols) * dy) for i in range(n)]

CELLS8 = grid(8, 4, 135, 190, 270, 200)
CELLS_HAIR = grid(8, 4, 135, 190, 250, 185)
CELLS_EXT = grid(4, 4, 135, 190, 640, 0)
CELLS6 = grid(6, 3, 190, 230, 310, 240)
# Rows 152 apart: each button's hit area is 150 units, whatever its picture.
HEAD_NECK, HEAD_EAR = 172, 492
CELLS_NECK = grid(6, 3, 190, 230, 252, 152)
CELLS_EAR = grid(6, 3, 190, 230, 574, 152)

# Each kind of item sounds like what it is: cloth rustles, jewellery clinks, a brush, a swish of hair.
ITEM_SOUNDS = {"HairItem": "Sounds/Swish", "HairItem2": "Sounds/Swish", "MakeupItem": "Sounds/Brush",
               "MakeupItem2": "Sounds/Brush", "EarringsItem": "Sounds/Clink", "EarringsItem2": "Sounds/Clink",
               "NecklaceItem": "Sounds/Clink", "NecklaceItem2": "Sounds/Clink"}

def item_sound(prefab):
    return ITEM_SOUNDS.get(prefab, "Sounds/Rustle")

def item_extras(next_path, clip="Sounds/Swish"):
    # Every wardrobe button is heard and counts towards showing the Next button.
    return [sound(clip), {"type": "SoundButton"},
            {"type": "ButtonCalls", "clicked": [call(next_path, "ShowButton", "ButtonSHow")]}]

def items(prefab, count, cells, size, who, next_path):
    args = {} if next_path == "Canvas/Next" else {"next": next_path}
    args["clip"] = item_sound(prefab)
    return [inst("SceneItem", rect=C(x, y, size, size), args=dict({"kind": prefab, "n": i + 1, "who": who}, **args))
            for i, (x, y) in enumerate(cells[:count])]

def ext_buttons(suffix, who, next_path):
    # Front and back extensions, each an on and an off button under a heading; ExtensionMark on
    # the prefab lights "on" while she wears it and dims "off" while there is nothing to take off.
    out = []
    for (name, prefab, on), (x, y) in zip(
            [("FrontOn", "FrontExtensionButton", True), ("FrontOff", "FrontExtensionButton", False),
             ("BackOn", "BackExtensionButton", True), ("BackOff", "BackExtensionButton", False)],
            CELLS_EXT):
        # The face is the worn hairstyle's own extension in its dye (ExtensionMark changes it);
        # before a hairstyle is chosen, the first one's. The corner badge says add or take off.
        thumb = "Sprites/Thumbs/Coafura/E-extensii-%s_coafura1" % ("fata" if name.startswith("Front") else "spate")
        badge = obj("Badge", R(-6, -6, 58, 58, (1, 1), (1, 1)), [image("UI/ExtBadge" + ("On" if on else "Off"), hit=False)])
        out.append(inst(prefab + suffix, name, C(x, y, 160, 160),
                        {"on": on, "name": name, "outfit": who, "character": who, "thumb": thumb, "size": [160, 160]},
                        comps=item_extras(next_path), children=[badge]))
    (x0, y), (x1, _) = CELLS_EXT[0], CELLS_EXT[1]
    (x2, _), (x3, _) = CELLS_EXT[2], CELLS_EXT[3]
    heads = [heading("HeadingFront", "Front", C((x0 + x1) / 2, y - 102, 300, 48)),
             heading("HeadingBack", "Back", C((x2 + x3) / 2, y - 102, 300, 48))]
    return heads + out

def heading(name, label, rect):
    # A picture, not a text, so the camera hides it with the rest of the wardrobe.
    return obj(name, rect, [image("UI/Heading-" + label, hit=False)])

def accessory_page(panel_comp, neck, ear, who, nxt):
    # Necklaces first, then earrings (the panel's child order); a heading over each group.
    return page("PageAccessories", "UI/Tab-Accesorii", [
        heading("HeadingNecklaces", "Necklaces", C(420, HEAD_NECK, 640, 48)),
        heading("HeadingEarrings", "Earrings", C(420, HEAD_EAR, 640, 48)),
        item_panel("PanelAccesorii", panel_comp,
                   items(neck, 6, CELLS_NECK, 130, who, nxt) + items(ear, 6, CELLS_EAR, 130, who, nxt))])

def page(name, tab, kids, active=False):
    return inst("UiPage", name, PAGE, active=active,
                children=[obj("Tab", C(420, 88, 120, 120), [image(tab, hit=False)])] + kids)

def item_panel(name, comp, kids):
    # The item buttons are the panel's only children: item N is child N - 1.
    return obj(name, stretch=True, comps=[comp], children=kids)

def image_paths(o, base, out):
    path = base + "/" + o["name"] if base else o["name"]
    if any(c.get("type") == "Image" for c in o.get("components", [])):
        out.append(path)
    for ch in o.get("children", []):
        image_paths(ch, path, out)

def expand(o):
    """A prefab instance seen as the object it builds (enough to list its images)."""
    if "prefab" not in o:
        return dict(o, children=[expand(c) for c in o.get("children", [])])
    p = json.load(open(os.path.join(ROOT, "prefabs", o["prefab"] + ".json")))
    args = dict(p.get("params", {}))
    args.update(o.get("args", {}))
    def sub(v):
        if isinstance(v, str):
            if v.startswith("$") and not v.startswith("${"):
                return args[v[1:]]
            for k, a in args.items():
                v = v.replace("${" + k + "}", a if isinstance(a, str) else json.dumps(a))
            return v
        if isinstance(v, list): return [sub(x) for x in v]
        if isinstance(v, dict): return {k: sub(x) for k, x in v.items()}
        return v
    node = expand(sub(p["object"]))
    for k, v in o.items():
        if k in ("prefab", "args"): continue
        if k == "children": node[k] = node.get(k, []) + [expand(c) for c in v]
        elif k == "components": node[k] = node.get(k, []) + v
        else: node[k] = v
    return node

def camera_button(hide, rect, edge=(0, 1)):
    # The camera hides every image of the interface (itself too) for the photo. Its own audio
    # source is the shutter; the click is counted but makes no click sound.
    hiders = []
    for o in hide:
        image_paths(expand(o), "Canvas", hiders)
    hiders.append("Canvas/Camera")
    return icon("Camera", rect, "UI/Camera", just=True, clip="Sounds/Shutter",
                comps=[{"type": "ScreenShot", "CameraFlash": "Canvas/Flash", "hiders": hiders, "toast": "Canvas/PhotoToast"},
                       pin(*edge)])

def next_button(transition_path, buton1=None, corner=False, done=False):
    # In the dress-ups a "Done" pill with a tick, alone in the bottom-right corner (the page
    # arrows sit at the top of the page), so it never reads as one more page arrow.
    comps = [animator([("Pulse", "Pulse", None)])] + ([pin(1, 1)] if corner else [])
    if buton1 is not None:
        comps.insert(0, {"type": "ShowButton", "Buton1": buton1})
    if done:
        return icon("Next", C(1740, 1002, 300, 124), "UI/Done", [setactive(transition_path)], active=False, comps=comps)
    return icon("Next", C(1800, 994 if corner else 990, 220, 130), "UI/Next", [setactive(transition_path)], active=False, comps=comps)

def wardrobe(carousel, pages):
    # The arrows flank the page's tab, at the top corners of the page: they turn what shows
    # there, and the closet, laid over the page, hides them.
    return obj("Wardrobe", stretch=True, children=pages + [
        icon("ArrowLeft", C(1058, 212, 104, 104), "UI/ArrowLeft", clip="Sounds/PageTurn"),
        icon("ArrowRight", C(1702, 212, 104, 104), "UI/ArrowRight", clip="Sounds/PageTurn")],
        # The wardrobe keeps to the screen's right edge.
        comps=[pin(1, 0.5), dict({"type": carousel, "LeftArrow": "./ArrowLeft", "RightArrow": "./ArrowRight"},
                    **{f"G{i + 1}": "./" + p["name"] for i, p in enumerate(pages)}),
               {"type": "WardrobeSwipe", "LeftArrow": "./ArrowLeft", "RightArrow": "./ArrowRight",
                "Area": "./" + pages[0]["name"]}])

def furnished(name, rug):
    # The mirror and the rug go with the character, not with the picture (which is fitted to
    # the screen's width): she stands on her rug and the mirror frames her at every aspect.
    return [obj("Mirror", C(500, 470, 542, 782), [image("Backgrounds/Props/Mirror", hit=False)]),
            obj("Rug", C(500, 1033, 566, 96), [image("Backgrounds/Props/" + rug, hit=False)])]

def hint(txt, hide):
    # At the top of the screen over the wardrobe, clear of the character's head; the camera
    # hides it with the rest of the interface.
    m = message(txt, C(1380, 60, 860, 108), size=36, edge=(1, 0))
    hide.append(m)
    return m

def dress_up1():
    who, nxt = "Canvas/Character", "Canvas/Next"
    def sel(layer, **more):
        c = {"type": "SelectIteme", "Obiect": who + "/" + layer}
        c.update({k: who + "/" + v for k, v in more.items()})
        return c
    pages = [
        page("PageHair", "UI/Tab-Coafura", [
            item_panel("PanelCoafuri", {"type": "SelectItemCoafuri", "Coafura": who + "/Coafura",
                                        "ExtensiiS": who + "/ExtensiiS", "ExtensiiF": who + "/ExtensiiF"},
                       items("HairItem", 8, CELLS_HAIR, 160, who, nxt)),
            *ext_buttons("", who, nxt)], active=True),
        page("PageMakeup", "UI/Tab-Makeup", [item_panel("PanelMakeup", sel("Makeup"), items("MakeupItem", 6, CELLS6, 200, who, nxt))]),
        page("PageSkirts", "UI/Tab-Fusta", [item_panel("PanelFuste", sel("Fusta", Husa="Husa", HusaS="HusaE"),
                                                       items("SkirtItem", 8, CELLS8, 170, who, nxt))]),
        page("PageOverlays", "UI/Tab-Husa", [item_panel("PanelHuse", sel("Husa", Fusta="Fusta"),
                                                        items("OverlayItem", 6, CELLS6, 200, who, nxt))]),
        page("PageBlouses", "UI/Tab-Bluza", [item_panel("PanelBluze", sel("Bluza"), items("BlouseItem", 8, CELLS8, 170, who, nxt))]),
        page("PageCorsets", "UI/Tab-Corset", [item_panel("PanelCorset", sel("Corset"), items("CorsetItem", 6, CELLS6, 200, who, nxt))]),
        page("PageJackets", "UI/Tab-Jacheta", [item_panel("PanelJachete", sel("Jacheta"), items("JacketItem", 6, CELLS6, 200, who, nxt))]),
        accessory_page({"type": "SelectedItemsAccesorii", "Colier": who + "/Colier", "Cercei": who + "/Cercei"},
                       "NecklaceItem", "EarringsItem", who, nxt),
    ]
    ward = wardrobe("Controler", pages)
    dye_strip(ward, 1)
    nextb = next_button("Canvas/TransitionNext", buton1=True, corner=True, done=True)
    hide = [ward, nextb]
    msg = hint("Tap the clothes to dress her up. The arrows show more!", hide)
    tools = looks.looks_for(1, "Canvas/Character", PAGE, pin)
    hide.extend(tools[:2])
    own = colours.colours_for(1, PAGE, pin)
    hide.extend(own)
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/DressUp1"),
        *furnished("Character", "RugPink"),
        inst("SceneCharacter1", "Character", TL(150, 60, 700, 1000)),
        ward, nextb,
        camera_button(hide, C(80, 990, 128, 128)),
        msg,
        *tools,
        *own,
        inst("UiFlash"),
        inst("UiPhotoToast", args={"target": "Canvas/Camera"}),
        transition("TransitionNext", "LevelMap"),
    ] + closing())
    scene("DressUp1", survivors() + [ads_trigger(), backdrop("Backgrounds/DressUp1"), canvas])

def dress_up2():
    who, nxt = "Canvas/Character2", "Canvas/Next"
    pages = [
        page("PageHair", "UI/Tab-Coafura", [
            item_panel("PanelCoafuri2", {"type": "SelectItemsCuafuri2", "Coafura": who + "/Coafura",
                                         "ExtensiiS": who + "/ExtensiiS", "ExtensiiF": who + "/ExtensiiF"},
                       items("HairItem2", 8, CELLS_HAIR, 160, who, nxt)),
            *ext_buttons("2", who, nxt)], active=True),
        page("PageMakeup", "UI/Tab-Makeup", [item_panel("PanelMakeup", {"type": "SelectIteme", "Obiect": who + "/Makeup", "Efusta": True},
                                                        items("MakeupItem2", 6, CELLS6, 200, who, nxt))]),
        page("PageDresses", "UI/Tab-Rochie", [item_panel("PanelJachete", {"type": "SelectIteme", "Obiect": who + "/Jacheta", "Efusta": True},
                                                         items("DressItem2", 6, CELLS6, 200, who, nxt))]),
        accessory_page({"type": "SelectedItemsAccesorii", "Colier": who + "/Colier", "Cercei": who + "/Cercei", "Fusta": True},
                       "NecklaceItem2", "EarringsItem2", who, nxt),
    ]
    ward = wardrobe("Controler2", pages)
    dye_strip(ward, 2)
    nextb = next_button("Canvas/TransitionNext", buton1=False, corner=True, done=True)
    hide = [ward, nextb]
    msg = hint("Now her best friend! Pick a dress for her.", hide)
    tools = looks.looks_for(2, "Canvas/Character2", PAGE, pin)
    hide.extend(tools[:2])
    own = colours.colours_for(2, PAGE, pin)
    hide.extend(own)
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/DressUp2"),
        *furnished("Character2", "RugLilac"),
        inst("SceneCharacter2", "Character2", TL(150, 60, 700, 1000)),
        ward, nextb,
        camera_button(hide, C(80, 990, 128, 128)),
        msg,
        *tools,
        *own,
        inst("UiFlash"),
        inst("UiPhotoToast", args={"target": "Canvas/Camera"}),
        transition("TransitionNext", "LevelMap"),
    ] + closing())
    scene("DressUp2", survivors() + [ads_trigger(), backdrop("Backgrounds/DressUp2"), canvas])

# ---------------------------------------------------------------- the hunt
# The six things, small and in the room's own colours, each on its painted support
# (scenes_art.HUNT_RESTS) and partly behind a piece of furniture laid over it:
# (size in picture pixels, the foot as fractions of the picture, the cover in front).
HUNT = [(60, (0.5, 0.93), "BlanketFold"), (76, (0.5, 0.79), "FloorPlant"), (78, (0.5, 0.8), "Pillows"),
        (80, (0.5, 0.886), "HatBox"), (64, (0.5, 0.886), "ShelfPlant"), (72, (0.5, 0.66), "Basket")]

def miss(name, rect=None):
    # A tap here finds nothing and answers with a soft "no" (not a button click); without a
    # rectangle, over the whole room.
    return obj(name, rect, [panel(CLEAR), {"type": "Button"}, sound("Sounds/No"), {"type": "SoundButton", "countsClick": False}],
               stretch=rect is None)

def hunt1():
    finds = []
    for i, (size, foot, _) in enumerate(HUNT):
        n = i + 1
        finds.append(obj(f"Find{n}", standing(scenes_art.HUNT_RESTS[f"Find{n}"], size, size, foot), [
            # Small on purpose (they hide), but a thumb finds them: the hit area is 150 units.
            # The fourth is on the top shelf, which a 21:9 screen cuts close: its area reaches
            # further so that what is left on the screen is still a thumb's.
            dict(image(f"Hunt/Object{n}", aspect=True), hitSize=[200, 200] if n == 4 else [150, 150]), ACTIVATION,
            {"type": "Button", "clicked": [call("Canvas/Hunt", "FoundItems", "AddItem"),
                                           setactive(f"Canvas/Picture/Find{n}", False),
                                           setactive(f"Canvas/FindList/Slot{n}/Tick", True)]},
            {"type": "SoundButton", "cantPlay": True, "origin": "Canvas/FoundSound"}],
            [obj("Hint", R(0, 0, size + 110, size + 110, (0.5, 0.5)), [image("Hunt/Marker", hit=False),
                                                                      animator([("Glow", "HintGlow", None)])], active=False)]))
    # Drawn over the things, so they only peek out; where the furniture is in front, a press
    # reaches the furniture, not the thing behind it.
    covers = [obj(f"Cover{name}", on_picture(scenes_art.HUNT_COVERS[name][0]), [image(f"Hunt/Cover{name}", hit=False)])
              for name in sorted({c for _, _, c in HUNT if c})]
    fronts = [miss(f"Front{name}{k}", on_picture(box)) for name in sorted({c for _, _, c in HUNT if c})
              for k, box in enumerate(scenes_art.HUNT_COVERS[name][2])]
    slots = [obj(f"Slot{n}", C(80 + (n - 1) * 140, 70, 112, 112), [image("UI/ItemSlot", hit=False)],
                 [obj("Thing", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-30, -30]},
                      [image(f"Hunt/Object{n}", hit=False, aspect=True)]),
                  obj("Tick", R(8, 8, 52, 52, (1, 1), (1, 1)), [image("UI/Star", hit=False), ACTIVATION], active=False)])
             for n in range(1, 7)]
    well = obj("WellDone", C(960, 470, 920, 500), [
        image("UI/Dialog"), {"type": "Button", "clicked": [setactive("Canvas/TransitionNext")]},
        sound("Sounds/Click"), {"type": "SoundButton"}, animator([("Show", "MessageShow", None)])], [
        obj("Stars", TL(0, 50, 920, 100), children=[obj(f"Star{i}", C(280 + 90 * i, 50, 84, 84), [image("UI/Star", hit=False)])
                                                   for i in range(5)]),
        obj("Title", TL(0, 160, 920, 100), [text("Well done!", 80, PLUM, bold=True)]),
        obj("Text", TL(80, 270, 760, 140), [text("You found all six! Tap here or the arrow to go on.", 40, PLUM)]),
        obj("Fanfare", comps=[sound("Sounds/Fanfare"), {"type": "PlayOnShow"}])],
        active=False)
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/Hunt"),
        # A tap on the room that finds nothing answers with a soft "no" (not a button click):
        # the picture's first child, under the things, as wide as the room is drawn.
        picture([miss("Miss")] + finds + covers + fronts),
        # along the screen's bottom edge, below every hiding place at any aspect
        obj("FindList", R(0, -10, 860, 140, (0.5, 1), (0.5, 1)), [image("UI/PagePanel", hit=True), pin(0.5, 1)], slots),
        obj("Hunt", comps=[dict({"type": "FoundItems"}, **{f"G{n}": f"Canvas/Picture/Find{n}" for n in range(1, 7)},
                                ButHint="Canvas/HintButton", ButonNext2="Canvas/WellDone", buttonNext="Canvas/Next")]),
        obj("FoundSound", comps=[sound("Sounds/Found")]),
        icon("HintButton", C(110, 110, 140, 140), "UI/Hint", active=False, comps=[animator([("Pulse", "Pulse", None)]), pin(0, 0)]),
        well,
        next_button("Canvas/TransitionNext", corner=True),
        message("Six things are hidden in this room. Can you find them all?", R(0, 90, 1100, 140, (0.5, 0)), size=38,
                edge=(0.5, 0)),
        transition("TransitionNext", "LevelMap"),
    ] + closing())
    scene("Hunt1", survivors() + [ads_trigger(), backdrop("Backgrounds/Hunt"), canvas])

# ---------------------------------------------------------------- the final photo
def scene4():
    home = icon("Home", C(1820, 100, 140, 140), "UI/Back", [setactive("Canvas/TransitionHome")], active=False,
                comps=[pin(1, 0)])
    # The hint stays at the top, above the friends' heads; they stand a little smaller than in
    # the dress-ups, on their own rugs, so that it never reaches them.
    msg = message("Best friends in their new looks! Take a photo.", C(960, 84, 1000, 120), timer=4, close=False,
                  show=True, ga="Canvas/Home", size=38, edge=(0.5, 0))
    controls = studio.controls(sys.modules[__name__])
    canvas = obj("Canvas", CANVAS, children=[
        background("Backgrounds/Scene4"),
        studio.backdrop_layer(),
        obj("Rug", C(660, 1012, 436, 74), [image("Backgrounds/Props/RugPink", hit=False)]),
        obj("Rug2", C(1260, 1012, 436, 83), [image("Backgrounds/Props/RugMint", hit=False)]),
        inst("SceneCharacter1", "Character", TL(359, 180, 602, 860)),
        inst("SceneCharacter2", "Character2", TL(959, 180, 602, 860)),
        studio.sticker_layer(),
        studio.frame_layer(),
        home,
        camera_button([home, msg, controls], C(100, 100, 140, 140), edge=(0, 0)),
        msg,
        controls,
        inst("UiFlash"),
        inst("UiPhotoToast", args={"target": "Canvas/AlbumButton"}),
        transition("TransitionHome", "MainMenu"),
    ] + closing())
    album.album_door(sys.modules[__name__], canvas, "Home", C(1650, 100, 140, 140), (1, 0))
    scene("Scene4", survivors() + [ads_trigger(legacy=True), backdrop("Backgrounds/Scene4"), canvas])

def write_prefabs():
    for name, fn in [("UiButton", ui_button), ("UiIconButton", ui_icon_button), ("UiSlider", ui_slider),
                     ("UiToggle", ui_toggle), ("UiDropdown", ui_dropdown), ("UiExitDialog", ui_exit_dialog),
                     ("UiTransition", ui_transition), ("UiTransitionOpen", ui_transition_open),
                     ("UiFade", ui_fade),
                     ("UiMessage", ui_message), ("UiPage", ui_page), ("UiFlash", ui_flash), ("UiPhotoToast", ui_photo_toast), ("SceneItem", scene_item)]:
        write(f'prefabs/{name}.json', fn())
    refs1 = [("Coafura", "Coafura"), ("ExtensiiS", "ExtensiiS"), ("ExtensiiF", "ExtensiiF"), ("Makeup", "Makeup"),
             ("Fusta", "Fusta"), ("Bluza", "Bluza"), ("Corset", "Corset"), ("Jacheta", "Jacheta"), ("Husa", "Husa"),
             ("Cercei", "Cercei"), ("Colier", "Colier"), ("HusaBack", "HusaE")]
    refs2 = [("Coafura", "Coafura"), ("ExtensiiS", "ExtensiiS"), ("ExtensiiF", "ExtensiiF"), ("Makeup", "Makeup"),
             ("Jacheta", "Jacheta"), ("Cercei", "Cercei"), ("Colier", "Colier")]
    write('prefabs/SceneCharacter1.json', colours.skin_tone(dyed_layers(character(LAYERS1, "Sprites/Personaj/Body/E-body1", "UpdateHaine", "PersonajID", refs1)), 1))
    write('prefabs/SceneCharacter2.json', colours.skin_tone(dyed_layers(character(LAYERS2, "Sprites/Personaj/Body/E-body2", "UpdateHaine2", "PersonajID2", refs2)), 2))

if __name__ == '__main__':
    write_prefabs()
    main_menu()
    level_map()
    dress_up1()
    dress_up2()
    hunt1()
    scene4()
    album.album_scene(sys.modules[__name__])
