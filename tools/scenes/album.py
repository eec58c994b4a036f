"""The album scene and the buttons that open it (main menu, Scene4)."""
from scenelib import obj, inst, R, C, TL, call, setactive, image, panel, text, ACTIVATION, COVER, CANVAS
from prefabs import PLUM, SOFT, DIM, CLEAR, WHITE, dialog_box

ALBUM = "Canvas/Album"
COLUMNS, PITCH, CELL = 4, (400, 260), (372, 232)
POOL_ROWS = 5   # the grid shows a little over three rows; the pool covers them while scrolling


def album_door(g, canvas, after, rect, edge):
    """The round album button beside a scene's top-right button, right after `after` among the
    canvas's children, and its transition before the closing ones; the camera (if any) hides
    it for the photo."""
    kids = canvas["children"]
    door = g.icon("AlbumButton", rect, "UI/Album", [call("Canvas/AlbumButton", "AlbumDoor", "Open")],
                  comps=[{"type": "AlbumDoor", "transition": "Canvas/TransitionAlbum"}, g.pin(*edge)])
    at = next(i for i, k in enumerate(kids) if k.get("name") == after) + 1
    kids.insert(at, door)
    first_closing = next(i for i, k in enumerate(kids) if k.get("prefab") == "UiTransitionOpen")
    kids.insert(first_closing, g.fade("TransitionAlbum", "Album"))
    for k in kids:
        for c in k.get("components", []):
            if c.get("type") == "ScreenShot":
                c["hiders"].append("Canvas/AlbumButton")


def cell(n):
    return obj(f"Cell{n}", TL(0, 0, *CELL), [panel(WHITE, radius=18)],
               [obj("Photo", C(CELL[0] / 2, CELL[1] / 2, CELL[0] - 24, CELL[1] - 24),
                    [{"type": "Image", "keepAspect": True, "takesPointer": False, "enabled": False}])], active=False)


def from_centre(x, y, w, h):
    # Inside a dim that reaches past the canvas: placed from the canvas's centre.
    return R(x - 960, y - 540, w, h, (0.5, 0.5))


def viewer(g):
    # The photo fills the screen, keeping its shape; its neighbours wait beside it for a swipe.
    # The controls sit over it at the screen's edges and corners, the counter in the middle
    # of the top edge, clear of the close button.
    a = lambda op: call(ALBUM, "Album", op)
    fill = {"anchorLo": [0, 0], "anchorHi": [1, 1], "size": [0, 0]}
    # Centred on the screen; the album sizes them to it.
    photo = lambda name, on=True: obj(name, R(0, 0, 1920, 1080, (0.5, 0.5)), [{"type": "Image", "keepAspect": True, "takesPointer": False,
                                                     "enabled": False}], active=on)
    counter = obj("Counter", from_centre(960, 78, 300, 76), [image("UI/PagePanel", hit=False), g.pin(0.5, 0)],
                  [obj("Text", fill, [text("", 38, PLUM, bold=True)])])
    return obj("Viewer", COVER, [panel("#2a1430ff"), ACTIVATION, {"type": "AlbumSwipe", "album": ALBUM}], [
        obj("Photos", fill, children=[photo("Before", False), photo("Photo"), photo("After", False)]),
        counter,
        g.icon("Previous", from_centre(100, 540, 120, 120), "UI/ArrowLeft", [a("ShowPrevious")], clip="Sounds/PageTurn",
               comps=[g.pin(0, 0.5)]),
        g.icon("Next", from_centre(1820, 540, 120, 120), "UI/ArrowRight", [a("ShowNext")], clip="Sounds/PageTurn",
               comps=[g.pin(1, 0.5)]),
        g.icon("Close", from_centre(1830, 90, 110, 110), "UI/Close", [a("CloseViewer")], comps=[g.pin(1, 0)]),
        g.icon("Delete", from_centre(1820, 985, 130, 130), "UI/Delete", [a("AskDelete")], comps=[g.pin(1, 1)]),
        obj("DeletedSound", comps=[{"type": "AudioSource", "clip": "Sounds/Pop"}]),
        # One of these two shows: where the photo is on a desktop, sending it on a phone.
        g.icon("ShowInFolder", from_centre(100, 985, 140, 140), "UI/ShowInFolder", [a("ShowInFolder")], comps=[g.pin(0, 1)]),
        g.icon("Share", from_centre(100, 985, 140, 140), "UI/Share", [a("Share")], comps=[g.pin(0, 1)], active=False),
    ], active=False)


