// Screen fitting: the sizes and positions computed from the screen, and the rectangles they
// give on that screen.
#include <gtest/gtest.h>

#include <string>

#include "game/shell/background.h"
#include "game/shell/tranzition_size.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

namespace {

// Checks the screen-fitting arithmetic twice over one table of screens. The first test calls the
// two static fit functions directly and compares their results with the table. The second loads a
// scene holding the same components, runs one frame and measures the rectangles they end up with.
// Both expect the background's pivot at the middle of the screen, while a transition gets half the
// background's height and no new position.
struct FitCase {
    rt::Size screen;
    rt::Vec2 bgSize;
    rt::Vec2 bgPos;
    rt::Vec2 trSize;
};

// The halves are truncated, not rounded; heights divide by the float nearest 16/9.
const FitCase kCases[] = {
    {{1080, 1920}, {1080, 607.5f}, {540, 960}, {1080, 303.75f}},
    {{1920, 1080}, {1920, 1080}, {960, 540}, {1920, 540}},
    {{1081, 2341}, {1081, 608.0625f}, {540, 1170}, {1081, 304.03125f}},
    {{2341, 1081}, {2341, 1316.8125f}, {1170, 540}, {2341, 658.40625f}},
    {{1280, 720}, {1280, 720}, {640, 360}, {1280, 360}},
    {{2400, 1080}, {2400, 1350}, {1200, 540}, {2400, 675}},
};

TEST(ScreenFittingTest, ComputedSizesAndPositions) {
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        auto bg = game::Background::fit(c.screen);
        // Sizes come from a float division, so they may differ by a few rounding steps. The
        // positions below are whole numbers that a float holds exactly, so they are compared
        // exactly: a width of 1081 must give 540, not 540.5.
        EXPECT_FLOAT_EQ(bg.size.x, c.bgSize.x);
        EXPECT_FLOAT_EQ(bg.size.y, c.bgSize.y);
        EXPECT_EQ(bg.position.x, c.bgPos.x);
        EXPECT_EQ(bg.position.y, c.bgPos.y);
        EXPECT_EQ(bg.position.z, 0.0f);
        auto tr = game::TranzitionSize::fit(c.screen);
        EXPECT_FLOAT_EQ(tr.x, c.trSize.x);
        EXPECT_FLOAT_EQ(tr.y, c.trSize.y);
    }
}

// On start the rectangles really take those pixels, whatever the anchors, pivots and parent
// the scene gave them; a transition keeps its position.
TEST(ScreenFittingTest, RectanglesCoverTheScreenWidth) {
    // Each component appears once at the root and once inside an 800x400 frame set off by 100, 50,
    // so a size or position taken relative to the parent instead of the screen would fail.
    const char* scene = R"({"objects": [
        {"name": "Bg", "components": [{"type": "Background"}]},
        {"name": "Frame", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 50], "size": [800, 400]}, "children": [
            {"name": "Bg", "stretch": true, "rect": {"pivot": [0.25, 1]}, "components": [{"type": "Background"}]},
            {"name": "Tr", "rect": {"anchor": [0, 1], "pivot": [0, 1], "pos": [10, -20], "size": [50, 50]},
             "components": [{"type": "TranzitionSize"}]}]},
        {"name": "Tr", "rect": {"anchorLo": [0, 0.5], "anchorHi": [1, 0.5], "size": [-200, 30]},
         "components": [{"type": "TranzitionSize"}]}]})";
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h));
        testsupport::TestGame g;
        // The screen size is set before the load, and each case gets its own game, so the
        // components start on the screen being tested.
        g.screen.screenSize = c.screen;
        g.addScene("Fit", scene);
        g.load("Fit");
        // Taken before the first frame, while the transitions still have the rectangles given by
        // the scene.
        rt::Rect trRootBefore = rt::ui::screenRect(g.obj("Tr"));
        rt::Rect trChildBefore = rt::ui::screenRect(g.obj("Frame/Tr"));
        g.frame();
        const float tol = 0.01f;
        for (const char* path : {"Bg", "Frame/Bg"}) {
            rt::SceneObject& o = g.obj(path);
            rt::Rect r = rt::ui::screenRect(o);
            EXPECT_NEAR(r.w, c.bgSize.x, tol) << path;
            EXPECT_NEAR(r.h, c.bgSize.y, tol) << path;
            // The pivot point is compared, not the left edge. For "Frame/Bg" on 1920x1080 the
            // pivot x of 0.25 puts the left edge at 480, since 480 + 0.25 * 1920 = 960.
            EXPECT_NEAR(r.x + o.rect().pivot.x * r.w, c.bgPos.x, tol) << path;
            EXPECT_NEAR(r.y + o.rect().pivot.y * r.h, c.bgPos.y, tol) << path;
        }
        for (auto [path, before] : {std::pair{"Tr", trRootBefore}, std::pair{"Frame/Tr", trChildBefore}}) {
            rt::SceneObject& o = g.obj(path);
            rt::Rect r = rt::ui::screenRect(o);
            EXPECT_NEAR(r.w, c.trSize.x, tol) << path;
            EXPECT_NEAR(r.h, c.trSize.y, tol) << path;
            // Resizing moves the edges around the pivot, so only the pivot point can be compared
            // before and after. "Frame/Tr" has pivot 0, 1 and therefore keeps its lower left
            // corner while its other edges move.
            auto pivotX = [&](rt::Rect x) { return x.x + o.rect().pivot.x * x.w; };
            auto pivotY = [&](rt::Rect x) { return x.y + o.rect().pivot.y * x.h; };
            EXPECT_NEAR(pivotX(r), pivotX(before), tol) << path;
            EXPECT_NEAR(pivotY(r), pivotY(before), tol) << path;
        }
    }
}

}  // namespace
