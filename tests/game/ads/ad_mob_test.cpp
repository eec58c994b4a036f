// The ads manager: the stored advert flags, the consent resolution and Initialize's steps.
#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using game::AdMob;
using game::AgeData;

// Adds nothing to the shared fixture; it gives the plain tests a suite name of their own, while
// the consent table below derives from the same base with a parameter.
class AdMobTest : public AdsTest {};

TEST_F(AdMobTest, InitializeOnAFirstStartLogsItsStepsAndStoresTheFlags) {
    startWithStoredAge(30);
    auto lines = g.log.lines();
    // These five lines must stand next to each other in the log: the loop compares them from the
    // position of the first one onward, so a new log line between two of the steps fails the test.
    std::vector<std::string> expected = {"AdMob initializing...", "Internet Reachability: True", "AdsOn: True",
                                         "AdMob initialized", "Requesting interstitial ad..."};
    int at = indexOf(expected[0]);
    // Stops here when the first line is missing, since a negative position cast to size_t would
    // become a huge index.
    ASSERT_GE(at, 0);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines.at(static_cast<size_t>(at) + i), expected[i]);
    EXPECT_TRUE(AdMob::IsInitialized());
    EXPECT_TRUE(AdMob::AdsOn());
    EXPECT_TRUE(AdMob::AdConsent());
    // The -1 default tells an absent key from a stored 0.
    EXPECT_EQ(g.settings.getInt("AdsOn", -1), 1);
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 1);
    EXPECT_FALSE(g.settings.hasKey("FullOn"));
    EXPECT_EQ(sdk->initializations(), std::vector<std::string>{game::config::kAdAppId});
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].adUnitId, game::config::kTestInterstitialAdUnitId);  // testAds is on by default
}

TEST_F(AdMobTest, ManagerAwakeAndStartLinesComeBeforeInitialize) {
    startWithStoredAge(30);
    int awake = indexOf("AdMob awake..."), start = indexOf("AdMob start..."), init = indexOf("AdMob initializing...");
    // Needed besides the two order checks: if the awake line were missing, its negative position
    // would still let the next comparison pass.
    EXPECT_GE(awake, 0);
    EXPECT_GT(start, awake);
    EXPECT_GT(init, start);
}

struct ConsentCase {
    const char* name;
    int stored;  // -1: absent
    int age;
    bool consentAfter;
    int storedAfter;
};

// Takes the parameter through WithParamInterface because AdsTest already brings in the gtest test
// base; TestWithParam would bring in a second one.
class ConsentTable : public AdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTable, InitializeResolvesTheConsentFromTheStoredValueAndTheAge) {
    const ConsentCase& c = GetParam();
    // Written before the start, since Initialize resolves the value during it. A negative entry
    // leaves the key unset, which is a different case from a stored 0.
    if (c.stored >= 0) g.settings.setInt("AdConsent", c.stored);
    startWithStoredAge(c.age);
    EXPECT_EQ(AgeData::IsUnderage(), c.age < 13);
    EXPECT_EQ(AdMob::AdConsent(), c.consentAfter);
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), c.storedAfter);
    // The first request carries what was resolved.
    ASSERT_EQ(requests().size(), 1u);
    // The "npa" extra is present exactly when consent is off: WithdrawnAdult (stored 0, age 30)
    // must carry it, AbsentAdult must not.
    EXPECT_EQ(requests()[0].extra("npa").has_value(), !c.consentAfter);
}

