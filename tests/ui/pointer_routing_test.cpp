// Pointer routing: which control a press reaches, and when a press and release is a click.
#include <gtest/gtest.h>

#include "rt/controls.h"
#include "rt/ui_events.h"
#include "support/test_game.h"

using testsupport::TestGame;

namespace {

// Two overlapping buttons ("Under" drawn first, "Over" on top), a locked button over a
// free one, and a button whose picture is a child image.
const char* kScene = R"({"objects": [{"name": "Canvas", "stretch": true, "children": [
  {"name": "Under", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 100], "size": [300, 200]},
   "components": [{"type": "Panel", "color": "#ff0000ff"}, {"type": "Button"}]},
  {"name": "Over", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [300, 150], "size": [300, 200]},
   "components": [{"type": "Panel", "color": "#00ff00ff"}, {"type": "Button"}]},
  {"name": "Free", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [800, 100], "size": [300, 200]},
   "components": [{"type": "Panel"}, {"type": "Button"}]},
  {"name": "Locked", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [800, 100], "size": [300, 200]},
   "components": [{"type": "Panel"}, {"type": "Button", "interactable": false}]},
  {"name": "Framed", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 600], "size": [300, 200]},
   "components": [{"type": "Button"}],
   "children": [{"name": "Picture", "stretch": true, "components": [{"type": "Panel"}]}]},
  {"name": "Glass", "rect": {"anchor": [0, 0], "pivot": [0, 0], "pos": [100, 600], "size": [300, 200]},
   "components": [{"type": "Panel", "takesPointer": false}]}
]}]})";

class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g.addScene("Routing", kScene);
        g.load("Routing");
        g.frame();
        for (const char* n : {"Under", "Over", "Free", "Locked", "Framed"}) {
            std::string name = n;
            g.obj("Canvas/" + name).require<rt::Button>().clicked.addListener([this, name] { clicks.push_back(name); });
        }
    }
    void press(float x, float y) { g.input.pushPointer({rt::PointerEvent::Down, {x, y}}); }
    void move(float x, float y) { g.input.pushPointer({rt::PointerEvent::Move, {x, y}}); }
    void release(float x, float y) { g.input.pushPointer({rt::PointerEvent::Up, {x, y}}); }

    TestGame g;
    std::vector<std::string> clicks;
};

TEST_F(PointerRouting, TheTopmostControlUnderThePointerTakesTheClick) {
    g.tap(350, 200);  // inside both; "Over" is drawn later
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    clicks.clear();
    g.tap(150, 120);  // only "Under"
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
    EXPECT_EQ(rt::ui::topmostTargetAt(g.world, {350, 200}), &g.obj("Canvas/Over"));
    EXPECT_EQ(rt::ui::topmostTargetAt(g.world, {5, 5}), nullptr);
}

TEST_F(PointerRouting, ANonInteractableControlTakesNoClickAndShieldsWhatIsBelow) {
    g.tap(900, 200);
    EXPECT_TRUE(clicks.empty());
    g.obj("Canvas/Locked").require<rt::Button>().setInteractable(true);
    g.tap(900, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"Locked"});
}

