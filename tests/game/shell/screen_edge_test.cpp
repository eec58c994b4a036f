// Keeping to the screen's edges: an object of the 16:9 canvas stays as far from its side or
// corner of the screen as the scene puts it from that side of the canvas, on any screen.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/screen_edge.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

namespace {

// Four corners and two middles of sides, each 40x20 units in from its side of the canvas.
const char* kScene = R"({"objects": [{"name": "Canvas",
    "rect": {"anchor": [0.5, 0.5], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [1920, 1080]}, "children": [
  {"name": "TopLeft", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [40, 20], "size": [100, 100]},
   "components": [{"type": "ScreenEdge", "edge": [0, 0]}]},
  {"name": "TopRight", "rect": {"anchor": [0, 0], "pivot": [1, 0], "pos": [1880, 20], "size": [100, 100]},
   "components": [{"type": "ScreenEdge", "edge": [1, 0]}]},
  {"name": "BottomLeft", "rect": {"anchor": [0, 1], "pivot": [0, 1], "pos": [40, -20], "size": [100, 100]},
   "components": [{"type": "ScreenEdge", "edge": [0, 1]}]},
  {"name": "BottomRight", "rect": {"anchor": [1, 1], "pivot": [1, 1], "pos": [-40, -20], "size": [100, 100]},
   "components": [{"type": "ScreenEdge", "edge": [1, 1]}]},
  {"name": "Top", "rect": {"anchor": [0.5, 0], "pivot": [0.5, 0], "pos": [0, 20], "size": [100, 100]},
   "components": [{"type": "ScreenEdge", "edge": [0.5, 0]}]},
  {"name": "Right", "stretch": true, "children": [
    {"name": "Inner", "rect": {"anchor": [1, 0.5], "pivot": [1, 0.5], "pos": [-40, 0], "size": [100, 100]}}],
   "components": [{"type": "ScreenEdge", "edge": [1, 0.5]}]}]}]})";

const rt::Size kScreens[] = {{1440, 1080}, {1920, 1080}, {2340, 1080}, {2520, 1080}, {3200, 1440}, {1280, 720}};

// The distances from the object's rectangle to the screen's sides, in canvas units.
struct Gaps {
    float left, top, right, bottom;
};
Gaps gaps(rt::SceneObject& o, rt::Size screen) {
    rt::Rect r = rt::ui::screenRect(o);
    float s = rt::ui::canvasScale(screen);
    return {r.x / s, r.y / s, (screen.w - r.x - r.w) / s, (screen.h - r.y - r.h) / s};
}

TEST(ScreenEdgeTest, ObjectsKeepTheirDistanceToTheirSideOfTheScreen) {
    const float tol = 0.05f;
    for (rt::Size screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        testsupport::TestGame g;
        g.screen.screenSize = screen;
        g.addScene("Edges", kScene);
        g.load("Edges");
        g.frame();
        float s = rt::ui::canvasScale(screen);
        float midX = screen.w / s / 2;
        Gaps tl = gaps(g.obj("Canvas/TopLeft"), screen), tr = gaps(g.obj("Canvas/TopRight"), screen);
        Gaps bl = gaps(g.obj("Canvas/BottomLeft"), screen), br = gaps(g.obj("Canvas/BottomRight"), screen);
        Gaps top = gaps(g.obj("Canvas/Top"), screen), inner = gaps(g.obj("Canvas/Right/Inner"), screen);
        EXPECT_NEAR(tl.left, 40, tol);
        EXPECT_NEAR(tl.top, 20, tol);
        EXPECT_NEAR(tr.right, 40, tol);
        EXPECT_NEAR(tr.top, 20, tol);
        EXPECT_NEAR(bl.left, 40, tol);
        EXPECT_NEAR(bl.bottom, 20, tol);
        EXPECT_NEAR(br.right, 40, tol);
        EXPECT_NEAR(br.bottom, 20, tol);
        // A middle of a side stays in the middle the other way; a child goes with its parent.
        EXPECT_NEAR(top.top, 20, tol);
        EXPECT_NEAR(top.left + 50, midX, tol);
        EXPECT_NEAR(inner.right, 40, tol);
        EXPECT_NEAR(inner.top, inner.bottom, tol);
    }
}

TEST(ScreenEdgeTest, AResizedScreenPlacesTheObjectAgainFromTheScenesPosition) {
    testsupport::TestGame g;
    g.screen.screenSize = {1920, 1080};
    g.addScene("Edges", kScene);
    g.load("Edges");
    g.frame();
    for (rt::Size screen : {rt::Size{2520, 1080}, rt::Size{1440, 1080}, rt::Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        g.screen.screenSize = screen;
        g.frame();
        Gaps br = gaps(g.obj("Canvas/BottomRight"), screen);
        EXPECT_NEAR(br.right, 40, 0.05f);
        EXPECT_NEAR(br.bottom, 20, 0.05f);
    }
}

}  // namespace
