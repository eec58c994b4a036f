"""The photo studio of the final scene: a backdrop under the friends, stickers over them, a
frame over everything the photo shows, and the studio's controls (a column of buttons along
the left edge, the strips and the tray they open, the bin) above it all, which the camera
hides for the photo."""
from scenelib import obj, C, call, image

STUDIO = "Canvas/StudioControls"
POOL = 30                       # stickers the picture can hold
STICKERS = 24
BACKDROPS = FRAMES = 6
CELL_W, CELL_H, CELL_STEP = 190, 150, 200   # a strip's choice: a hit area past 140 units both ways
TRAY_COLS, TRAY_STEP, TRAY_CELL = 4, 150, 140


def _call(op, arg=None):
    return call(STUDIO, "Studio", op, arg)


def backdrop_layer():
    # Under the friends; the studio sizes it to the whole screen.
    return obj("StudioBackdrop", C(960, 540, 1920, 1080), [image(None, hit=False)], active=False)


def frame_layer():
    return obj("StudioFrame", C(960, 540, 1920, 1080), [image(None, hit=False)], active=False)


def sticker_layer():
    kids = [obj(f"Sticker{i + 1}", C(960, 540, 180, 180),
                [dict(image(None, aspect=True)), {"type": "StudioSticker", "index": i, "studio": STUDIO}], active=False)
            for i in range(POOL)]
    return obj("StickerLayer", stretch=True, children=kids)


def strip(g, name, stem, count, op):
    # Along the bottom edge, between the left column and the bin; its choice 0 is "none".
    w = CELL_STEP * (count + 1) + 100
    cells = []
    for n in range(count + 1):
        cells.append(obj(f"Choice{n}", C(50 + CELL_STEP * n + CELL_STEP / 2, 110, CELL_W, CELL_H), [
            image(f"Studio/{stem}Thumb{n}", aspect=True), {"type": "Outline", "enabled": False, "thickness": 6},
            {"type": "Button", "clicked": [_call(op, n)]},
            {"type": "AudioSource", "clip": "Sounds/Click"}, {"type": "SoundButton"}]))
    return obj(name, C(990, 950, w, 220), [image("Studio/Strip"), g.pin(0.5, 1)],
               [obj("Choices", stretch=True, children=cells)], active=False)


def tray(g):
    rows = (STICKERS + TRAY_COLS - 1) // TRAY_COLS
    w, h = TRAY_COLS * TRAY_STEP + 60, rows * TRAY_STEP + 60
    kids = []
    for k in range(STICKERS):
        col, row = k % TRAY_COLS, k // TRAY_COLS
        kids.append(obj(f"Sticker{k + 1}", C(30 + TRAY_STEP * col + TRAY_STEP / 2, 30 + TRAY_STEP * row + TRAY_STEP / 2,
                                             TRAY_CELL, TRAY_CELL),
                        [image(f"Studio/Sticker{k + 1}", aspect=True), {"type": "StickerSource", "kind": k + 1, "studio": STUDIO}]))
    return obj("Tray", C(200 + w / 2, 540, w, h), [image("Studio/Tray"), g.pin(0, 0.5)], kids, active=False)


def controls(g):
    base = STUDIO
    column = [("Backdrops", "UI/StudioBackdrops", [_call("TogglePanel", 0)]),
              ("Stickers", "UI/StudioStickers", [_call("TogglePanel", 2)]),
              ("Frames", "UI/StudioFrames", [_call("TogglePanel", 1)]),
              ("Undo", "UI/LookUndo", [_call("Undo")]),
              ("Redo", "UI/LookRedo", [_call("Redo")])]
    # Below the camera, 160 units apart (140-unit hit areas with room between them).
    buttons = [g.icon(n, C(100, 270 + 160 * i, 140, 140), s, calls, comps=[g.pin(0, 0.5)]) for i, (n, s, calls) in enumerate(column)]
    bin_ = obj("Bin", C(1815, 975, 150, 150), [image("UI/Delete", hit=False), g.pin(1, 1)])
    panels = [strip(g, "BackdropStrip", "Backdrop", BACKDROPS, "SetBackdrop"), strip(g, "FrameStrip", "Frame", FRAMES, "SetFrame"),
              tray(g)]
    studio = {"type": "Studio", "Backdrop": "Canvas/StudioBackdrop", "Frame": "Canvas/StudioFrame",
              "Stickers": [f"Canvas/StickerLayer/Sticker{i + 1}" for i in range(POOL)],
              "Panels": [base + "/BackdropStrip", base + "/FrameStrip", base + "/Tray"],
              "BackdropChoices": base + "/BackdropStrip/Choices", "FrameChoices": base + "/FrameStrip/Choices",
              "Bin": base + "/Bin", "UndoButton": base + "/Undo", "RedoButton": base + "/Redo",
              "backdrops": BACKDROPS, "frames": FRAMES, "stickerKinds": STICKERS}
    return obj("StudioControls", stretch=True, comps=[studio], children=buttons + [bin_] + panels)
