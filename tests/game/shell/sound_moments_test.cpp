// The game's sounds at their moments, in the real game headless: each step of a walk through
// the scenes plays the sound that belongs to it, at the player's sound volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shell/sound_manager.h"
#include "rt/audio.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/script.h"
#include "rt/services.h"
#include "support/headless/headless_game.h"

namespace {

using game::SoundManager;

// Walks one running game through its scenes by script and compares what the audio history gains in
// each step with the sounds expected there. The steps share that game, so each starts in the scene
// and state the one before left behind, and their order matters. The click counter is compared
// around each step as well.
TEST(SoundMoments, EachMomentPlaysItsOwnSound) {
    struct Step {
        const char* what;
        const char* script;
        std::vector<std::string> sounds;  // each heard during the step
        bool counted;  // the step counts a click towards the next advert
    };
    const Step steps[] = {
        {"a menu button that leaves the scene", "click Canvas/Menu/Play", {"Sounds/Click", "Sounds/Whoosh"}, true},
        {"a tap on the locked box", "wait 2.5\nclick Canvas/Picture/BoxRight", {"Sounds/No"}, true},
        {"an open box", "click Canvas/Picture/BoxLeft", {"Sounds/Click", "Sounds/Whoosh"}, true},
        {"a wardrobe item", "wait 1.5\nclick Canvas/Wardrobe/PageHair/PanelCoafuri/Item2", {"Sounds/SoftClick"}, true},
        {"the carousel's arrow", "click Canvas/Wardrobe/ArrowRight", {"Sounds/PageTurn"}, true},
        {"the camera", "wait 1\nclick Canvas/Camera", {"Sounds/Shutter"}, true},
        {"a miss in the hunt", "scene Hunt1\nwait 2\ntap 960 400", {"Sounds/No"}, false},
        {"a found object", "click Canvas/Picture/Find1", {"Sounds/Found"}, true},
        {"the last object found",
         "click Canvas/Picture/Find2\nclick Canvas/Picture/Find3\nclick Canvas/Picture/Find4\n"
         "click Canvas/Picture/Find5\nclick Canvas/Picture/Find6\nwait 1",
         {"Sounds/Found", "Sounds/Fanfare"},
         true},
    };
    // Keeps the log of a whole game run out of the test's output; it is switched back on at the
    // end.
    rt::logging::setQuiet(true);
    // Adverts offline: none covers the scene.
    testsupport::HeadlessGame h("MainMenu", {1920, 1080}, [](rt::EngineOptions& o) { o.ads = "offline"; });
    rt::ScriptRunner runner(h.engine(), {}, "sounds");
    // The age gate is cancelled first, so that the walk's first click can reach the menu.
    for (const auto& c : rt::parseScript("frames 30\nclick Canvas/AgeGate/AgePanel/Box/Cancel\nwait 0.5", "start"))
        ASSERT_TRUE(runner.step(c)) << runner.failure();
    // Set after the start, because the manager reads the stored volumes then and would overwrite
    // it. A value other than the default 1 shows that the players really use it.
    SoundManager::SoundVolume = 0.6f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // The history keeps growing over the whole walk, so only entries from this index on belong
        // to the step.
        size_t before = rt::audio().history().size();
        int clicks = SoundManager::NrClick3;
        // A failed command ends the test at once, as the later steps could not start from the
        // right scene.
        for (const auto& c : rt::parseScript(s.script, s.what)) ASSERT_TRUE(runner.step(c)) << runner.failure();
        std::vector<std::string> heard;
        for (size_t i = before; i < rt::audio().history().size(); ++i) {
            const auto& p = rt::audio().history()[i];
            heard.push_back(p.clip);
            EXPECT_FLOAT_EQ(p.volume, 0.6f) << p.clip;
        }
        // Extra sounds, repeats and the order are accepted; only a missing sound fails. The last
        // step, for example, may play "Sounds/Found" several times before the fanfare.
        for (const std::string& want : s.sounds)
            EXPECT_NE(std::find(heard.begin(), heard.end(), want), heard.end())
                << want << " not heard; heard: " << ::testing::PrintToString(heard);
        // A step may hold several clicks, five in the last one, so a counted step only has to
        // raise the counter. A miss must leave it exactly as it was.
        if (s.counted) EXPECT_GT(SoundManager::NrClick3, clicks);
        else EXPECT_EQ(SoundManager::NrClick3, clicks);
    }
    rt::logging::setQuiet(false);
}

}  // namespace
