// Level boxes, timed scene leaves, timed messages, show-after-clicks objects and the objects
// kept across scene loads, on fixture scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shell/close_mesage.h"
#include "game/shell/destroy_anim.h"
#include "game/shell/level_select.h"
#include "game/shell/manager_script.h"
#include "game/shell/sound_manager.h"
#include "rt/animator.h"
#include "rt/controls.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace {

using game::SoundManager;

// --- level boxes -------------------------------------------------------------------------

const char* kMap = R"({"objects": [
    {"name": "T1", "active": false}, {"name": "T2", "active": false}, {"name": "T3", "active": false},
    {"name": "LeftBox", "rect": {"pos": [-400, 0], "size": [200, 200]}, "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "Animator", "enabled": false, "states": [{"name": "Idle", "clip": "Animations/Fixture/Idle"}]},
        {"type": "LevelSelect", "Dreapta": false, "TransitieIn1": "T1", "TransitIn2": "T2", "TransitIn3": "T3"}]},
    {"name": "RightBox", "rect": {"pos": [400, 0], "size": [200, 200]}, "components": [
        {"type": "Image"}, {"type": "Button"},
        {"type": "Animator", "enabled": false, "states": [{"name": "Idle", "clip": "Animations/Fixture/Idle"}]},
        {"type": "LevelSelect", "Dreapta": true, "TransitieIn1": "T1", "TransitIn2": "T2", "TransitIn3": "T3"}]}]})";

// One LevelNr with the transition each box should open at that value.
struct BoxCase {
    int level;
    const char* left;  // transition the left box opens, or nullptr when closed
    const char* right;
};

// Each case builds a game of its own, so no box or transition state passes from one level to the
// next.
class LevelSelectTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LevelSelectTest, BoxesOpenByTheSceneCount) {
    const BoxCase c = GetParam();
    testsupport::TestGame g;
    g.addScene("Map", kMap);
    g.load("Map");
    // The scene names no box sprites, so they are assigned between the load and the first frame,
    // in time for the start that picks one of them.
    auto open = std::make_shared<rt::Sprite>("Boxes/Open", "", 1, 1);
    auto closed = std::make_shared<rt::Sprite>("Boxes/Closed", "", 1, 1);
    for (const char* box : {"LeftBox", "RightBox"}) {
        auto& ls = g.obj(box).require<game::LevelSelect>();
        ls.OpenBox = open;
        ls.ClosedBox = closed;
    }
    SoundManager::LevelNr = c.level;
    g.frame();
    // The new value always asks for a different result, so a second read would show. With level 0
    // the right box is closed, but at 2 it would open T2; with level 1 the right box opens T3, but
    // at 0 it would be closed.
    SoundManager::LevelNr = c.level == 0 ? 2 : 0;  // read once, on start
    g.frame();

    for (auto [box, transition] : {std::pair{"LeftBox", c.left}, std::pair{"RightBox", c.right}}) {
        SCOPED_TRACE(std::string(box) + " at LevelNr " + std::to_string(c.level));
        rt::SceneObject& o = g.obj(box);
        EXPECT_EQ(o.require<rt::Image>().sprite(), transition ? open : closed);
        EXPECT_EQ(o.require<rt::Animator>().enabled(), transition != nullptr);
        EXPECT_EQ(o.require<rt::Button>().clicked.listenerCount(), transition ? 1u : 0u);
        // A closed box is clicked too: it has no listener, so none of the three transitions may
        // appear.
        g.click(box);
        for (const char* t : {"T1", "T2", "T3"}) {
            // The null test must come first, since a closed box has no name to compare with and a
            // string cannot be made from a null pointer.
            bool want = transition && std::string(t) == transition;
            EXPECT_EQ(g.obj(t).active(), want) << t;
            // Hides the transition again for the next box. At level 1 the left box opens T1, which
            // would otherwise still be active when the right box is expected to show T3 alone.
            g.obj(t).setActive(false);
        }
    }
}

// Just 0 and 2 are special. Any other value tried, including the negative one and 9, opens T1 on
// the left and T3 on the right.
INSTANTIATE_TEST_SUITE_P(Levels, LevelSelectTest,
                         ::testing::Values(BoxCase{0, "T1", nullptr}, BoxCase{1, "T1", "T3"}, BoxCase{2, nullptr, "T2"},
                                           BoxCase{3, "T1", "T3"}, BoxCase{4, "T1", "T3"}, BoxCase{9, "T1", "T3"},
                                           BoxCase{-1, "T1", "T3"}));

// --- timed scene leave -------------------------------------------------------------------

