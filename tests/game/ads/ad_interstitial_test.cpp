// The interstitial controller: requests and their privacy settings, the time-out after a
// failed load, showing, the after-close routine and the one-shot close callback.
#include <thread>

#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using game::AdInterstitial;
using game::AdMob;
using game::SoundManager;

class AdInterstitialTest : public AdsTest {
protected:
    int callbacks = 0;
    // The callback is cleared once it has run, so a test that expects a second close must call
    // this again.
    void countCloses() {
        AdInterstitial::OnInterstitialClose = [this] {
            ++callbacks;
            rt::logLine("close callback");
        };
    }
};

TEST_F(AdInterstitialTest, AnAdultsRequestIsRatedGAndPersonalised) {
    startWithStoredAge(30);
    ASSERT_EQ(requests().size(), 1u);
    const auto r = requests()[0];
    EXPECT_EQ(r.childDirected, std::optional<bool>(false));
    EXPECT_EQ(r.extra("max_ad_content_rating"), std::optional<std::string>("G"));
    EXPECT_FALSE(r.extra("npa").has_value());
    // Comparing the whole list also catches an extra key that the single lookups would miss.
    std::vector<std::pair<std::string, std::string>> extras = {{"max_ad_content_rating", "G"}};
    EXPECT_EQ(r.extras, extras);
}

TEST_F(AdInterstitialTest, AnUnderagePlayersRequestIsChildDirectedAndNotPersonalised) {
    startWithStoredAge(9);
    ASSERT_EQ(requests().size(), 1u);
    const auto r = requests()[0];
    EXPECT_EQ(r.childDirected, std::optional<bool>(true));
    // The comparison covers order as well: the rating comes first, then npa.
    std::vector<std::pair<std::string, std::string>> extras = {{"max_ad_content_rating", "G"}, {"npa", "1"}};
    EXPECT_EQ(r.extras, extras);
}

TEST_F(AdInterstitialTest, TheRealUnitIsRequestedWhenTestAdsIsOff) {
    g.load("AdsMenu");
    // The flag has to change after the scene is loaded and before the first frame, which sends the
    // request; hence the start by hand.
    g.obj("Ads").require<AdMob>().testAds = false;
    g.settings.setInt("Age", 30);
    g.frame();
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].adUnitId, game::config::kInterstitialAdUnitId);
}

TEST_F(AdInterstitialTest, AWithdrawalAppliesFromTheNextRequestAndKeepsTheLoadedAdvert) {
    startWithStoredAge(30);
    loadAdvert();
    auto loaded = controller().CurrentAd();
    // Withdrawing consent neither drops the loaded advert nor sends a request by itself; only the
    // explicit Request() below carries the new setting.
    AdMob::SetAdConsent(false);
    EXPECT_TRUE(loaded->isLoaded());
    EXPECT_EQ(requests().size(), 1u);
    controller().Request();
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_FALSE(requests()[0].extra("npa").has_value());
    EXPECT_EQ(requests()[1].extra("npa"), std::optional<std::string>("1"));
}

// With a step of a quarter second the pause of 6 s is exactly 24 frames and a load 2.
TEST_F(AdInterstitialTest, AFailedLoadTimesOutForSixSecondsAndDropsRequestsMeanwhile) {
    // A quarter is exact in binary, so 24 steps add up to exactly 6 with no rounding to shift the
    // frame.
    constexpr float dt = 0.25f;
    installSdk(rt::AdFill::Fail);
    g.settings.setInt("Age", 30);
    g.load("AdsMenu");
    g.frame(dt);
    ASSERT_EQ(requests().size(), 1u);

    // Only 0.25 s have passed since the request, one frame short of the failure.
    g.frame(dt);
    EXPECT_FALSE(g.log.contains("Failed to load interstitial ad (No fill)"));
    g.log.clear();
    g.frame(dt);  // 0.5 s after the request: the failure, and in this frame's handler the time-out
    ASSERT_EQ(g.log.lines(),
              (std::vector<std::string>{"Failed to load interstitial ad (No fill)", "Timing out interstitial ad..."}));
    EXPECT_TRUE(controller().OnTimeout());

    // During the pause a request does nothing at all, not even a line.
    g.log.clear();
    controller().Request();
    // Initialize() is a second way to a request. The count of two initializations below shows that
    // it did run and that only its request was dropped.
    AdMob::Instance()->Initialize();
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_FALSE(g.log.contains("Requesting interstitial ad..."));
    EXPECT_EQ(sdk->initializations().size(), 2u);

    // Starting at 1 gives 23 frames, or 5.75 s, so the pause must still be on.
    for (int i = 1; i < 24; ++i) g.frame(dt);
    EXPECT_FALSE(g.log.contains("Finish timeout for interstitial ad"));
    g.frame(dt);  // 6 s after the time-out began
    int finish = indexOf("Finish timeout for interstitial ad");
    ASSERT_GE(finish, 0);
    // The new request follows directly on the end of the pause, in the same frame and with no line
    // between.
    EXPECT_EQ(indexOf("Requesting interstitial ad...", finish), finish + 1);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_FALSE(controller().OnTimeout());

    // And again, as long as loads fail.
    g.log.clear();
    // Two frames bring the second request to its failure; 24 more end the new pause and send the
    // third.
    g.frames(2, dt);
    EXPECT_TRUE(g.log.contains("Timing out interstitial ad..."));
    g.frames(24, dt);
    EXPECT_EQ(requests().size(), 3u);
}

