// The category carousels, played on a fixture scene at a fixed step of 1/8 s. The pages'
// animators use the fixture clips: in-animations 0.25 s, "OutAnimation" 0.5 s and
// "OutAnimationRight" 1 s, so Controler2's waits show which state it measured.
#include <gtest/gtest.h>

#include <string>

#include "game/panels/controler.h"
#include "game/panels/controler2.h"
#include "rt/animator.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

namespace {

constexpr float kDt = 0.125f;

std::string pageStates() {
    return R"([{"name": "Idle", "clip": "Animations/Fixture/Idle"},
               {"name": "InAnimaton", "clip": "Animations/Fixture/PageIn"},
               {"name": "InAnimationRight", "clip": "Animations/Fixture/PageIn"},
               {"name": "OutAnimation", "clip": "Animations/Fixture/PageOut"},
               {"name": "OutAnimationRight", "clip": "Animations/Fixture/PageOutLong"}])";
}

// A carousel of `pages` pages (Controler for 8, Controler2 for 4) opening with page `shown`.
std::string carouselScene(const std::string& cls, int pages, int shown, bool withRightArrow = true) {
    std::string pageObjs, refs;
    for (int i = 1; i <= pages; ++i) {
        std::string n = std::to_string(i);
        if (i > 1) pageObjs += ",";
        pageObjs += R"({"name": "G)" + n + R"(", "active": )" + (i == shown ? "true" : "false") +
                    R"(, "components": [{"type": "Animator", "defaultState": "Idle", "states": )" + pageStates() +
                    "}]}";
        refs += R"(, "G)" + n + R"(": "Pages/G)" + n + "\"";
    }
    std::string right = withRightArrow ? R"(, "RightArrow": "Right")" : "";
    return R"({"objects": [
        {"name": "Pages", "children": [)" +
           pageObjs + R"(]},
        {"name": "Left", "rect": {"pos": [-800, 0], "size": [120, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Right", "rect": {"pos": [800, 0], "size": [120, 120]}, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Carousel", "components": [{"type": ")" +
           cls + R"(", "LeftArrow": "Left")" + right + refs + R"(}]}]})";
}

class CarouselTest : public ::testing::Test {
protected:
    void click(const std::string& path) {
        rt::Rect r = rt::ui::screenRect(g.obj(path));
        rt::Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        g.input.pushPointer({rt::PointerEvent::Down, c});
        g.input.pushPointer({rt::PointerEvent::Up, c});
        g.frame(kDt);
    }
    void frames(int n) { g.frames(n, kDt); }
    rt::SceneObject& page(int n) { return g.obj("Pages/G" + std::to_string(n)); }
    std::string state(int n) { return page(n).require<rt::Animator>().currentState(); }

    testsupport::TestGame g;
};

struct RingCase {
    bool second;  // Controler2
    int from;
    bool left;
    int to;
};

class CarouselRingTest : public CarouselTest, public ::testing::WithParamInterface<RingCase> {};

// Each arrow moves one page along the ring, with the right states on the leaving and arriving
// page; the first click after the scene opens is taken at once.
TEST_P(CarouselRingTest, ArrowMovesOnePageAndPlaysItsStates) {
    const RingCase c = GetParam();
    int& activ = c.second ? game::Controler2::IDActiv : game::Controler::IDActiv;
    int& activ2 = c.second ? game::Controler2::IDActiv2 : game::Controler::IDActiv2;
    activ = activ2 = c.from;
    g.addScene("Carousel", carouselScene(c.second ? "Controler2" : "Controler", c.second ? 4 : 8, c.from));
    g.load("Carousel");

    click(c.left ? "Left" : "Right");

    EXPECT_EQ(activ, c.to);
    EXPECT_EQ(activ2, c.to);
    EXPECT_TRUE(page(c.to).active());
    EXPECT_EQ(state(c.from), c.left ? "OutAnimationRight" : "OutAnimation");
    EXPECT_EQ(state(c.to), c.left ? "InAnimaton" : "InAnimationRight");

    // The leaving page: Controler leaves it to its animation; Controler2 deactivates it once
    // the out-state's length has passed (0.5 s right, 1 s left), counted from the click.
    const int waitFrames = c.left ? 8 : 4;
    frames(waitFrames - 1);
    EXPECT_TRUE(page(c.from).active());
    frames(1);
    EXPECT_EQ(page(c.from).active(), !c.second);
    frames(20);
    EXPECT_EQ(page(c.from).active(), !c.second);
    EXPECT_TRUE(page(c.to).active());
}