std::string leaveScene(bool animationOut, bool skipRiddle) {
    // The delay of 99 must never take effect: the start replaces it with the length of the
    // animator's state. If it stayed, no leave would happen within the few frames these tests run.
    return std::string(R"({"objects": [{"name": "Leaver", "components": [
        {"type": "Animator", "states": [{"name": "Leave", "clip": "Animations/Fixture/Leave"}]},
        {"type": "DestroyAnim", "delay": 99, "AnimationOut": )") +
           (animationOut ? "true" : "false") + R"(, "SkipRiddle": )" + (skipRiddle ? "true" : "false") +
           R"(, "SceneName": "Next"}]}]})";
}

class DestroyAnimTest : public ::testing::Test {
protected:
    // Both possible destinations are registered, as the leave can load either. "Scene4" does not
    // appear in the leaver's own fields; the component supplies that name.
    void SetUp() override {
        g.addScene("Next", R"({"objects": [{"name": "NextRoot"}]})");
        g.addScene("Scene4", R"({"objects": [{"name": "Riddle"}]})");
    }
    testsupport::TestGame g;
};

// The leave fires in the first frame at which the summed frame times, counted from its start
// frame, exceed the 1.5 s state; a delay of exactly zero does not fire.
TEST_F(DestroyAnimTest, LeaveFiresOnceTheStateLengthHasPassed) {
    struct Case {
        float dt;
        int firingFrame;
    };
    // At 0.25 s, six frames bring the delay to exactly zero, which does not fire, so the leave
    // comes in frame 7. At 0.4 s, three frames make 1.2 s and the fourth passes 1.5 s. A single 2
    // s frame fires at once, since the start frame already counts.
    for (Case c : {Case{0.25f, 7}, Case{0.5f, 4}, Case{0.4f, 4}, Case{0.75f, 3}, Case{2.0f, 1}}) {
        SCOPED_TRACE("dt " + std::to_string(c.dt));
        // The two forms end differently: with AnimationOut the next scene is loaded, without it
        // the object is removed and the scene stays.
        for (bool out : {false, true}) {
            g.addScene("Leave", leaveScene(out, false));
            g.load("Leave");
            for (int f = 1; f < c.firingFrame; ++f) {
                g.frame(c.dt);
                ASSERT_EQ(g.world.sceneName(), "Leave") << "frame " << f;
                ASSERT_NE(g.world.findPath("Leaver"), nullptr) << "frame " << f;
            }
            g.frame(c.dt);
            if (out) {
                EXPECT_EQ(g.world.sceneName(), "Next");
            } else {
                EXPECT_EQ(g.world.findPath("Leaver"), nullptr);
            }
        }
    }
}

TEST_F(DestroyAnimTest, StartReplacesTheSceneSetDelay) {
    g.addScene("Leave", leaveScene(true, false));
    g.load("Leave");
    g.frame(0.25f);
    // The start sets 1.5 s and the same frame already takes off its 0.25 s, which leaves 1.25 s.
    EXPECT_FLOAT_EQ(g.obj("Leaver").require<game::DestroyAnim>().delay, 1.25f);
}

// With SkipRiddle the leave goes to "Scene4" once LevelNr is past 7; without AnimationOut
// the object is only removed.
TEST_F(DestroyAnimTest, SkipRiddleGoesToScene4PastLevelSeven) {
    struct Case {
        bool out, skip;
        int level;
        const char* scene;  // after the leave; nullptr: the object is removed, no load
    };
    // The limit lies between 7, which still goes to "Next", and 8. The last two rows show that
    // neither a high level nor the flag is enough by itself: without SkipRiddle the scene's own
    // name is used, and without AnimationOut nothing is loaded.
    const Case cases[] = {{true, true, 7, "Next"},
                          {true, true, 8, "Scene4"},
                          {true, true, 20, "Scene4"},
                          {true, false, 9, "Next"},
                          {false, true, 9, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("AnimationOut " + std::to_string(c.out) + " SkipRiddle " + std::to_string(c.skip) + " LevelNr " +
                     std::to_string(c.level));
        SoundManager::LevelNr = c.level;
        g.addScene("Leave", leaveScene(c.out, c.skip));
        g.load("Leave");
        // Longer than the 1.5 s state, so the leave happens in this one frame.
        g.frame(2.0f);
        if (c.scene) {
            EXPECT_EQ(g.world.sceneName(), c.scene);
        } else {
            EXPECT_EQ(g.world.sceneName(), "Leave");
            EXPECT_EQ(g.world.findPath("Leaver"), nullptr);
            // The scene name would not yet reveal a load that was requested but still waiting, so
            // that is checked separately.
            EXPECT_FALSE(g.world.sceneLoadPending());
        }
    }
}

// --- timed message -----------------------------------------------------------------------

std::string messageScene(const std::string& fields) {
    // The fields are pasted raw after the component's type, so they must start with a comma.
    // Without a "Timer" among them the count-down is 4 s.
    return R"({"objects": [{"name": "Shown", "active": false}, {"name": "Other", "active": false},
        {"name": "Message", "components": [
            {"type": "Animator", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Animations/Fixture/Idle"},
                                                                   {"name": "Close", "clip": "Animations/Fixture/Close"}]},
            {"type": "CloseMesage")" +
           fields + "}]}]}";
}

// Steps of 3/8 s: the 4 s count-down ends below zero in frame 11 (4.125 s).
constexpr float kMsgDt = 0.375f;

TEST(CloseMesageTest, SaStageCloseShowsSceneOneSecondAfterClosing) {
    testsupport::TestGame g;
    g.addScene("M", messageScene(R"(, "SaStageClose": true, "Scene": "Shown")"));
    g.load("M");
    auto& anim = g.obj("Message").require<rt::Animator>();
    g.frames(10, kMsgDt);  // 3.75 s
    EXPECT_EQ(anim.currentState(), "Idle");
    g.frame(kMsgDt);  // 4.125 s: the first routine starts
    EXPECT_EQ(anim.currentState(), "Close");
    g.frame(kMsgDt);
    // Asked again this frame, the playing state runs on rather than restarting.
    EXPECT_FLOAT_EQ(anim.currentStateTime(), kMsgDt);
    // Two frames, 0.75 s, after the routine started in frame 11: too early for its one-second
    // wait.
    g.frame(kMsgDt);  // 4.875 s
    EXPECT_FALSE(g.obj("Shown").active());
    g.frame(kMsgDt);  // 5.25 s: one second after the first routine started
    EXPECT_TRUE(g.obj("Shown").active());
    EXPECT_FALSE(g.obj("Other").active());
    // Nothing clears the flag: a routine starts every frame while the message is active.
    EXPECT_GE(g.world.routineCount(), 2u);
}

TEST(CloseMesageTest, GameOpgectShowWaitsTheCloseState) {
    testsupport::TestGame g;
    g.addScene("M", messageScene(R"(, "GameOpgectShow": true, "GA": "Other", "Scene": "Shown")"));
    g.load("M");
    g.frames(11, kMsgDt);  // 4.125 s: starts, the "Close" state lasts 0.5 s
    // The "Close" state began at 4.125 s, so 0.375 s of its 0.5 s have passed here. The next frame
    // brings that to 0.75 s, and GA is shown.
    g.frame(kMsgDt);  // 4.5 s
    EXPECT_FALSE(g.obj("Other").active());
    g.frame(kMsgDt);  // 4.875 s
    EXPECT_TRUE(g.obj("Other").active());
    // Another 3.75 s, well beyond the one second after which SaStageClose would have shown Scene.
    g.frames(10, kMsgDt);
    EXPECT_FALSE(g.obj("Shown").active()) << "only SaStageClose shows Scene";
}

TEST(CloseMesageTest, TimerThatReachesExactlyZeroNeverFires) {
    // Both flags and both targets are set, so a timer that fired by either route would be noticed.
    // One timer starts at zero, the other gets there after four frames.
    for (const char* fields :
         {R"(, "SaStageClose": true, "GameOpgectShow": true, "GA": "Other", "Scene": "Shown", "Timer": 0)",
          R"(, "SaStageClose": true, "GameOpgectShow": true, "GA": "Other", "Scene": "Shown", "Timer": 1)"}) {
        testsupport::TestGame g;
        g.addScene("M", messageScene(fields));
        g.load("M");
        // Steps of 0.25 s are exact in binary, so the 1 s timer really meets zero. Steps of 0.375
        // s would take it to -0.125 in the third frame and it would fire.
        g.frames(100, 0.25f);  // a 1 s timer lands on zero exactly and stays there
        EXPECT_EQ(g.obj("Message").require<rt::Animator>().currentState(), "Idle") << fields;
        EXPECT_FALSE(g.obj("Shown").active());
        EXPECT_FALSE(g.obj("Other").active());
    }
}

TEST(CloseMesageTest, UnsetTargetsAreSkipped) {
    testsupport::TestGame g;
    // Neither GA nor Scene is given. The 0.1 s timer drops below zero in the first 0.25 s frame,
    // and the nine frames after it outlast both the state's 0.5 s and the one-second wait.
    g.addScene("M", messageScene(R"(, "SaStageClose": true, "GameOpgectShow": true, "Timer": 0.1)"));
    g.load("M");
    g.frames(10, 0.25f);
    EXPECT_EQ(g.obj("Message").require<rt::Animator>().currentState(), "Close");
    EXPECT_TRUE(g.log.lines().empty());
}

// --- show after clicks -------------------------------------------------------------------

std::string showScene(bool buton1) {
    // ShowButton sits on the hidden object itself, so its operation has to count calls while that
    // object is inactive.
    return std::string(R"({"objects": [
        {"name": "Reveal", "active": false, "components": [{"type": "ShowButton", "Buton1": )") +
           (buton1 ? "true" : "false") + R"(}]},
        {"name": "Counter", "rect": {"size": [200, 200]}, "components": [{"type": "Image"},
            {"type": "Button", "clicked": [{"target": "Reveal", "component": "ShowButton", "op": "ButtonSHow"}]}]}]})";
}

TEST(ShowButtonTest, RevealsAfterTheCounterPassesItsThreshold) {
    // With Buton1 the object appears at the fifth call, without it at the third, and each kind has
    // its own shared counter.
    for (auto [buton1, calls] : {std::pair{true, 5}, std::pair{false, 3}}) {
        testsupport::TestGame g;
        g.addScene("S", showScene(buton1));
        g.load("S");
        for (int i = 1; i < calls; ++i) {
            g.click("Counter");
            EXPECT_FALSE(g.obj("Reveal").active()) << "Buton1 " << buton1 << " call " << i;
        }
        g.click("Counter");
        EXPECT_TRUE(g.obj("Reveal").active()) << "Buton1 " << buton1;
        EXPECT_EQ(buton1 ? SoundManager::NrClick1 : SoundManager::NrClick2, calls);
        // The second pass expects NrClick1 to be 0 although the first left it above that, so a new
        // game has to begin with these shared counters cleared.
        EXPECT_EQ(buton1 ? SoundManager::NrClick2 : SoundManager::NrClick1, 0);

        // The count is game-wide: the same kind in a later scene shows at its first call.
        g.load("S");
        g.click("Counter");
        EXPECT_TRUE(g.obj("Reveal").active());
    }
}

// --- kept across scene loads -------------------------------------------------------------

std::string keeperScene(const char* cls, const char* marker) {
    // Both scenes name the root "Keeper", so the marker child is what tells which scene the
    // surviving copy came from.
    return std::string(R"({"objects": [{"name": "Keeper", "components": [{"type": ")") + cls +
           R"("}], "children": [{"name": ")" + marker + R"("}]}]})";
}

