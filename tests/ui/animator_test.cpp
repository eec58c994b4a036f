// Animation clips and the animator's rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "rt/animator.h"
#include "rt/visual.h"
#include "support/test_game.h"

using testsupport::TestGame;

namespace {

rt::AnimClipPtr clip(const std::string& json) { return rt::parseAnimClip(json, "Test"); }

// The ease sits on the key that begins a segment, so "easeIn" shapes the whole way from 0 to 1:
// halfway through, alpha is 0.5 * 0.5 = 0.25 while the position, with no ease, is at -50.
const char* kSlide = R"({"length": 1.0, "curves": [
  {"property": "position", "keys": [{"t": 0, "v": [-100, 0]}, {"t": 1, "v": [0, 0]}]},
  {"property": "alpha", "keys": [{"t": 0, "v": 0, "ease": "easeIn"}, {"t": 1, "v": 1}]}]})";
const char* kSpin = R"({"length": 0.5, "loop": true, "curves": [
  {"property": "rotation", "keys": [{"t": 0, "v": 0}, {"t": 0.5, "v": 180}]}]})";
// There is no "length" here, so the last key's time, 2 s, serves as one. The colour digits run
// red, green, blue, alpha: red stays full while green, blue and alpha fall to 0. "Child" is looked
// up from the animator's object, so it must match the name given in SetUp.
const char* kFade = R"({"curves": [
  {"path": "Child", "property": "color", "keys": [{"t": 0, "v": "#ffffffff"}, {"t": 2, "v": "#ff000000"}]}]})";

class AnimatorRules : public ::testing::Test {
protected:
    void SetUp() override {
        obj = &g.world.createObject("Page");
        child = &g.world.createObject("Child", obj);
        child->add<rt::Panel>();
        anim = &obj->add<rt::Animator>();
        // Each entry is a name, a clip and the state that follows when the clip ends. "In" and
        // "Stay" share a clip so that tests can compare moving on with holding the last pose.
        anim->states = {{"In", clip(kSlide), "Idle"},
                        {"Idle", clip(kSpin), ""},
                        {"Out", clip(kFade), ""},
                        {"Stay", clip(kSlide), ""}};
    }
    TestGame g;
    // These point into the world held by g, so they are good only as long as g is.
    rt::SceneObject* obj = nullptr;
    rt::SceneObject* child = nullptr;
    rt::Animator* anim = nullptr;
};

TEST_F(AnimatorRules, PlayingAnotherStateStartsItAtOnceWithItsLength) {
    anim->play("Out");
    EXPECT_EQ(anim->currentState(), "Out");
    EXPECT_FLOAT_EQ(anim->currentStateLength(), 2.0f);  // the last key's time
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 0.0f);
    anim->play("Idle");
    EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.5f);
}

TEST_F(AnimatorRules, PlayingTheCurrentStateDoesNothingFinishedOrNot) {
    anim->play("Stay");
    g.frame(0.25f);
    anim->play("Stay");
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 0.25f);
    // 0.25 s plus ten frames of 0.25 s would be 2.75 s, but the time of a clip that doesn't loop
    // stops at its length.
    g.frames(10, 0.25f);  // long finished
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 1.0f);
    anim->play("Stay");
    g.frame(0.25f);
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 1.0f);
    // A restart would have put the offset back to -100 and then, after the frame, to -75.
    EXPECT_EQ(obj->rect().animOffset, (rt::Vec2{0, 0}));
}

TEST_F(AnimatorRules, KeysArePosedLinearlyAndEased) {
    anim->play("Stay");
    EXPECT_EQ(obj->rect().animOffset, (rt::Vec2{-100, 0}));  // posed at once
    g.frame(0.5f);
    EXPECT_FLOAT_EQ(obj->rect().animOffset.x, -50);
    EXPECT_FLOAT_EQ(obj->rect().alpha, 0.25f);  // easeIn: u squared
    anim->play("Out");
    // One second of the two-second fade is halfway, so green and alpha are both 0.5.
    g.frame(1.0f);
    rt::Color c = child->require<rt::Panel>().color();
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(AnimatorRules, ANonLoopingStateGoesOnToItsNextStateAndLoopsWrap) {
    anim->play("In");
    g.frames(3, 0.4f);  // 1.2 s: In has ended
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_FLOAT_EQ(anim->currentStateLength(), 0.5f);
    // The 0.2 s by which "In" was overrun is not carried over: "Idle" began at 0, so 0.6 s wraps
    // at 0.5 to 0.1 and the rotation is 180 * 0.1 / 0.5 = 36. Carried over, it would be 0.3.
    g.frames(3, 0.2f);
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(anim->currentStateTime(), 0.1f, 1e-4);
    EXPECT_NEAR(obj->rect().rotation, 36.0f, 1e-2);
}

TEST_F(AnimatorRules, AnUnknownStateIsLoggedAndChangesNothing) {
    anim->play("Stay");
    g.frame(0.5f);
    anim->play("Nope");
    EXPECT_TRUE(g.log.contains("Animator.Play: no state \"Nope\" on \"Page\""));
    EXPECT_EQ(anim->currentState(), "Stay");
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 0.5f);
}

