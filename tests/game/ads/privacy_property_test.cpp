// One property over many random runs of the game: a request made while the player is
// underage always carries the child-directed tag and "npa" = "1"; an adult's requests carry
// the tag false; every request is rated G; and nothing is requested while the age is not
// known. The runs mix first starts with answers (complete, incomplete, declined), restarts,
// reinstalls, consent changes through the settings overlay and directly, scene changes,
// adverts shown and closed by both interstitial components, and failing networks.
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "ads_fixture.h"
#include "rt/input.h"

namespace {

using adstest::AdsTest;
using game::AdMob;
using game::AdMob2;
using game::AgeData;
using game::SoundManager;

constexpr float kDt = 0.25f;

class PrivacyProperty : public AdsTest {
protected:
    PrivacyProperty() {
        // The menu with a legacy interstitial beside the gate.
        auto scene = nlohmann::json::parse(adstest::readFixture("AdsMenu"));
        scene["objects"].push_back({{"name", "Legacy"}, {"components", {{{"type", "AdMob2"}}}}});
        g.addScene("AdsMenuLegacy", scene.dump());
    }

    std::mt19937 rng;
    std::optional<bool> underage;  // what the player's answer makes them; unknown while asked
    bool inMenu = false;
    size_t checked = 0;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool coin(double p = 0.5) { return std::bernoulli_distribution(p)(rng); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) g.frame(kDt);
    }

    // A new run of the application in the menu; a first start is answered at random.
    void startApp() {
        restart(coin(0.25) ? rt::AdFill::Fail : rt::AdFill::Fill);
        if (!g.settings.hasKey("Age")) underage.reset();
        g.load("AdsMenuLegacy");
        inMenu = true;
        frames(1);
        if (AgeData::IsActive()) answer();
        else underage = g.settings.getInt("Age") < 13;
    }

    void answer() {
        frames(pick(0, 3));
        check();  // nothing goes out while the question is asked
        auto& year = g.obj("Canvas/AgeGate/AgePanel/Year").require<rt::Dropdown>();
        auto& month = g.obj("Canvas/AgeGate/AgePanel/Month").require<rt::Dropdown>();
        auto& day = g.obj("Canvas/AgeGate/AgePanel/Day").require<rt::Dropdown>();
        if (coin(0.3)) {  // an incomplete answer first, then back to the question
            year.setValue(coin() ? pick(1, 100) : 0);
            month.setValue(0);
            g.click("Canvas/AgeGate/AgePanel/Ok");
            g.click("Canvas/AgeGate/IncorrectPanel/Back");
            check();
        }
        if (coin(0.2)) {
            g.click("Canvas/AgeGate/AgePanel/Cancel");
            underage = true;
            return;
        }
        // Young players more often than not, to exercise the tag.
        int y = coin(0.6) ? pick(1, 16) : pick(1, 100);
        year.setValue(y);
        month.setValue(pick(1, 12));
        day.setValue(pick(1, day.optionCount() - 1));
        rt::DateTime today = rt::now();
        int age = AgeData::AgeOn(today.year - y + 1, month.value(), day.value(), today);
        g.click("Canvas/AgeGate/AgePanel/Ok");
        underage = age < 13;
        ASSERT_EQ(AgeData::Age(), age);
    }

    void changeConsentInOverlay() {
        g.click("Canvas/OpenSettings");
        frames(1);
        if (!g.world.findPath("Canvas/Settings") || !game::SettingsMenu::IsOpen()) return;
        g.click("Canvas/Settings/Main/PrivacySettings");
        if (!g.obj("Canvas/Settings/Privacy").active()) {
            // An underage player cannot reach the page; try the toggles anyway.
            g.obj("Canvas/Settings/Main").setActive(false);
            g.obj("Canvas/Settings/Privacy").setActive(true);
        }
        switch (pick(0, 2)) {
            case 0: g.click("Canvas/Settings/Privacy/YesConsent"); break;
            case 1: g.click("Canvas/Settings/Privacy/NoConsent"); break;
            default:
                g.click("Canvas/Settings/Privacy/WithdrawConsent");
                if (g.obj("Canvas/Settings/Withdraw").active()) g.click("Canvas/Settings/Withdraw/YesWithdrawConsent");
        }
        g.pressKey(rt::Key::Escape);
        frames(1);
    }

    void showAndMaybeClose(bool legacy) {
        if (legacy) AdMob2::showInterstitialAd();
        else if (AdMob::Instance()) AdMob::Interstitial().Show();
        frames(pick(1, 8));
        if (coin(0.8)) sdk->clickClose();
        if (coin(0.1)) sdk->clickAdvert();
        frames(pick(1, 4));
    }

    void step() {
        switch (pick(0, 10)) {
            case 0: startApp(); break;
            case 1:  // a fresh install
                g.settings.deleteAll();
                startApp();
                break;
            case 2:
                if (inMenu) changeConsentInOverlay();
                break;
            case 3: AdMob::SetAdConsent(coin()); break;
            case 4: frames(pick(1, 30)); break;
            case 5: showAndMaybeClose(false); break;
            case 6: showAndMaybeClose(true); break;
            case 7:  // a scene with the advert trigger
                SoundManager::NrClick3 = pick(0, 8);
                g.world.loadScene("AdsTrigger");
                inMenu = false;
                frames(2);
                break;
            case 8:  // a scene with the legacy interstitial
                g.world.loadScene("AdsLegacy");
                inMenu = false;
                frames(pick(2, 6));
                break;
            case 9:
                if (AdMob::Instance()) AdMob::Instance()->Initialize();
                break;
            default: sdk->setFill(coin(0.3) ? rt::AdFill::Fail : rt::AdFill::Fill); break;
        }
        check();
    }

    void check() {
        auto all = requests();
        for (; checked < all.size(); ++checked) {
            const auto& r = all[checked];
            SCOPED_TRACE("request " + std::to_string(checked) + " for " + r.adUnitId);
            ASSERT_TRUE(underage.has_value()) << "a request went out before the age was known";
            ASSERT_EQ(r.childDirected, std::optional<bool>(*underage));
            ASSERT_EQ(r.extra("max_ad_content_rating"), std::optional<std::string>("G"));
            if (*underage) {
                ASSERT_EQ(r.extra("npa"), std::optional<std::string>("1"));
            }
        }
    }
};

TEST_F(PrivacyProperty, EveryRequestWhileUnderageIsChildDirectedAndNotPersonalised) {
    size_t total = 0, underageRequests = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        rng.seed(seed);
        g.settings.deleteAll();
        underage.reset();
        startApp();
        check();
        for (int i = 0; i < 30 && !HasFatalFailure(); ++i) step();
        if (HasFatalFailure()) return;
        auto all = requests();
        for (size_t i = total; i < all.size(); ++i) underageRequests += all[i].childDirected.value_or(false);
        total = all.size();
    }
    // The runs really exercised both kinds of player.
    EXPECT_GT(underageRequests, 50u);
    EXPECT_GT(total - underageRequests, 50u);
}

}  // namespace
