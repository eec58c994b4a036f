// The found-items hunt on a fixture scene at a fixed step of 1/4 s, so the 5 s hint wait is
// exactly 20 frames. The test finds an object the way the scene does: it deactivates it.
#include <gtest/gtest.h>

#include <string>

#include "game/panels/found_items.h"
#include "rt/controls.h"
#include "rt/services.h"
#include "support/test_game.h"

namespace {

constexpr float kDt = 0.25f;

const char* kHunt = R"({"objects": [
    {"name": "Picture", "children": [
        {"name": "G1", "children": [{"name": "Marker", "active": false}]},
        {"name": "G2", "children": [{"name": "Marker", "active": false}]},
        {"name": "G3", "children": [{"name": "Marker", "active": false}]},
        {"name": "G4", "children": [{"name": "Marker", "active": false}]},
        {"name": "G5", "children": [{"name": "Marker", "active": false}]},
        {"name": "G6", "children": [{"name": "Marker", "active": false}]}]},
    {"name": "Hint", "active": false, "rect": {"pos": [800, 400], "size": [100, 100]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Next1", "active": false},
    {"name": "Next2", "active": false},
    {"name": "Find", "rect": {"pos": [-800, 400], "size": [100, 100]}, "components": [{"type": "Image"},
        {"type": "Button", "clicked": [{"target": "Hunt", "component": "FoundItems", "op": "AddItem"}]}]},
    {"name": "Hunt", "components": [{"type": "FoundItems", "G1": "Picture/G1", "G2": "Picture/G2",
        "G3": "Picture/G3", "G4": "Picture/G4", "G5": "Picture/G5", "G6": "Picture/G6",
        "ButHint": "Hint", "ButonNext2": "Next2", "buttonNext": "Next1"}]}]})";

class FoundItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::seedRandom(7);
        g.addScene("Hunt", kHunt);
        g.load("Hunt");
    }
    void frames(int n) { g.frames(n, kDt); }
    rt::SceneObject& item(int n) { return g.obj("Picture/G" + std::to_string(n)); }
    bool hintShown() { return g.obj("Hint").active(); }
    // The hint button's click, as the player's tap would run it (also while it is hidden).
    void askHint() { g.obj("Hint").require<rt::Button>().clicked.invoke(); }
    // Asks for hints until one falls on list position `pos`; returns the hinted object's number
    // when the list still holds G1..G6 in order. Markers are reset between tries.
    void hintAtPosition(int pos) {
        if (g.world.frameNumber() == 0) frames(1);  // the listener is added on start
        for (int tries = 0; tries < 500; ++tries) {
            for (int n = 1; n <= 6; ++n) item(n).child(0).setActive(false);
            askHint();
            if (item(pos + 1).child(0).active()) return;
        }
        FAIL() << "the hint never fell on position " << pos;
    }
    size_t okLines() {
        size_t n = 0;
        for (auto& l : g.log.lines()) n += l.rfind("OK", 0) == 0;
        return n;
    }

    testsupport::TestGame g;
};

// Without a hint used, the button first shows in the frame in which 5 s have passed.
TEST_F(FoundItemsTest, HintButtonAppearsAfterFiveSecondsOfFrameTime) {
    frames(19);
    EXPECT_FALSE(hintShown());
    frames(1);
    EXPECT_TRUE(hintShown());
    // Offered: activated again each frame while an object remains.
    g.obj("Hint").setActive(false);
    frames(1);
    EXPECT_TRUE(hintShown());
}

// A hint marks one object and hides the button; finding that object logs "OK<i> <i>" and the
// button comes back 5 s later.
TEST_F(FoundItemsTest, FindingTheHintedObjectLogsAndRestartsTheWait) {
    frames(20);
    ASSERT_TRUE(hintShown());
    hintAtPosition(3);
    EXPECT_TRUE(item(4).child(0).active());
    EXPECT_FALSE(hintShown());

    item(4).setActive(false);
    frames(1);
    EXPECT_TRUE(g.log.contains("OK3 3"));
    EXPECT_FALSE(hintShown());
    frames(19);
    EXPECT_FALSE(hintShown());
    frames(1);
    EXPECT_TRUE(hintShown());
}

