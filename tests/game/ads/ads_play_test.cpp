// The transition advert trigger and the older self-contained interstitial.
#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using game::AdMob2;
using game::SoundManager;

// Drives the click-counted advert trigger and the self-contained AdMob2, both entered from the
// menu scene so that a live manager and a known age exist. The trigger reads the class-wide
// SoundManager::NrClick3 and asks the manager's controller to show its advert. AdMob2 keeps its
// advert and a pending flag in static fields: an SDK event arriving in the pump sets the flag, and
// a frame handler later turns it into a request. The pump runs at the start of a frame, so an
// event and the request it causes can fall in the same frame.
class AdsPlayTest : public AdsTest {
protected:
    // The menu with an adult's stored age, optionally with the advert loaded, then the
    // trigger's scene with NrClick3 at `clicks`.
    void enterTrigger(int clicks, bool loaded) {
        startWithStoredAge(30);
        if (loaded) loadAdvert();
        SoundManager::NrClick3 = clicks;
        // Drops the lines of the menu's run, so that the checks on the log see only what the
        // trigger caused.
        g.log.clear();
        g.world.loadScene("AdsTrigger");
        g.frame();  // the load happens at the frame's end
        g.frame();  // the trigger's start
    }
};

struct TriggerCase {
    const char* name;
    int clicks;
    bool loaded;
    bool shows;
    const char* line;  // nullptr: none of the controller's lines
    int clicksAfter;
};

class TriggerTable : public AdsPlayTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTable, ATriggerShowsTheAdvertFromFiveClicksOn) {
    const TriggerCase& c = GetParam();
    enterTrigger(c.clicks, c.loaded);
    EXPECT_EQ(sdk->showingAd() != nullptr, c.shows);
    EXPECT_EQ(SoundManager::NrClick3, c.clicksAfter);
    // Both lines are looked for, and only the one named by the case may be present. The null test
    // comes first because a std::string must not be built from a null pointer.
    for (const char* l : {"Showing interstitial ad", "No interstitial ad to show"})
        EXPECT_EQ(g.log.contains(l), c.line && std::string(c.line) == l) << l;
}

