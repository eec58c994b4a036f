#pragma once
// The real game on the real engine, headless, for the reliability tests: the built assets
// (or a copy of them with parts taken away), a fresh data and gallery folder, and play-script
// commands to drive it.
//
//   RealGame g;
//   g.storeAge(20);                       // no age question
//   g.start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
//   g.play("click Canvas/Menu/Play\nwait 1.5");
//   EXPECT_EQ(g.scene(), "LevelMap");
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob2.h"
#include "game/outfit/character_colours.h"
#include "game/photo/screen_shot.h"
#include "game/studio/studio.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/script.h"
#include "rt/settings.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace reliability {

namespace fs = std::filesystem;

// Class-wide state as a new process has it, the parts the registry does not reset included.
inline void resetProcessState() {
    rt::Registry::instance().resetClassFields();
    game::ScreenShot::forgetActivity();
    game::AdInterstitial::OnInterstitialClose = nullptr;
    game::AdMob2::interstitial.reset();
    game::AdMob2::closeRequestPending = false;
    rt::forgetStoredFiles();
    game::Studio::ResetStudio();
    game::CharacterColours::forget();
}

class RealGame : public ::testing::Test {
protected:
    fs::path work, data, gallery, assets = testsupport::builtAssets();
    std::unique_ptr<rt::Engine> engine;
    std::unique_ptr<rt::ScriptRunner> runner;
    std::unique_ptr<rt::LogCapture> log;

    void SetUp() override {
        testsupport::registerGame();
        rt::logging::setQuiet(true);
        static std::atomic<int> counter{0};
        work = fs::temp_directory_path() /
               ("dressup-reliability-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(work);
        data = work / "data";
        gallery = work / "gallery";
        fs::create_directories(data);
        fs::create_directories(gallery);
    }
    void TearDown() override {
        stop();
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    // The built assets without the listed files or folders (paths relative to the assets).
    void assetsWithout(const std::vector<std::string>& missing) {
        fs::path copy = work / "assets";
        fs::copy(assets, copy, fs::copy_options::recursive);
        for (auto& m : missing) ASSERT_TRUE(fs::remove_all(copy / m) > 0) << "no " << m << " in the assets";
        assets = copy;
    }

    void storeAge(int age) { std::ofstream(data / "settings.txt") << "Age = int:" << age << "\n"; }

    // Starts the game (a new process, as far as class-wide state goes) in its first scene.
    void start(const std::function<void(rt::EngineOptions&)>& adjust = {}) {
        stop();
        resetProcessState();
        rt::EngineOptions o = testsupport::headlessOptions(work, "MainMenu", {480, 270});  // data/ and gallery/
        o.assetsDir = assets;
        o.seed = 7;
        o.online = true;  // online, whatever this machine's interfaces say
        if (adjust) adjust(o);
        log = std::make_unique<rt::LogCapture>();
        engine = testsupport::makeHeadlessEngine(o);
        engine->startUp();
        runner = std::make_unique<rt::ScriptRunner>(*engine, std::vector<rt::ScriptCommand>{}, "test");
    }

    // Quits the way the application quits (saving the settings) and drops the engine.
    void stop() {
        if (engine) engine->requestQuit();
        runner.reset();
        engine.reset();
        resetProcessState();
    }

    // Play-script commands, one a line; a failing one fails the test.
    void play(const std::string& script) {
        for (auto& c : rt::parseScript(script, "test"))
            if (!runner->step(c)) {
                ADD_FAILURE() << runner->failure();
                return;
            }
    }

    std::string scene() const { return engine->world().sceneName(); }
    size_t count(const std::string& line) const { return log->count(line); }
    // Lines that start with `prefix`.
    size_t countStarting(const std::string& prefix) const {
        size_t n = 0;
        for (auto& l : log->lines()) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    std::string logText() const {
        std::string s;
        for (auto& l : log->lines()) s += l + "\n";
        return s;
    }
    std::string classField(const std::string& dotted) const {
        std::string v;
        rt::Registry::instance().readClassField(dotted, v);
        return v;
    }
    std::vector<fs::path> galleryFiles() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(gallery, ec)) out.push_back(e.path());
        return out;
    }
};

}  // namespace reliability
