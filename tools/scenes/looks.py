"""The dress-ups' quick tools (random look, undo, redo, take all off) and the closet of saved
looks: a row of round buttons along the top edge, left of the screen's centre and clear of the
character's head, and the closet laid over the wardrobe page."""
from scenelib import *  # noqa: F401,F403
from prefabs import PLUM, DIM, dialog_box, sound

TOOLS = "Canvas/QuickTools"
CLOSET = "Canvas/Closet"
CONFIRM = "Canvas/ClosetConfirm"
SLOTS = 12

def _icon(name, rect, sprite, calls, clip="Sounds/Click"):
    return inst("UiIconButton", name, rect, {"icon": sprite, "clicked": list(calls), "clip": clip})

def quick_tools(character, pin):
    # A column down the screen's left edge, clear of the mirror and her hair at every aspect;
    # each button's hit area is 150 units (the row along the top had 76).
    size, step = 100, 152
    names = [("Random", "UI/LookRandom", "RandomLook", "Sounds/Sparkle"), ("Undo", "UI/LookUndo", "Undo", "Sounds/Undo"),
             ("Redo", "UI/LookRedo", "Redo", "Sounds/Redo"), ("TakeOff", "UI/LookTakeOff", "TakeAllOff", "Sounds/Rustle")]
    kids = [_icon(n, C(75, 75 + i * step, size, size), s, [call(TOOLS, "QuickTools", op)], clip)
            for i, (n, s, op, clip) in enumerate(names)]
    kids.append(_icon("Closet", C(75, 75 + len(names) * step, size, size), "UI/LookCloset",
                      [call(CLOSET, "Activation", "Toggle")], "Sounds/Closet"))
    h = 150 + len(names) * step
    return obj("QuickTools", TL(0, 0, 150, h), [
        {"type": "QuickTools", "character": character, "UndoButton": TOOLS + "/Undo", "RedoButton": TOOLS + "/Redo"},
        pin(0, 0)], kids)

def closet(character, who, page_rect, pin):
    # Over the wardrobe page, the same size and pinned as the wardrobe is: 4 x 3 cards.
    cw, ch, gx, gy, x0, y0 = 150, 204, 28, 14, 78, 140
    cards = []
    for n in range(1, SLOTS + 1):
        col, row = (n - 1) % 4, (n - 1) // 4
        cx, cy = x0 + col * (cw + gx) + cw / 2, y0 + row * (ch + gy) + ch / 2
        cards.append(obj(f"Look{n}", C(cx, cy, cw, ch), [
            # The closet says what the tap did (saved or put on), so the card itself is silent.
            image("UI/LookSlot"), {"type": "Button", "clicked": [call(CLOSET, "Closet", "Tap", n)]},
            {"type": "SoundButton", "justButton": True}], [
            obj("Empty", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0]}, [image("UI/LookEmpty", hit=False)]),
            obj("Thumb", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-22, -20]},
                [{"type": "Image", "takesPointer": False, "keepAspect": True}], active=False),
            # A badge, not a button: a 60-unit bin on a card would take the card's presses.
            obj("Delete", R(-4, 4, 60, 60, (1, 0), (0.5, 0.5)), [image("UI/LookDelete", hit=False)], active=False)]))
    return obj("Closet", page_rect, [
        image("UI/Panel"), {"type": "Activation"},
        {"type": "Closet", "character": character, "Character": who, "Tools": TOOLS, "Confirm": CONFIRM,
         "Covers": ["Canvas/Wardrobe/ArrowLeft", "Canvas/Wardrobe/ArrowRight"],
         "savedSound": "./SavedSound", "wornSound": "./WornSound", "deletedSound": "./DeletedSound"},
        {"type": "BackCloses", "Close": "./Close"}, pin(1, 0.5)], [
        obj("Fill", {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [-64, -64]}, [image("UI/Flash", "#faf8faff", hit=False)]),
        obj("Title", TL(0, 30, 840, 70), [text("My looks", 56, PLUM, bold=True)]),
        # The bin turns deleting on: then a tap on a saved look asks before it goes. It keeps
        # clear of the dye strip's label beside the closet.
        inst("UiIconButton", "Bin", C(98, 62, 84, 84), {"icon": "UI/LookDelete", "clicked": [call(CLOSET, "Closet", "DeleteMode")]},
             comps=[{"type": "Outline", "enabled": False, "thickness": 6}]),
        inst("UiIconButton", "Close", C(790, 62, 84, 84), {"icon": "UI/Close", "clicked": [setactive(CLOSET, False)]}),
    ] + cards + [obj("SavedSound", comps=[sound("Sounds/Chime")]), obj("WornSound", comps=[sound("Sounds/Rustle")]),
                 obj("DeletedSound", comps=[sound("Sounds/Pop")])], active=False)

def closet_confirm():
    box = dialog_box(900, 520, [
        obj("Title", TL(0, 70, 900, 90), [text("Delete this look?", 62, PLUM, bold=True)]),
        obj("Message", TL(90, 170, 720, 100), [text("It goes from your closet for good.", 40, PLUM)]),
        inst("UiButton", "Yes", C(250, 380, 340, 112), {"label": "Delete", "sprite": "UI/ButtonSmall", "justButton": True,
                                                         "clicked": [call(CLOSET, "Closet", "ConfirmDelete")]}),
        inst("UiButton", "No", C(650, 380, 340, 112), {"label": "Keep", "clicked": [call(CLOSET, "Closet", "CancelDelete")]})])
    return obj("ClosetConfirm", COVER, active=False, comps=[panel(DIM), {"type": "Activation"},
                                                              {"type": "BackCloses", "Close": "./Box/No"}], children=[box])

def looks_for(character, who, page_rect, pin):
    """The quick tools, the closet and its dialog for a dress-up canvas, in drawing order."""
    return [quick_tools(character, pin), closet(character, who, page_rect, pin), closet_confirm()]