// Five is the lowest count that shows an advert. A shown advert sets the count to 0, not down by
// five: nine also becomes 0. When no advert is loaded the count stays at five, so the next trigger
// is still due.
INSTANTIATE_TEST_SUITE_P(
    AdsPlay, TriggerTable,
    ::testing::Values(TriggerCase{"FourClicksLoaded", 4, true, false, nullptr, 4},
                      TriggerCase{"FiveClicksLoaded", 5, true, true, "Showing interstitial ad", 0},
                      TriggerCase{"FiveClicksNotLoaded", 5, false, false, "No interstitial ad to show", 5},
                      TriggerCase{"NineClicksLoaded", 9, true, true, "Showing interstitial ad", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Code waiting for the close callback must go on even when there is no advert to close. With
// adverts off the callback runs once without anything being shown, and the count is left at five.
TEST_F(AdsPlayTest, WithAdvertsOffTheTriggerOnlyRunsTheCloseCallback) {
    g.settings.setInt("AdsOn", 0);
    int closes = 0;
    startWithStoredAge(30);
    game::AdInterstitial::OnInterstitialClose = [&] { ++closes; };
    SoundManager::NrClick3 = 5;
    g.world.loadScene("AdsTrigger");
    // The scene is loaded at the end of the first frame and the trigger starts in the second.
    g.frames(2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(sdk->showingAd(), nullptr);
    EXPECT_EQ(SoundManager::NrClick3, 5);
}

// The trigger's scene is loaded alone, so no manager ever existed in this run. The error is caught
// inside the frame and logged, and the count is not reset.
TEST_F(AdsPlayTest, ATriggerWithoutALiveManagerRaisesANullReference) {
    SoundManager::NrClick3 = 5;
    g.load("AdsTrigger");
    g.frame();
    EXPECT_TRUE(g.log.contains("missing object: No AdMob manager is live."));
    EXPECT_EQ(SoundManager::NrClick3, 5);
}

class AdMob2Test : public AdsTest {
protected:
    void enterLegacy() {
        g.world.loadScene("AdsLegacy");
        g.frame();
        g.frame();  // start marks the request, the first frame handler makes it
    }
};

TEST_F(AdMob2Test, ItRequestsTheRealUnitWithThePrivacySettingsAndChainsAfterEachClose) {
    startWithStoredAge(30);
    // The manager's controller has already made its own request by now, so the tests count from
    // here.
    auto before = requests().size();
    enterLegacy();
    ASSERT_EQ(requests().size(), before + 1);
    auto first = requests().back();
    // AdMob2 uses the real unit although the manager's testAds is on, which also makes its
    // requests distinguishable from the controller's.
    EXPECT_EQ(first.adUnitId, game::config::kInterstitialAdUnitId);
    // The tag is present with the value false, which differs from a request that leaves it out.
    EXPECT_EQ(first.childDirected, std::optional<bool>(false));
    EXPECT_EQ(first.extra("max_ad_content_rating"), std::optional<std::string>("G"));
    EXPECT_FALSE(first.extra("npa").has_value());

    ASSERT_GT(framesUntil("HandleAdLoaded event received"), 0);
    auto shown = AdMob2::interstitial;
    AdMob2::showInterstitialAd();
    g.frame();
    EXPECT_TRUE(g.log.contains("HandleAdOpened event received"));
    g.frames(24);
    ASSERT_TRUE(sdk->clickClose());
    // The line of the first load has to go, or the last framesUntil would find it at once instead
    // of waiting for the second advert.
    g.log.clear();
    g.frame();
    EXPECT_TRUE(g.log.contains("HandleAdClosed event received"));
    // One frame was enough: the pump delivered the closed event, and the frame handler then made
    // the request.
    EXPECT_EQ(requests().size(), before + 2);
    EXPECT_NE(AdMob2::interstitial, shown);
    EXPECT_GT(framesUntil("HandleAdLoaded event received"), 0);
}

TEST_F(AdMob2Test, AClickOnItsAdvertOpensTheMoreGamesAddressAndReportsLeavingTheApp) {
    startWithStoredAge(30);
    enterLegacy();
    ASSERT_GT(framesUntil("HandleAdLoaded event received"), 0);
    AdMob2::showInterstitialAd();
    g.frame();
    g.click("Interstitial");
    g.frame();
    EXPECT_TRUE(g.log.contains("HandleAdLeftApplication event received"));
    ASSERT_FALSE(g.app.openedUrls().empty());
    EXPECT_EQ(g.app.openedUrls().back(), "https://example.test/more");
}

// Age 11 is under 13, so consent resolves to false and npa is sent along with the child tag.
TEST_F(AdMob2Test, AnUnderagePlayersRequestsCarryTheTagAndNpa) {
    startWithStoredAge(11);
    enterLegacy();
    auto r = requests().back();
    EXPECT_EQ(r.adUnitId, game::config::kInterstitialAdUnitId);
    EXPECT_EQ(r.childDirected, std::optional<bool>(true));
    EXPECT_EQ(r.extra("max_ad_content_rating"), std::optional<std::string>("G"));
    EXPECT_EQ(r.extra("npa"), std::optional<std::string>("1"));
}

TEST_F(AdMob2Test, AFailedLoadIsLoggedOnceAndEndsTheChain) {
    // Replaces the fixture's SDK before the scene starts, so that the manager and AdMob2 both meet
    // failing loads.
    installSdk(rt::AdFill::Fail);
    startWithStoredAge(30);
    auto before = requests().size();
    enterLegacy();
    ASSERT_GT(framesUntil("HandleFailedToReceiveAd event received with message: No fill"), 0);
    // Long enough for the controller to retry several times, while the count of AdMob2's own
    // failure line must stay at one.
    g.frames(24 * 10);
    EXPECT_EQ(g.log.count("HandleFailedToReceiveAd event received with message: No fill"), 1u);
    // Only the controller's own retries follow, never another of the real unit's.
    size_t legacy = 0;
    auto all = requests();
    // Requests are told apart by their unit: the controller asks for the test unit here, so only
    // AdMob2's are added up.
    for (size_t i = before; i < all.size(); ++i) legacy += all[i].adUnitId == game::config::kInterstitialAdUnitId;
    EXPECT_EQ(legacy, 1u);
}

// The request has only just been made and a load takes half a second, so the advert exists but is
// not ready. Showing it is then a silent no-op.
TEST_F(AdMob2Test, ShowBeforeAnyAdvertHasLoadedDoesNothing) {
    startWithStoredAge(30);
    enterLegacy();
    g.log.clear();
    AdMob2::showInterstitialAd();
    g.frame();
    EXPECT_EQ(sdk->showingAd(), nullptr);
    EXPECT_FALSE(g.log.contains("HandleAdOpened event received"));
}

TEST_F(AdMob2Test, TheClosedEventOnlyMarksTheRequestWhichTheMainThreadMakes) {
    startWithStoredAge(30);
    enterLegacy();
    ASSERT_GT(framesUntil("HandleAdLoaded event received"), 0);
    AdMob2::showInterstitialAd();
    // One frame to open the advert and 24 more with it on screen before it is closed.
    g.frames(25);
    auto before = requests().size();
    ASSERT_TRUE(sdk->clickClose());
    // The event is due at the next pump; deliver it by hand, outside any frame.
    sdk->pump();
    EXPECT_TRUE(g.log.contains("HandleAdClosed event received"));
    // The event handler runs on the SDK's thread, so it may only set the flag. The request count
    // has to stay unchanged until a frame runs on the main thread.
    EXPECT_TRUE(AdMob2::closeRequestPending);
    EXPECT_EQ(requests().size(), before);
    g.frame();
    EXPECT_FALSE(AdMob2::closeRequestPending);
    EXPECT_EQ(requests().size(), before + 1);
}

// The pending request waits while AgeData::IsActive() is true. If it went out earlier, it would
// carry the defaults of a fresh process, which count the player as an adult.
TEST_F(AdMob2Test, NoRequestGoesOutWhileTheAgeQuestionIsAsked) {
    // An AdMob2 beside the gate on a first start: the age is not known yet.
    g.load("AdsMenu");
    g.world.createObject("Legacy").add<AdMob2>();
    g.frames(3);
    ASSERT_TRUE(game::AgeData::IsActive());
    EXPECT_TRUE(requests().empty());
    // Cancel records age 0, which makes the player underage and releases both the manager and the
    // waiting AdMob2.
    g.obj("Canvas/AgeGate").require<game::AgeData>().OnPressCancel();
    g.frame();
    g.frame();
    // The manager's first request and the legacy one, both child-directed.
    auto all = requests();
    ASSERT_EQ(all.size(), 2u);
    for (auto& r : all) {
        EXPECT_EQ(r.childDirected, std::optional<bool>(true)) << r.adUnitId;
        EXPECT_EQ(r.extra("npa"), std::optional<std::string>("1")) << r.adUnitId;
    }
}

}  // namespace