INSTANTIATE_TEST_SUITE_P(BothClasses, CarouselRingTest,
                         ::testing::Values(RingCase{false, 1, true, 8}, RingCase{false, 8, false, 1},
                                           RingCase{false, 3, true, 2}, RingCase{false, 3, false, 4},
                                           RingCase{true, 1, true, 4}, RingCase{true, 4, false, 1},
                                           RingCase{true, 2, true, 1}, RingCase{true, 2, false, 3}));

// Both arrows share one 0.7 s lock: clicks inside it are dropped (not queued), the first one
// after it is taken.
TEST_F(CarouselTest, ClickLockDropsClicksForSevenTenthsOfASecond) {
    g.addScene("Carousel", carouselScene("Controler", 8, 1));
    g.load("Carousel");
    click("Right");
    ASSERT_EQ(game::Controler::IDActiv, 2);
    for (int i = 1; i <= 5; ++i) {  // 0.125 .. 0.625 s after the accepted click
        click(i % 2 ? "Left" : "Right");
        EXPECT_EQ(game::Controler::IDActiv, 2) << "click " << i;
    }
    frames(3);  // a dropped click is not carried out later
    EXPECT_EQ(game::Controler::IDActiv, 2);
    click("Right");
    EXPECT_EQ(game::Controler::IDActiv, 3);

    // Right after an accepted click the lock holds again; 0.75 s later it has passed.
    click("Left");
    EXPECT_EQ(game::Controler::IDActiv, 3);
    frames(5);
    click("Left");
    EXPECT_EQ(game::Controler::IDActiv, 2);
}

// Controler leaves every page it has shown active; its out-animation takes it out of view.
TEST_F(CarouselTest, ControlerKeepsEveryShownPageActive) {
    g.addScene("Carousel", carouselScene("Controler", 8, 1));
    g.load("Carousel");
    for (int i = 0; i < 3; ++i) {
        click("Right");
        frames(6);
    }
    ASSERT_EQ(game::Controler::IDActiv, 4);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(page(n).active()) << "page " << n;
    for (int n = 5; n <= 8; ++n) EXPECT_FALSE(page(n).active()) << "page " << n;
}

// The page numbers are class-wide: a scene opened again continues from the page shown last,
// whichever page the scene itself opens with; the two classes keep separate numbers.
TEST_F(CarouselTest, PageNumbersCarryIntoANewScene) {
    g.addScene("Carousel", carouselScene("Controler", 8, 1));
    g.load("Carousel");
    click("Right");
    frames(6);
    click("Right");
    ASSERT_EQ(game::Controler::IDActiv, 3);

    g.load("Carousel");
    EXPECT_FALSE(page(3).active());  // the scene opens with page 1
    click("Right");
    EXPECT_EQ(state(3), "OutAnimation");
    EXPECT_EQ(state(4), "InAnimationRight");
    EXPECT_TRUE(page(4).active());
    EXPECT_EQ(game::Controler::IDActiv, 4);
    EXPECT_EQ(game::Controler::IDActiv2, 4);
    EXPECT_EQ(game::Controler2::IDActiv, 1);
    EXPECT_EQ(game::Controler2::IDActiv2, 1);
}

// A Controler2 page shown again while its earlier routine still waits stays in view when that
// wait ends; the page that left in the meantime goes as usual.
TEST_F(CarouselTest, Controler2PageShownAgainStaysActive) {
    game::Controler2::IDActiv = game::Controler2::IDActiv2 = 2;
    g.addScene("Carousel", carouselScene("Controler2", 4, 2));
    g.load("Carousel");
    click("Left");  // page 2 leaves with "OutAnimationRight": 1 s, 8 frames
    ASSERT_EQ(game::Controler2::IDActiv, 1);
    frames(5);
    click("Right");  // 0.75 s later: page 2 again; page 1 leaves with "OutAnimation": 0.5 s
    ASSERT_EQ(game::Controler2::IDActiv, 2);
    EXPECT_EQ(state(2), "InAnimationRight");
    frames(2);  // page 2's first wait is over
    EXPECT_TRUE(page(2).active());
    EXPECT_TRUE(page(1).active());
    frames(2);  // page 1's wait is over
    EXPECT_FALSE(page(1).active());
    EXPECT_TRUE(page(2).active());
}

// The carousel checks nothing: a missing arrow is the scene's fault, logged on start; the
// arrow wired before it still works.
TEST_F(CarouselTest, MissingArrowIsLoggedOnStart) {
    g.addScene("Carousel", carouselScene("Controler", 8, 1, false));
    g.load("Carousel");
    click("Left");
    EXPECT_EQ(game::Controler::IDActiv, 8);
    bool logged = false;
    for (auto& l : g.log.lines()) logged |= l.find("missing object: ") != std::string::npos;
    EXPECT_TRUE(logged);
    click("Right");
    EXPECT_EQ(game::Controler::IDActiv, 8);
}

}  // namespace