TEST(KeepAcrossScenesTest, FirstCopySurvivesAndLaterCopiesRemoveThemselves) {
    for (const char* cls : {"Dontdestroy", "DontDestroy2", "ManagerScript"}) {
        SCOPED_TRACE(cls);
        testsupport::TestGame g;
        g.addScene("A", keeperScene(cls, "FromA"));
        g.addScene("B", keeperScene(cls, "FromB"));
        g.load("A");
        g.frame();
        g.load("B");
        g.frame();
        // The third load brings in a copy with the same marker as the survivor. The path lookups
        // cannot tell those two apart, so the single survivor and the empty list of scene roots
        // show that the newcomer is gone.
        g.load("A");
        g.frame();
        ASSERT_EQ(g.world.survivors().size(), 1u);
        EXPECT_NE(g.world.findPath("Keeper/FromA"), nullptr);
        EXPECT_EQ(g.world.findPath("Keeper/FromB"), nullptr);
        EXPECT_TRUE(g.world.sceneRoots().empty());
    }
}

// Each class keeps its own one: a Dontdestroy and a DontDestroy2 do not count each other.
TEST(KeepAcrossScenesTest, ClassesCountOnlyThemselves) {
    testsupport::TestGame g;
    g.addScene("A", R"({"objects": [{"name": "One", "components": [{"type": "Dontdestroy"}]},
                                    {"name": "Two", "components": [{"type": "DontDestroy2"}]}]})");
    g.load("A");
    g.frame();
    EXPECT_EQ(g.world.survivors().size(), 2u);
}

TEST(KeepAcrossScenesTest, ManagerScriptHoldsTheLiveInstanceAndCoins) {
    testsupport::TestGame g;
    g.addScene("A", keeperScene("ManagerScript", "FromA"));
    g.addScene("B", keeperScene("ManagerScript", "FromB"));
    EXPECT_FALSE(game::ManagerScript::Instance());
    g.load("A");
    // Read straight after the load, before any frame, so the instance must already be set while
    // the scene loads.
    game::ManagerScript* first = game::ManagerScript::Instance().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Coins(), 0);
    first->setCoins(12);
    g.load("B");
    g.frame();
    // The copy from scene B must remove itself without taking over the instance. A takeover would
    // change the pointer and lose the 12 coins.
    EXPECT_EQ(game::ManagerScript::Instance().get(), first);
    EXPECT_EQ(game::ManagerScript::Instance()->Coins(), 12);
}

}  // namespace