// Consent results from an absent key or a stored 1, and then just for the adult. Any other value
// counts as refusal and is written back as 0, so 7 at age 30 ends as 0. Age 12 sits right under
// the limit of 13 and overrides a stored 1.
INSTANTIATE_TEST_SUITE_P(
    AdMob, ConsentTable,
    ::testing::Values(ConsentCase{"AbsentAdult", -1, 30, true, 1}, ConsentCase{"OneAdult", 1, 30, true, 1},
                      ConsentCase{"AbsentUnderage", -1, 12, false, 0}, ConsentCase{"OneUnderage", 1, 12, false, 0},
                      ConsentCase{"WithdrawnAdult", 0, 30, false, 0}, ConsentCase{"WithdrawnUnderage", 0, 12, false, 0},
                      ConsentCase{"OtherValueAdult", 7, 30, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Text is read as 0, so it resolves like a withdrawn consent and not like an absent key, which
// would give this adult consent.
TEST_F(AdMobTest, AConsentStoredAsTextCountsAsNoneWithALogLine) {
    g.settings.setString("AdConsent", "yes");
    startWithStoredAge(30);
    EXPECT_TRUE(g.log.contains("The stored \"AdConsent\" is not a whole number; taking 0."));
    EXPECT_FALSE(AdMob::AdConsent());
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 0);
    EXPECT_TRUE(AdMob::IsInitialized());
}

// Switched-off adverts still let Initialize run to its end; what is left out is the request.
TEST_F(AdMobTest, AdvertsOffLoadNothing) {
    g.settings.setInt("AdsOn", 0);
    startWithStoredAge(30);
    EXPECT_TRUE(g.log.contains("AdsOn: False"));
    EXPECT_FALSE(AdMob::AdsOn());
    EXPECT_EQ(g.settings.getInt("AdsOn", -1), 0);
    EXPECT_TRUE(g.log.contains("AdMob initialized"));
    EXPECT_FALSE(g.log.contains("Requesting interstitial ad..."));
    EXPECT_TRUE(requests().empty());
}

// Unlike the consent, where 7 means no, a 5 here means yes and is normalised to 1.
TEST_F(AdMobTest, AnyNonZeroAdsOnCountsAsOnAndIsWrittenBackAsOne) {
    g.settings.setInt("AdsOn", 5);
    startWithStoredAge(30);
    EXPECT_TRUE(AdMob::AdsOn());
    EXPECT_EQ(g.settings.getInt("AdsOn", -1), 1);
}

// The changed setting takes effect through the second Initialize, which reads the flag again. The
// request count stays at 1 because nothing is loaded in place of the destroyed advert.
TEST_F(AdMobTest, AdvertsSwitchedOffDestroyTheLoadedAdvertAtTheNextInitialize) {
    startWithStoredAge(30);
    loadAdvert();
    auto first = controller().CurrentAd();
    ASSERT_TRUE(first && first->isLoaded());
    g.settings.setInt("AdsOn", 0);
    AdMob::Instance()->Initialize();
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(controller().CurrentAd(), nullptr);
    EXPECT_EQ(requests().size(), 1u);
}

// A repeated call is not ignored: it goes through the SDK start and the request again, and the
// advert loaded before is destroyed, not kept beside the new one.
TEST_F(AdMobTest, InitializeTwiceStartsTheSdkTwiceAndReplacesTheAdvert) {
    startWithStoredAge(30);
    loadAdvert();
    auto first = controller().CurrentAd();
    AdMob::Instance()->Initialize();
    EXPECT_EQ(sdk->initializations().size(), 2u);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_NE(controller().CurrentAd(), first);
    EXPECT_EQ(g.log.count("Requesting interstitial ad..."), 2u);
}

TEST_F(AdMobTest, OfflineIsOnlyLogged) {
    // Set before the start because Initialize logs the reachability while it runs.
    g.app.setReachabilityOverride(rt::Reachability::None);
    startWithStoredAge(30);
    EXPECT_TRUE(g.log.contains("Internet Reachability: False"));
    EXPECT_TRUE(g.log.contains("AdMob initialized"));
    EXPECT_EQ(requests().size(), 1u);
    // The network answers an offline device with a failure, which the controller retries.
    EXPECT_GT(framesUntil("Failed to load interstitial ad (Network Error)"), 0);
}

// The second manager takes over Instance when added, yet destroying the first clears it although
// the second still exists. From then on Interstitial throws, while TestAds falls back to true.
TEST_F(AdMobTest, DestroyingAManagerClearsInstanceEvenWhenALaterOneHoldsIt) {
    g.load("AdsMenu");
    g.frame();
    AdMob* first = AdMob::Instance();
    ASSERT_NE(first, nullptr);
    rt::SceneObject& other = g.world.createObject("OtherAds");
    auto& second = other.add<AdMob>();
    EXPECT_EQ(AdMob::Instance(), &second);
    g.world.destroy(first->object());
    g.frame();
    EXPECT_EQ(AdMob::Instance(), nullptr);
    EXPECT_THROW(AdMob::Interstitial(), rt::MissingObjectError);
    EXPECT_TRUE(AdMob::TestAds());  // no manager: the test unit
}

TEST_F(AdMobTest, TheManagerSurvivesSceneLoadsWhenTheSceneSaysSo) {
    startWithStoredAge(30);
    g.world.loadScene("AdsTrigger");
    g.frame();
    ASSERT_NE(AdMob::Instance(), nullptr);
    EXPECT_TRUE(AdMob::Instance()->object().survivesLoads());
    EXPECT_NO_THROW(AdMob::Interstitial());
}

// The flag is written to the settings but not read back: after the restart FullOn is false while
// the stored key still holds 1.
TEST_F(AdMobTest, FullOnIsStoredAndLoggedButForgottenAtTheNextStart) {
    startWithStoredAge(30);
    AdMob::SetFullOn(true);
    EXPECT_TRUE(AdMob::FullOn());
    EXPECT_TRUE(g.log.contains("FullOn: True"));
    EXPECT_EQ(g.settings.getInt("FullOn", -1), 1);
    restart();
    startWithStoredAge(30);
    EXPECT_FALSE(AdMob::FullOn());
    EXPECT_EQ(g.settings.getInt("FullOn", -1), 1);
}

// Removing the key leaves the value in memory alone, so consent stays true until an Initialize
// resolves it anew from the absent key and the age.
TEST_F(AdMobTest, ResetAdConsentKeyKeepsTheClassWideValue) {
    startWithStoredAge(30);
    ASSERT_TRUE(g.settings.hasKey("AdConsent"));
    AdMob::ResetAdConsentKey();
    EXPECT_FALSE(g.settings.hasKey("AdConsent"));
    EXPECT_TRUE(AdMob::AdConsent());
}

// The scene holds just the manager and its interstitial child, and no age is stored first, so
// initializeOnStart alone brings Initialize about. With testAds false the request must name the
// real unit instead of the test one.
TEST_F(AdMobTest, InitializeOnStartRunsWithoutTheGate) {
    g.addScene("AdsOnly", R"({"objects": [
        {"name": "Ads", "components": [{"type": "AdMob", "interstital": "./Interstitial", "initializeOnStart": true,
                                        "testAds": false}],
         "children": [{"name": "Interstitial", "components": [{"type": "AdInterstitial"}]}]}]})");
    g.load("AdsOnly");
    g.frame();
    EXPECT_TRUE(AdMob::IsInitialized());
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].adUnitId, game::config::kInterstitialAdUnitId);
}

}  // namespace
