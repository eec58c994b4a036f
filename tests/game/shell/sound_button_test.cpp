// Button sounds: the volume at each click, the borrowed player, the silent button and the
// click count; and the press counter Test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/shell/sound_manager.h"
#include "rt/audio.h"
#include "support/test_game.h"

namespace {

using game::SoundManager;

const char* kButtons = R"({"objects": [
    {"name": "Speaker", "components": [{"type": "AudioSource"}]},
    {"name": "Plain", "rect": {"pos": [-600, 0], "size": [150, 150]}, "components": [{"type": "Image"},
        {"type": "Button", "clicked": [{"target": "Plain", "component": "Test", "op": "Pressed"}]},
        {"type": "AudioSource"}, {"type": "SoundButton"}, {"type": "Test"}]},
    {"name": "Borrowed", "rect": {"pos": [-200, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "AudioSource", "volume": 0.9}, {"type": "SoundButton", "cantPlay": true, "origin": "Speaker"}]},
    {"name": "Silent", "rect": {"pos": [200, 0], "size": [150, 150]}, "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "SoundButton", "justButton": true}]}]})";

class SoundButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.addScene("B", kButtons);
        g.load("B");
        source("Speaker").clip = std::make_shared<rt::AudioClip>("Sounds/Speaker", "");
        source("Plain").clip = std::make_shared<rt::AudioClip>("Sounds/Click", "");
        source("Borrowed").clip = std::make_shared<rt::AudioClip>("Sounds/Own", "");
        g.frame();
    }
    rt::AudioSource& source(const std::string& obj) { return g.obj(obj).require<rt::AudioSource>(); }
    testsupport::TestGame g;
};

TEST_F(SoundButtonTest, EachClickPlaysAtTheSoundVolumeAndCounts) {
    struct Case {
        const char* button;
        float volume;
        const char* played;  // clip heard, or nullptr
    };
    const Case cases[] = {{"Plain", 0.8f, "Sounds/Click"},
                          {"Plain", 0.0f, "Sounds/Click"},
                          {"Borrowed", 0.5f, "Sounds/Speaker"},
                          {"Silent", 1.0f, nullptr}};
    int clicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " at " + std::to_string(c.volume));
        SoundManager::SoundVolume = c.volume;
        size_t before = g.audio.history().size();
        g.click(c.button);
        ++clicks;
        EXPECT_EQ(SoundManager::NrClick3, clicks);
        if (!c.played) {
            EXPECT_EQ(g.audio.history().size(), before);
            continue;
        }
        ASSERT_EQ(g.audio.history().size(), before + 1);
        EXPECT_EQ(g.audio.history().back().clip, c.played);
        EXPECT_FLOAT_EQ(g.audio.history().back().volume, c.volume);
    }
    // The borrowing button's own player was never touched.
    EXPECT_FALSE(source("Borrowed").isPlaying());
    EXPECT_FLOAT_EQ(source("Borrowed").volume(), 0.9f);
}

// Five clicks after the last interstitial make the count 5, past the advert threshold of 4.
TEST_F(SoundButtonTest, ClicksAddUpAcrossButtons) {
    for (const char* b : {"Plain", "Silent", "Borrowed", "Silent", "Plain"}) g.click(b);
    EXPECT_EQ(SoundManager::NrClick3, 5);
}

// The scene's own listeners run too (first), and Test numbers its presses.
TEST_F(SoundButtonTest, TestCountsItsPresses) {
    for (int i = 0; i < 3; ++i) g.click("Plain");
    EXPECT_EQ(g.log.count("Button was pressed:1"), 1u);
    EXPECT_EQ(g.log.count("Button was pressed:2"), 1u);
    EXPECT_EQ(g.log.count("Button was pressed:3"), 1u);
    EXPECT_EQ(SoundManager::NrClick3, 3);
}

// A button without the player it needs is a broken scene: logged, and the click not counted.
TEST_F(SoundButtonTest, MissingPlayerIsLogged) {
    g.addScene("Broken", R"({"objects": [{"name": "Lonely", "rect": {"size": [150, 150]},
        "components": [{"type": "Image"}, {"type": "Button"}, {"type": "SoundButton"}]}]})");
    g.load("Broken");
    g.frame();
    g.log.clear();
    g.click("Lonely");
    ASSERT_EQ(g.log.lines().size(), 1u);
    EXPECT_NE(g.log.lines()[0].find("missing object: "), std::string::npos);
    EXPECT_EQ(SoundManager::NrClick3, 0);
}

}  // namespace
