// Timed routines: first step inside the caller, the three waits, stopping.
#include <gtest/gtest.h>

#include "rt/registry.h"
#include "rt/routine.h"
#include "support/test_game.h"

namespace {

// Each routine writes a step before and after its waits, and onFrame writes "frame", so the one
// list shows where a resumed routine falls within a frame.
class Runner : public rt::Component {
    RT_COMPONENT(Runner)
public:
    std::vector<std::string> steps;
    rt::Routine Seconds(float s) {
        steps.push_back("begin");
        co_await rt::Delay{s};
        steps.push_back("after " + std::to_string(rt::gameTime()).substr(0, 5));
    }
    rt::Routine EndOfFrame() {
        steps.push_back("begin");
        co_await rt::AfterDraw{};
        steps.push_back("end of frame " + std::to_string(world().frameNumber()));
        co_await rt::NextFrame{};
        steps.push_back("next frame " + std::to_string(world().frameNumber()));
    }
    rt::Routine Throws() {
        steps.push_back("begin");
        co_await rt::NextFrame{};
        throw rt::IndexError("step failed");
    }
    rt::Routine DeactivatesItself() {
        co_await rt::NextFrame{};
        object().setActive(false);
        // Deactivation does not cut a running step short. The routine goes on to its next wait and
        // is not resumed from there.
        steps.push_back("still running after deactivation");
        co_await rt::NextFrame{};
        steps.push_back("never");
    }
    void onFrame() override { steps.push_back("frame"); }
    static void reflect(rt::ClassBuilder<Runner>&) {}
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Registry::instance().add<Runner>();
        g.addScene("S", R"({"objects": [{"name": "R", "components": [{"type": "Runner"}]}]})");
        g.load("S");
        // One frame is spent so that the component has started; the steps it wrote are cleared so
        // that tests begin with an empty list.
        g.frame();
        r = &g.obj("R").require<Runner>();
        r->steps.clear();
    }
    testsupport::TestGame g;
    Runner* r = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheCaller) {
    r->launch(r->Seconds(1));
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, SecondsWaitResumesInTheFirstFrameWithEnoughGameTime) {
    r->launch(r->Seconds(0.5f));  // game time is 1/24 now
    int frames = 0;
    // onFrame adds to the same list, so the loop looks at the last entry. This works because a due
    // routine resumes after the frame's onFrame calls.
    while (r->steps.size() < 2 || r->steps.back().rfind("after", 0) != 0) {
        g.frame(0.1f);
        ++frames;
        ASSERT_LT(frames, 20);
    }
    EXPECT_EQ(frames, 5);  // 0.5 s of frame time, at 0.1 s a frame
}

// A wait is timed by the clock of the world the routine was launched in, not by whichever
// world the game's services point at.
TEST_F(RoutineTest, AWaitCountsOnTheClockOfItsOwnWorld) {
    rt::World other;
    // Puts this world's clock far ahead of the fixture's, so mixing the two up would show.
    other.runFrame(100.0f);
    auto& run = other.createObject("Elsewhere").add<Runner>();
    run.launch(run.Seconds(0.5f));
    auto resumed = [&] {
        return std::count_if(run.steps.begin(), run.steps.end(), [](auto& s) { return s.rfind("after", 0) == 0; });
    };
    g.frames(3, 1.0f);
    other.runFrame(0.1f);
    // The fixture's world has moved by 3 s, well past the wait, but this one by 0.1 s. The 0.4 s
    // below completes the 0.5 s.
    EXPECT_EQ(resumed(), 0);
    other.runFrame(0.4f);
    EXPECT_EQ(resumed(), 1);
}

TEST_F(RoutineTest, EndOfFrameAndOneFrame) {
    r->launch(r->EndOfFrame());
    // Read before a frame runs, so the end-of-frame step falls in frame f + 1 and the wait after
    // it ends in f + 2, behind that frame's onFrame.
    long long f = g.world.frameNumber();
    g.frame();
    g.frame();
    EXPECT_EQ(r->steps, (std::vector<std::string>{"begin", "frame", "end of frame " + std::to_string(f + 1), "frame",
                                                  "next frame " + std::to_string(f + 2)}));
}

TEST_F(RoutineTest, ManyAtOnceAndAnErrorEndsOnlyItsRoutine) {
    r->launch(r->Throws());
    r->launch(r->Seconds(0.01f));
    g.frame();
    EXPECT_TRUE(g.log.contains("index out of range: step failed"));
    // The 0.01 s wait is shorter than the default frame, so it is due in the frame in which the
    // other routine throws.
    EXPECT_EQ(r->steps.back().rfind("after", 0), 0u);
    EXPECT_EQ(g.world.routineCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingStopsRoutines) {
    r->launch(r->DeactivatesItself());
    g.frames(3);
    EXPECT_EQ(std::count(r->steps.begin(), r->steps.end(), "never"), 0);
    EXPECT_EQ(g.world.routineCount(), 0u);
    g.obj("R").setActive(true);
    r->launch(r->Seconds(0.01f));
    // The object is removed in the coming frame, so r must not be used after it.
    g.world.destroy(g.obj("R"));
    g.frame();
    EXPECT_EQ(g.world.routineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnError) {
    g.obj("R").setActive(false);
    EXPECT_THROW(r->launch(r->Seconds(1)), rt::Error);
}

}  // namespace