TEST_F(AdInterstitialTest, AnAdvertLoadedAfterAFailureIsShown) {
    installSdk(rt::AdFill::Fail);
    startWithStoredAge(30);
    ASSERT_GT(framesUntil("Timing out interstitial ad..."), 0);
    // The fill changes during the pause, so it is the automatic retry that succeeds, with no call
    // to Request() here.
    sdk->setFill(rt::AdFill::Fill);
    // The limit of 192 frames has to cover the rest of the pause as well as the load after it.
    ASSERT_GT(framesUntil("Loaded interstitial ad", 24 * 8), 0);
    EXPECT_TRUE(controller().CurrentAd()->isLoaded());
}

TEST_F(AdInterstitialTest, ClosingTheAdvertRequestsTheNextTwoFramesLaterThenRunsTheCallback) {
    startWithStoredAge(30);
    loadAdvert();
    countCloses();
    // Any value other than 0 would do; it makes the reset by Show() visible.
    SoundManager::NrClick3 = 7;
    controller().Show();
    EXPECT_EQ(SoundManager::NrClick3, 0);
    EXPECT_TRUE(g.log.contains("Showing interstitial ad"));
    // With an advert on screen the callback waits for the close.
    EXPECT_EQ(callbacks, 0);
    ASSERT_NE(sdk->showingAd(), nullptr);

    // The advert covers the game; its close control appears after a second.
    g.frame();
    EXPECT_TRUE(g.obj("Interstitial").activeInTree());
    EXPECT_FALSE(g.obj("Interstitial/Close").active());
    g.frames(24);
    ASSERT_TRUE(g.obj("Interstitial/Close").activeInTree());
    g.click("Interstitial/Close");  // the player's click; the closed event comes with the next frame
    EXPECT_EQ(callbacks, 0);

    g.log.clear();
    // Counted before the close, so the checks below see only the request that the after-close
    // routine makes.
    auto before = requests().size();
    g.frame();  // frame N: the event on the SDK's thread, then the after-close routine starts
    EXPECT_EQ(g.log.lines(), (std::vector<std::string>{"Closed interstitial ad", "Ad closed"}));
    g.frame();  // N + 1
    EXPECT_EQ(requests().size(), before);
    EXPECT_EQ(callbacks, 0);
    g.frame();  // N + 2: the next request, then the callback
    // The log was not cleared since frame N, so this fixes the whole order, with the request ahead
    // of the callback.
    EXPECT_EQ(g.log.lines(), (std::vector<std::string>{"Closed interstitial ad", "Ad closed",
                                                       "Requesting interstitial ad...", "close callback"}));
    EXPECT_EQ(requests().size(), before + 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(AdInterstitial::OnInterstitialClose, nullptr);

    // The next Show without a new callback runs nothing.
    g.frame();
    controller().Show();
    EXPECT_EQ(callbacks, 1);
}

// One row of the table: the state before Show() and what it must leave behind. The click counter
// starts at 6, so 6 means untouched and 0 means reset.
struct ShowCase {
    const char* name;
    bool advertsOn;
    bool loaded;
    const char* line;  // nullptr: no line at all
    int nrClick3After;
    int callbacksAtOnce;
};

class ShowTable : public AdInterstitialTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowTable, ShowShowsOnlyALoadedAdvertAndOtherwiseRunsTheCallbackAtOnce) {
    const ShowCase& c = GetParam();
    // Stored before the start so that the adverts are already off when the controller comes up.
    if (!c.advertsOn) g.settings.setInt("AdsOn", 0);
    startWithStoredAge(30);
    if (c.loaded) loadAdvert();
    countCloses();
    SoundManager::NrClick3 = 6;
    // Drops the lines from start and loading, so that the exact comparison covers Show() alone.
    g.log.clear();
    controller().Show();
    std::vector<std::string> expected;
    if (c.line) expected.push_back(c.line);
    // Expected after the status line, which fixes the order of the two when no advert is loaded.
    if (c.callbacksAtOnce) expected.push_back("close callback");
    EXPECT_EQ(g.log.lines(), expected);
    EXPECT_EQ(SoundManager::NrClick3, c.nrClick3After);
    EXPECT_EQ(callbacks, c.callbacksAtOnce);
    // An advert may be on screen only when it is both loaded and switched on.
    EXPECT_EQ(sdk->showingAd() != nullptr, c.loaded && c.advertsOn);
}