def confirm(g):
    a = lambda op: call(ALBUM, "Album", op)
    return obj("Confirm", COVER, [panel(DIM), ACTIVATION], [dialog_box(1000, 560, [
        obj("Title", TL(0, 70, 1000, 90), [text("Delete this photo?", 60, PLUM, bold=True)]),
        obj("Message", TL(80, 172, 840, 120), [text("It leaves your gallery for good.", 40, PLUM)]),
        g.btn("Yes", C(285, 420, 360, 112), "Delete", [a("ConfirmDelete")], sprite="UI/ButtonSmall", just=True),
        g.btn("No", C(715, 420, 360, 112), "Keep", [a("CancelDelete")]),
    ])], active=False)


def empty_state():
    return obj("Empty", C(960, 600, 1200, 520), children=[
        obj("Picture", C(600, 110, 200, 200), [image("UI/Album", hit=False, aspect=True)]),
        obj("Title", TL(0, 240, 1200, 90), [text("No photos yet!", 64, PLUM, bold=True)]),
        obj("Text", TL(100, 340, 1000, 140), [text(
            "Tap the camera while you dress up the friends: your photos show up here.", 38, SOFT)]),
    ], active=False)


def album_scene(g):
    grid = obj("Album", C(960, 618, COLUMNS * PITCH[0], 800),
               [panel(CLEAR), {"type": "Album", "columns": COLUMNS, "pitch": list(PITCH), "viewer": "Canvas/Viewer",
                                "viewerPhoto": "Canvas/Viewer/Photos/Photo",
                                "viewerBefore": "Canvas/Viewer/Photos/Before", "viewerAfter": "Canvas/Viewer/Photos/After",
                                "viewerCounter": "Canvas/Viewer/Counter/Text", "deletedSound": "Canvas/Viewer/DeletedSound",
                                "previousButton": "Canvas/Viewer/Previous",
                                "nextButton": "Canvas/Viewer/Next", "confirm": "Canvas/Confirm",
                                "empty": "Canvas/Empty", "counter": "Canvas/Counter",
                                "backTransitions": ["Canvas/TransitionMenu", "Canvas/TransitionScene4"],
                                "showInFolderButton": "Canvas/Viewer/ShowInFolder", "shareButton": "Canvas/Viewer/Share"}],
               [cell(n + 1) for n in range(COLUMNS * POOL_ROWS)])
    title = g.banner("My photos", R(0, 100, 640, 130, (0.5, 0)), 68)
    title["components"].append(g.pin(0.5, 0))
    canvas = obj("Canvas", CANVAS, children=[
        g.background("Backgrounds/MainMenu"),
        obj("Sheet", C(960, 612, 1700, 860), [panel("#fff7efd9", radius=44, hit=False)]),
        title,
        obj("Counter", R(-60, 100, 400, 60, (1, 0), (1, 0.5)), [text("", 36, PLUM, "Right", bold=True), g.pin(1, 0)]),
        g.icon("Back", C(110, 100, 140, 140), "UI/Back", [call(ALBUM, "Album", "GoBack")], comps=[g.pin(0, 0)]),
        grid,
        empty_state(),
        viewer(g),
        confirm(g),
        g.fade("TransitionMenu", "MainMenu"),
        g.fade("TransitionScene4", "Scene4"),
        # No exit dialog here: the back key is the album's own way back.
        inst("UiTransitionOpen"),
    ])
    g.scene("Album", g.survivors() + [g.backdrop("Backgrounds/MainMenu"), canvas])
