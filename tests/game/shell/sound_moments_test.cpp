// The game's sounds at their moments, in the real game headless: each step of a walk through
// the scenes plays the sound that belongs to it, at the player's sound volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/ads/ad_interstitial.h"
#include "game/shell/sound_manager.h"
#include "rt/audio.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/script.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "support/headless/headless_game.h"

namespace {

using game::SoundManager;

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
        {"a wardrobe item", "wait 1.5\nclick Canvas/Wardrobe/PageHair/PanelCoafuri/Item2", {"Sounds/Swish"}, true},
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
    rt::logging::setQuiet(true);
    // Adverts offline: none covers the scene.
    testsupport::HeadlessGame h("MainMenu", {1920, 1080}, [](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    rt::ScriptRunner runner(h.engine(), {}, "sounds");
    for (const auto& c : rt::parseScript("frames 30\nclick Canvas/AgeGate/AgePanel/Box/Cancel\nwait 0.5", "start"))
        ASSERT_TRUE(runner.step(c)) << runner.failure();
    SoundManager::SoundVolume = 0.6f;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        size_t before = rt::audio().history().size();
        int clicks = SoundManager::NrClick3;
        for (const auto& c : rt::parseScript(s.script, s.what)) ASSERT_TRUE(runner.step(c)) << runner.failure();
        std::vector<std::string> heard;
        for (size_t i = before; i < rt::audio().history().size(); ++i) {
            const auto& p = rt::audio().history()[i];
            heard.push_back(p.clip);
            EXPECT_FLOAT_EQ(p.volume, 0.6f) << p.clip;
        }
        for (const std::string& want : s.sounds)
            EXPECT_NE(std::find(heard.begin(), heard.end(), want), heard.end())
                << want << " not heard; heard: " << ::testing::PrintToString(heard);
        if (s.counted) EXPECT_GT(SoundManager::NrClick3, clicks);
        else EXPECT_EQ(SoundManager::NrClick3, clicks);
    }
    rt::logging::setQuiet(false);
}

}  // namespace

namespace {

// Each kind of action in the dress-up has a sound of its own, and no two kinds share one.
TEST(SoundMoments, EachKindOfActionSoundsApart) {
    struct Step {
        const char* what;
        const char* script;
        const char* sound;  // the effect the step ends with
        const char* asked = nullptr;  // a button's click before it (a question asked first)
    };
    const Step steps[] = {
        {"a hairstyle", "click Canvas/Wardrobe/PageHair/PanelCoafuri/Item2", "Sounds/Swish"},
        {"makeup", "click Canvas/Wardrobe/ArrowRight\nwait 1\nclick Canvas/Wardrobe/PageMakeup/PanelMakeup/Item1",
         "Sounds/Brush"},
        {"a garment", "click Canvas/Wardrobe/ArrowRight\nwait 1\nclick Canvas/Wardrobe/PageSkirts/PanelFuste/Item1",
         "Sounds/Rustle"},
        {"jewellery",
         "click Canvas/Wardrobe/ArrowLeft\nwait 1\nclick Canvas/Wardrobe/ArrowLeft\nwait 1\n"
         "click Canvas/Wardrobe/ArrowLeft\nwait 1\nclick Canvas/Wardrobe/PageAccessories/PanelAccesorii/Necklace1",
         "Sounds/Clink"},
        {"undo", "click Canvas/QuickTools/Undo", "Sounds/Undo"},
        {"redo", "click Canvas/QuickTools/Redo", "Sounds/Redo"},
        {"the closet", "click Canvas/QuickTools/Closet\nwait 0.5", "Sounds/Closet"},
        {"a look saved", "click Canvas/Closet/Look1", "Sounds/Chime"},
        {"a saved look put on", "click Canvas/Closet/Look1", "Sounds/Rustle"},
        {"a look deleted", "click Canvas/Closet/Bin\nclick Canvas/Closet/Look1\nclick Canvas/ClosetConfirm/Box/Yes", "Sounds/Pop",
         "Sounds/Click"},
        {"the back key", "key escape\nframes 2", "Sounds/Back"},
    };
    rt::logging::setQuiet(true);
    testsupport::HeadlessGame h("MainMenu", {1920, 1080}, [](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    rt::ScriptRunner runner(h.engine(), {}, "kinds");
    for (const auto& c : rt::parseScript("frames 30\nclick Canvas/AgeGate/AgePanel/Box/Cancel\nwait 0.5\n"
                                         "scene DressUp1\nwait 2",
                                         "start"))
        ASSERT_TRUE(runner.step(c)) << runner.failure();
    std::map<std::string, std::string> kindOf;  // sound -> the first kind heard with it
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        size_t before = rt::audio().history().size();
        for (const auto& c : rt::parseScript(s.script, s.what))
            ASSERT_TRUE(runner.step(c)) << c.line << ": " << runner.failure();
        std::vector<std::string> heard;
        for (size_t i = before; i < rt::audio().history().size(); ++i) heard.push_back(rt::audio().history()[i].clip);
        // Turning pages on the way is the carousel's own sound; the rest is the step's.
        std::erase(heard, std::string("Sounds/PageTurn"));
        std::vector<std::string> want{s.sound};
        if (s.asked) want.insert(want.begin(), s.asked);
        EXPECT_EQ(heard, want);
        kindOf.emplace(s.sound, s.what);
    }
    // Ten kinds, nine sounds: only putting a saved look on shares the garments' rustle.
    EXPECT_EQ(kindOf.size(), std::size(steps) - 1);
    rt::logging::setQuiet(false);
}

}  // namespace

namespace {

// Under an advert the music and the game's sounds wait, and go on where they were after it,
// with a sound that says the game is back.
TEST(SoundMoments, AnAdvertHoldsTheMusicAndTheSoundsUntilItCloses) {
    rt::logging::setQuiet(true);
    testsupport::HeadlessGame h("MainMenu", {1920, 1080}, [](rt::EngineOptions& o) { o.ads = rt::AdsMode::Fill; });
    rt::ScriptRunner runner(h.engine(), {}, "advert");
    auto run = [&](const char* script) {
        for (const auto& c : rt::parseScript(script, "advert")) ASSERT_TRUE(runner.step(c)) << runner.failure();
    };
    run("frames 30\nclick Canvas/AgeGate/AgePanel/Box/Cancel\nwait 2");
    auto* controller = h.engine().world().firstOfType<game::AdInterstitial>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->CurrentAd() && controller->CurrentAd()->isLoaded());
    ASSERT_TRUE(SoundManager::musicSource && SoundManager::musicSource->isPlaying());
    EXPECT_FALSE(rt::audio().paused());

    controller->Show();
    EXPECT_TRUE(rt::audio().paused());
    run("wait 1.5");
    EXPECT_TRUE(rt::audio().paused()) << "the music went on under the advert";
    EXPECT_TRUE(SoundManager::musicSource->isPlaying()) << "held, not stopped";
    size_t before = rt::audio().history().size();
    run("click Interstitial/Close\nframes 3");
    EXPECT_FALSE(rt::audio().paused());
    EXPECT_TRUE(SoundManager::musicSource->isPlaying());
    std::vector<std::string> heard;
    for (size_t i = before; i < rt::audio().history().size(); ++i) heard.push_back(rt::audio().history()[i].clip);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Sounds/AdClosed"), heard.end()) << ::testing::PrintToString(heard);
    rt::logging::setQuiet(false);
}

}  // namespace