TEST_F(PointerRouting, PressOnOneControlAndReleaseOnAnotherIsNoClick) {
    press(150, 120);  // Under
    release(900, 200);
    g.frame();
    press(900, 200);
    release(150, 120);
    g.frame();
    EXPECT_TRUE(clicks.empty());
    // Sliding off and back onto the same control before releasing is still a click.
    press(150, 120);
    move(1500, 900);
    move(160, 130);
    release(160, 130);
    g.frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(PointerRouting, AGraphicBelowAControlReachesTheNearestAncestorHandler) {
    g.tap(200, 700);  // on "Picture"; "Glass" on top takes no hits
    EXPECT_EQ(clicks, std::vector<std::string>{"Framed"});
    EXPECT_EQ(rt::ui::topmostTargetAt(g.world, {200, 700}), &g.obj("Canvas/Framed/Picture"));
}

TEST_F(PointerRouting, InactiveAndDisabledGraphicsAreNotHit) {
    g.obj("Canvas/Over").setActive(false);
    g.tap(350, 200);
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
    clicks.clear();
    g.obj("Canvas/Under").require<rt::Panel>().setEnabled(false);
    g.tap(350, 200);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRouting, AControlIsHitWhereItsAnimationHasMovedIt) {
    g.obj("Canvas/Under").editRect().animOffset = {1000, 0};  // slid out to the right, as a page leaving
    g.tap(150, 120);
    EXPECT_TRUE(clicks.empty());
    g.tap(1150, 120);
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(PointerRouting, HoverAndPressTintTheTargetGraphic) {
    auto& button = g.obj("Canvas/Under").require<rt::Button>();
    auto& panel = g.obj("Canvas/Under").require<rt::Panel>();
    EXPECT_EQ(panel.tint(), button.idleTint);
    move(150, 120);
    g.frame();
    EXPECT_EQ(panel.tint(), button.hoverTint);
    press(150, 120);
    g.frame();
    EXPECT_EQ(panel.tint(), button.pressTint);
    release(150, 120);
    move(1500, 900);
    g.frame();
    EXPECT_EQ(panel.tint(), button.idleTint);
    button.setInteractable(false);
    EXPECT_EQ(panel.tint(), button.disabledTint);
    EXPECT_EQ(panel.color(), (rt::Color{1, 0, 0, 1}));  // the scene's colour stays
}

TEST_F(PointerRouting, AFailingListenerIsLoggedAndTheNextEventStillArrives) {
    g.obj("Canvas/Under").require<rt::Button>().clicked.addListener([] { throw rt::Error("boom"); });
    press(150, 120);
    release(150, 120);
    press(900, 200);  // locked: nothing
    press(350, 200);
    release(350, 200);
    g.frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Over"}));
    EXPECT_TRUE(g.log.contains("boom"));
}

// A handler that is not a control (a link label's companion): it gets the click with the
// place where the press began.
class PressRecorder : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(PressRecorder)
public:
    std::vector<rt::Vec2> clicks;
    void pointerClicked(const rt::PointerInfo& e) override { clicks.push_back(e.pressedAt); }
};

TEST_F(PointerRouting, AClickReportsWhereThePressBeganAndAReleaseElsewhereOnTheSameLabelCounts) {
    auto& label = g.world.createObject("Label", &g.obj("Canvas"));
    label.editRect().anchorLo = label.editRect().anchorHi = {0, 0};
    label.editRect().pivot = {0, 0};
    label.editRect().pos = {1200, 600};
    label.editRect().size = {600, 300};
    label.add<rt::Panel>();
    auto& rec = label.add<PressRecorder>();
    press(1250, 650);
    move(1700, 850);
    release(1700, 850);
    g.frame();
    ASSERT_EQ(rec.clicks.size(), 1u);
    EXPECT_EQ(rec.clicks[0], (rt::Vec2{1250, 650}));
    press(1250, 650);
    release(1900, 1000);  // off the label: no click
    g.frame();
    EXPECT_EQ(rec.clicks.size(), 1u);
}

// A tap wobbles: a release a few pixels from the press still clicks what was pressed, even
// just off its edge or onto a neighbour; further away it clicks nothing. Fingers and the
// mouse alike (1080 lines: the slop is 10.8 pixels).
TEST_F(PointerRouting, ATapThatMovesAFewPixelsStillClicksWhatItPressed) {
    ASSERT_FLOAT_EQ(rt::ui::tapSlop(), 10.8f);
    struct Case {
        const char* what;
        rt::Vec2 press, release;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {"still", {398, 700}, {398, 700}, {"Framed"}},
        {"4 px off its edge", {398, 700}, {402, 700}, {"Framed"}},
        {"10 px off, aslant", {398, 700}, {405, 707}, {"Framed"}},
        {"10 px off, past the edge", {398, 700}, {408, 700}, {"Framed"}},
        {"6 px onto a neighbour", {298, 200}, {304, 200}, {"Under"}},
        {"30 px off", {398, 700}, {428, 700}, {}},
        {"30 px onto a neighbour", {290, 200}, {320, 200}, {}},
    };
    for (bool fingers : {false, true})
        for (const Case& c : cases) {
            clicks.clear();
            if (fingers) {
                g.input.pushFinger({rt::FingerEvent::Down, 5, c.press});
                g.input.pushFinger({rt::FingerEvent::Move, 5, c.release});
                g.input.pushFinger({rt::FingerEvent::Up, 5, c.release});
            } else {
                press(c.press.x, c.press.y);
                move(c.release.x, c.release.y);
                release(c.release.x, c.release.y);
            }
            g.frame();
            EXPECT_EQ(clicks, c.clicks) << c.what << (fingers ? " (finger)" : " (mouse)");
        }
}

// What the first finger holds may read where a second one rests (a two-finger turn); it is
// forgotten when either lifts, and a finger after them is no second one.
TEST_F(PointerRouting, ASecondFingersPlaceIsKeptWhileTheFirstIsDown) {
    EXPECT_FALSE(g.input.secondFinger());
    g.input.pushFinger({rt::FingerEvent::Down, 1, {150, 120}});
    g.input.pushFinger({rt::FingerEvent::Down, 2, {550, 300}});
    ASSERT_TRUE(g.input.secondFinger());
    EXPECT_EQ(g.input.secondFinger()->x, 550);
    g.input.pushFinger({rt::FingerEvent::Down, 3, {10, 10}});  // a third is left out
    g.input.pushFinger({rt::FingerEvent::Move, 2, {600, 320}});
    EXPECT_EQ(g.input.secondFinger()->x, 600);
    EXPECT_EQ(g.input.secondFinger()->y, 320);
    g.input.pushFinger({rt::FingerEvent::Up, 2, {600, 320}});
    EXPECT_FALSE(g.input.secondFinger());
    g.input.pushFinger({rt::FingerEvent::Down, 2, {500, 300}});
    g.input.pushFinger({rt::FingerEvent::Up, 1, {150, 120}});
    EXPECT_FALSE(g.input.secondFinger());
    g.frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
}

TEST_F(PointerRouting, ASecondFingerWhileOneIsDownIsNoSecondClick) {
    g.input.pushFinger({rt::FingerEvent::Down, 1, {150, 120}});  // Under
    g.frame();
    g.input.pushFinger({rt::FingerEvent::Down, 2, {550, 300}});  // Over
    g.input.pushFinger({rt::FingerEvent::Move, 2, {560, 310}});
    g.input.pushFinger({rt::FingerEvent::Up, 2, {560, 310}});
    g.frame();
    EXPECT_TRUE(clicks.empty());
    g.input.pushFinger({rt::FingerEvent::Down, 2, {550, 300}});  // and it stays down
    g.input.pushFinger({rt::FingerEvent::Up, 1, {150, 120}});
    g.input.pushFinger({rt::FingerEvent::Up, 2, {550, 300}});
    g.frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
    // Once every finger is up, the next one is the pointer again.
    g.input.pushFinger({rt::FingerEvent::Down, 3, {550, 300}});
    g.input.pushFinger({rt::FingerEvent::Up, 3, {550, 300}});
    g.frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under", "Over"}));
}

}  // namespace