// An object found at another position leaves the list quietly and the hint stays out. The
// hint follows the recorded position, not the object: once an earlier object is found, the
// hinted G4 moves down and finding it ends nothing; the object later found at position 3 does.
TEST_F(FoundItemsTest, FindingAnotherObjectKeepsTheHintOut) {
    frames(20);
    hintAtPosition(3);
    item(2).setActive(false);  // position 1: [G1 G3 G4 G5 G6]
    frames(40);
    EXPECT_EQ(okLines(), 0u);
    EXPECT_FALSE(hintShown());
    item(4).setActive(false);  // the hinted object, now at position 2: [G1 G3 G5 G6]
    frames(1);
    EXPECT_EQ(okLines(), 0u);
    item(6).setActive(false);  // position 3
    frames(1);
    EXPECT_TRUE(g.log.contains("OK3 3"));
}

// Before any hint the recorded position is 0: finding the first object in the list logs
// "OK0 0" and restarts the 5 s wait.
TEST_F(FoundItemsTest, FirstObjectFoundBeforeAnyHintRestartsTheWait) {
    frames(10);
    item(1).setActive(false);
    frames(1);
    EXPECT_TRUE(g.log.contains("OK0 0"));
    frames(19);
    EXPECT_FALSE(hintShown());  // 7.5 s after the start, but only 4.75 s after the find
    frames(1);
    EXPECT_TRUE(hintShown());
}

// Two neighbours found in the same frame leave over two frames: the second one moves into
// the first one's place and is looked at next frame. Two objects further apart leave at once.
TEST_F(FoundItemsTest, NeighboursFoundTogetherLeaveOverTwoFrames) {
    hintAtPosition(1);
    item(2).setActive(false);
    item(3).setActive(false);
    frames(1);
    EXPECT_EQ(g.log.count("OK1 1"), 1u);  // G2, at position 1
    frames(1);
    EXPECT_EQ(g.log.count("OK1 1"), 2u);  // G3, moved into position 1
}

TEST_F(FoundItemsTest, ObjectsFurtherApartLeaveInTheSameFrame) {
    hintAtPosition(2);
    item(2).setActive(false);  // position 1
    item(4).setActive(false);  // position 3, then 2 once G2 has gone
    frames(1);
    EXPECT_EQ(g.log.count("OK2 2"), 1u);  // G4 was removed at position 2 in the same frame
    frames(5);
    EXPECT_EQ(g.log.count("OK2 2"), 1u);
}

// Five finds leave the next controls alone; the sixth shows both in the next frame and they
// are shown again every frame after.
TEST_F(FoundItemsTest, SixthFindShowsTheNextControls) {
    frames(1);
    for (int i = 0; i < 5; ++i) g.click("Find");
    frames(2);
    EXPECT_FALSE(g.obj("Next1").active());
    EXPECT_FALSE(g.obj("Next2").active());
    g.click("Find");  // AddItem runs in the input phase, the check in the same frame's handler
    EXPECT_TRUE(g.obj("Next1").active());
    EXPECT_TRUE(g.obj("Next2").active());
    g.obj("Next1").setActive(false);
    g.click("Find");
    EXPECT_TRUE(g.obj("Next1").active());
}

// A hint asked for with nothing left to find does nothing but hide the button.
TEST_F(FoundItemsTest, HintWithNoObjectLeftHidesTheButton) {
    frames(20);
    ASSERT_TRUE(hintShown());
    for (int n = 1; n <= 6; ++n) item(n).setActive(false);
    frames(3);  // six removals over three frames (every other entry per frame)
    EXPECT_TRUE(hintShown());  // nothing hides it once the list is empty
    size_t lines = g.log.lines().size();
    g.click("Hint");
    EXPECT_FALSE(hintShown());
    frames(30);
    EXPECT_FALSE(hintShown());
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(item(n).child(0).active());
    EXPECT_EQ(g.log.lines().size(), lines) << "nothing, not even an error, is logged";
}

// All objects found before the wait ends: the hint button is never offered.
TEST_F(FoundItemsTest, NoHintOfferedWhenEverythingIsFoundEarly) {
    for (int n = 1; n <= 6; ++n) item(n).setActive(false);
    frames(40);
    EXPECT_FALSE(hintShown());
}

// The random choice reaches every remaining position, the last one included.
TEST_F(FoundItemsTest, RandomHintCanPickEveryObject) {
    frames(1);
    for (int i = 0; i < 120; ++i) askHint();
    for (int n = 1; n <= 6; ++n) EXPECT_TRUE(item(n).child(0).active()) << "G" << n;
}

}  // namespace
