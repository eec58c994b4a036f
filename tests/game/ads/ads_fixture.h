#pragma once
// A test world with the desktop ad network installed in its frame-exact mode: events are
// delivered on the SDK's thread during the pump at the start of each frame, a load takes
// exactly `loadDelay` seconds, and every request is recorded.
//
// Fixture scenes (tests/game/ads/scenes):
//   AdsMenu     the game manager, the ads manager with its controller (survives loads), the
//               settings overlay ("Canvas/Settings", closed) and the age gate ("Canvas/AgeGate")
//   AdsTrigger  one AdsPlay
//   AdsLegacy   one AdMob2
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob.h"
#include "game/ads/ad_mob2.h"
#include "game/ads/age_data.h"
#include "game/ads/settings_menu.h"
#include "game/shell/sound_manager.h"
#include "rt/controls.h"
#include "rt/desktop_ads.h"
#include "rt/platform_services.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace adstest {

inline std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(DRESSUP_SOURCE_DIR) + "/tests/game/ads/scenes/" + name + ".json");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Everything one run of the application holds, apart from the stored settings.
inline void resetProcessState() {
    rt::Registry::instance().resetClassFields();
    game::AdInterstitial::OnInterstitialClose = nullptr;
    game::AdMob2::interstitial.reset();
    game::AdMob2::closeRequestPending = false;
}

class AdsTest : public ::testing::Test {
protected:
    static constexpr double kLoadDelay = 0.5;

    AdsTest() {
        rt::setFixedToday(2026, 12, 23);
        g.app.setReachabilityOverride(rt::Reachability::LocalNetwork);
        for (const char* name : {"AdsMenu", "AdsTrigger", "AdsLegacy"}) g.addScene(name, readFixture(name));
        resetProcessState();
        installSdk();
        g.frameStart.push_back([this] {
            if (sdk) sdk->pump();
        });
    }
    ~AdsTest() override {
        sdk.reset();
        rt::platformServices().ads = nullptr;
        resetProcessState();
        rt::setFixedToday(0, 0, 0);
    }

    void installSdk(rt::AdFill fill = rt::AdFill::Fill) {
        if (sdk) keepRecords();
        sdk.reset();
        rt::AdSdkConfig c;
        c.fill = fill;
        c.clock = rt::AdClock::Frames;
        c.seed = 7;
        c.loadDelay = kLoadDelay;
        c.moreGamesUrl = "https://example.test/more";
        c.app = &g.app;
        c.world = &g.world;
        c.resources = &g.resources;
        sdk = std::make_unique<rt::DesktopAdSdk>(c);
        rt::platformServices().ads = sdk.get();
    }

    // A new run of the application: quit (the runtime's quit calls), everything destroyed,
    // class-wide state back to its start, a new SDK; the stored settings stay.
    void restart(rt::AdFill fill = rt::AdFill::Fill) {
        g.world.quit();
        g.world.clear();
        resetProcessState();
        installSdk(fill);
    }

    // Every request since the fixture began, across restarts.
    std::vector<rt::AdRequestRecord> requests() const {
        auto all = earlier_;
        auto now = sdk->requests();
        all.insert(all.end(), now.begin(), now.end());
        return all;
    }

    // The menu scene with the age already stored: the gate reads it and initialises the
    // manager in the first frame.
    void startWithStoredAge(int age) {
        g.settings.setInt("Age", age);
        g.load("AdsMenu");
        g.frame();
    }

    // Frames until the log holds `line` (at most `limit` frames); the number of frames run.
    int framesUntil(const std::string& line, int limit = 200, float dt = 1.0f / 24.0f) {
        for (int i = 1; i <= limit; ++i) {
            g.frame(dt);
            if (g.log.contains(line)) return i;
        }
        return -1;
    }

    // The frames until the current advert has loaded.
    void loadAdvert() { ASSERT_GT(framesUntil("Loaded interstitial ad"), 0) << "the advert never loaded"; }

    game::AdInterstitial& controller() { return g.obj("Ads/Interstitial").require<game::AdInterstitial>(); }

    // The index of the first log line equal to `line` at or after `from`, or -1.
    int indexOf(const std::string& line, int from = 0) const {
        auto lines = g.log.lines();
        for (int i = from; i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)] == line) return i;
        return -1;
    }

    testsupport::TestGame g;
    std::unique_ptr<rt::DesktopAdSdk> sdk;

private:
    void keepRecords() {
        auto r = sdk->requests();
        earlier_.insert(earlier_.end(), r.begin(), r.end());
    }
    std::vector<rt::AdRequestRecord> earlier_;
};

}  // namespace adstest