// The last argument names each test after its row, so the names must be unique and made only of
// characters a test name allows.
INSTANTIATE_TEST_SUITE_P(AdInterstitial, ShowTable,
                         ::testing::Values(ShowCase{"AdvertsOff", false, false, nullptr, 6, 1},
                                           ShowCase{"StillLoading", true, false, "No interstitial ad to show", 6, 1},
                                           ShowCase{"Loaded", true, true, "Showing interstitial ad", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdInterstitialTest, ShowBeforeAnyRequestRunsTheCallback) {
    g.load("AdsMenu");  // the gate asks; nothing is requested yet
    g.frame();
    countCloses();
    // Before Initialize adverts count as off: the callback runs without a line.
    controller().Show();
    EXPECT_FALSE(g.log.contains("No interstitial ad to show"));
    EXPECT_EQ(callbacks, 1);
    // On, but never requested.
    AdMob::SetAdsOn(true);
    // The first Show() used up the callback. The counter is not reset, so the second run brings it
    // to 2.
    countCloses();
    controller().Show();
    EXPECT_TRUE(g.log.contains("No interstitial ad to show"));
    EXPECT_EQ(callbacks, 2);
}

TEST_F(AdInterstitialTest, ACallbackRegisteredByTheCallbackIsDiscarded) {
    g.load("AdsMenu");
    g.frame();
    int inner = 0;
    // The outer callback puts a new one in the same slot while it runs. Finding the slot empty
    // afterwards shows that Show() clears it after the call too.
    AdInterstitial::OnInterstitialClose = [&] { AdInterstitial::OnInterstitialClose = [&] { ++inner; }; };
    controller().Show();
    EXPECT_EQ(AdInterstitial::OnInterstitialClose, nullptr);
    controller().Show();
    EXPECT_EQ(inner, 0);
}

TEST_F(AdInterstitialTest, AFailingCallbackIsClearedAndItsErrorReachesTheCaller) {
    g.load("AdsMenu");
    g.frame();
    AdInterstitial::OnInterstitialClose = [] { throw rt::Error("broken callback"); };
    // The exception passes through Show(), yet the slot must still be emptied, or the next Show()
    // would run the broken callback again.
    EXPECT_THROW(controller().Show(), rt::Error);
    EXPECT_EQ(AdInterstitial::OnInterstitialClose, nullptr);
}

TEST_F(AdInterstitialTest, RequestWhileAdvertsAreOffDestroysTheAdvertEvenDuringATimeout) {
    installSdk(rt::AdFill::Fail);
    startWithStoredAge(30);
    ASSERT_GT(framesUntil("Timing out interstitial ad..."), 0);
    // Holding the advert here lets the test ask about it after the controller has let go.
    auto failed = controller().CurrentAd();
    ASSERT_NE(failed, nullptr);
    AdMob::SetAdsOn(false);
    // During a pause a request is normally dropped; with adverts off it must still get as far as
    // destroying the old advert.
    controller().Request();
    EXPECT_TRUE(failed->isDestroyed());
    EXPECT_EQ(controller().CurrentAd(), nullptr);
}

TEST_F(AdInterstitialTest, QuittingDestroysTheAdvert) {
    startWithStoredAge(30);
    loadAdvert();
    auto ad = controller().CurrentAd();
    // Quitting must both destroy the advert and clear the controller's pointer to it.
    g.world.quit();
    EXPECT_TRUE(ad->isDestroyed());
    EXPECT_EQ(controller().CurrentAd(), nullptr);
}

TEST_F(AdInterstitialTest, EventsArriveOnTheSdkThreadAndTheRequestsOnTheMainThread) {
    startWithStoredAge(30);
    auto ad = controller().CurrentAd();
    std::thread::id loadedOn;
    // Added while the load is still pending. A default thread id matches no running thread, so the
    // first check below also fails if the event never comes.
    ad->loaded.add([&](rt::FullScreenAd&, const rt::AdEventInfo&) { loadedOn = std::this_thread::get_id(); });
    loadAdvert();
    EXPECT_EQ(loadedOn, sdk->sdkThreadId());
    EXPECT_NE(loadedOn, std::this_thread::get_id());
}

TEST_F(AdInterstitialTest, AnEventForADestroyedControllerIsHarmless) {
    startWithStoredAge(30);
    auto ad = controller().CurrentAd();
    // The controller goes while its load is still under way, so the event arrives with no
    // controller left to receive it.
    g.world.destroy(g.obj("Ads"));
    g.frame();
    // The advert outlives its controller here; its load still reports.
    g.frames(24);
    EXPECT_TRUE(g.log.contains("Loaded interstitial ad"));
}

}  // namespace