TEST_F(AnimatorRules, ADisabledAnimatorIsFrozen) {
    anim->play("Stay");
    g.frame(0.25f);
    anim->setEnabled(false);
    // A full second, enough to finish the clip if time still ran; the pose stays at -100 + 25 =
    // -75 and play resumes from there.
    g.frames(4, 0.25f);
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 0.25f);
    EXPECT_FLOAT_EQ(obj->rect().animOffset.x, -75);
    anim->setEnabled(true);
    g.frame(0.25f);
    EXPECT_FLOAT_EQ(anim->currentStateTime(), 0.5f);
}

TEST_F(AnimatorRules, TheDefaultStateIsCurrentFromTheStart) {
    auto& o = g.world.createObject("Other");
    auto& a = o.add<rt::Animator>();
    EXPECT_EQ(a.currentState(), "");
    EXPECT_FLOAT_EQ(a.currentStateLength(), 0);
    // The object is inactive while the states and the default are filled in, because the default
    // state is taken up when the object becomes active.
    o.setActive(false);
    auto& b = o.add<rt::Animator>();
    b.states = {{"A", clip(kSpin), ""}, {"B", clip(kSlide), ""}};
    b.defaultState = "B";
    o.setActive(true);
    EXPECT_EQ(b.currentState(), "B");
    EXPECT_FLOAT_EQ(b.currentStateLength(), 1.0f);
}

TEST(AnimationClips, BadClipsAreErrorsThatNameTheFault) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"curves": [{"property": "wobble", "keys": [{"t": 0, "v": 1}]}]})", "unknown property \"wobble\""},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "non-empty \"keys\""},
        {R"({"curves": [{"property": "scale", "keys": [{"t": 0, "v": 1}]}]})", "list of 2 numbers"},
        {R"({"curves": [{"property": "alpha", "keys": [{"t": 0, "v": 1, "ease": "bouncy"}]}]})", "unknown ease"},
        {R"({"curves": [{"property": "color", "keys": [{"t": 0, "v": "#12"}]}]})", "bad colour"},
        {R"({"length": -1})", "must not be negative"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            rt::parseAnimClip(c.json, "Broken");
            // Without this a clip that parsed would pass unnoticed, since the checks are in the
            // catch block.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_NE(std::string(e.what()).find("\"Broken\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationClips, AMissingClipFileIsLoggedAndGivesNone) {
    rt::LogCapture log;
    rt::Resources res(std::filesystem::temp_directory_path());
    EXPECT_EQ(rt::loadAnimClip("Animations/NoSuchClip", res), nullptr);
    // An assertion that ends the test, because back() on an empty list is undefined.
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("Animations/NoSuchClip"), std::string::npos);
}

}  // namespace

namespace {

// Every clip the game ships parses, and each has a length the animator can wait for.
TEST(AnimationClips, EveryShippedClipParses) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(DRESSUP_SOURCE_DIR) / "content" / "animations";
    int seen = 0;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (e.path().extension() != ".json") continue;
        SCOPED_TRACE(e.path().string());
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rt::AnimClipPtr c;
        // A failure here does not stop the loop, so one run names every bad clip; c then stays
        // null, hence the check before its length is read.
        EXPECT_NO_THROW(c = rt::parseAnimClip(text, e.path().stem().string()));
        if (c) {
            EXPECT_GE(rt::clipLength(*c), 0.0f);
        }
        ++seen;
    }
    // Guards against a pass that looked at no clips at all.
    EXPECT_GT(seen, 0);
}

}  // namespace
