/*
 * Turns the stored advert settings into the flags the interstitial code reads, then starts the
 * SDK. A manager publishes itself in onCreate; Initialize follows from onStart or from the age
 * gate's RemovePanel, and it settles the flags before the first request because the controller
 * reads them while building it.
 */
#include "game/ads/ad_mob.h"

#include "game/ads/ad_interstitial.h"
#include "game/ads/age_data.h"
#include "rt/ads.h"
#include "rt/app.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"

namespace game {

namespace {
// A stored flag that is not an integer (a hand-edited file) reads as `fallback`, with a line.
int storedInt(const char* key, int def, int fallback) {
    // A missing key gives `def` and an unreadable one `fallback`, so consent can default to 1 yet
    // drop to 0 on a damaged value.
    try {
        return rt::settings().getInt(key, def);
    } catch (const rt::TypeError&) {
        rt::log("The stored \"", key, "\" is not a whole number; taking ", fallback, ".");
        return fallback;
    }
}
}  // namespace

void AdMob::SetAdsOn(bool on) {
    rt::settings().setInt(adsOnKey, on ? 1 : 0);
    adsOn_ = on;
    rt::log("AdsOn: ", on);
}

void AdMob::SetFullOn(bool on) {
    rt::settings().setInt(fullOnKey, on ? 1 : 0);
    fullOn_ = on;
    rt::log("FullOn: ", on);
}

void AdMob::SetAdConsent(bool consent) {
    rt::settings().setInt(adConsentKey, consent ? 1 : 0);
    adConsent_ = consent;
}

// Initialize writes its result back, so the 0 stored for an underage player would outlast a
// corrected age. With the key gone the read defaults to 1 and the age decides; adConsent_ keeps
// its old value until then.
void AdMob::ResetAdConsentKey() { rt::settings().deleteKey(adConsentKey); }

bool AdMob::TestAds() {
    AdMob* m = instance_.get();
    return m ? m->testAds : true;
}

AdInterstitial& AdMob::Interstitial() {
    if (!instance_) throw rt::MissingObjectError("No AdMob manager is live.");
    return *instance_->interstital;
}

void AdMob::Initialize() {
    rt::log("AdMob initializing...");
    rt::log("Internet Reachability: ", rt::app().reachability() != rt::Reachability::None);
    // Any non-zero value counts as on and is written back as 1: a stored 5 becomes 1.
    SetAdsOn(storedInt(adsOnKey, 1, 1) != 0);
    // Only a stored 1 counts as consent; an unreadable value counts as none.
    if (storedInt(adConsentKey, 1, 0) == 1) SetAdConsent(!AgeData::IsUnderage());
    else SetAdConsent(false);
    rt::adSdk().initialize(appID);
    rt::log("AdMob initialized");
    isInitialized_ = true;
    // Comes last, since BuildRequest reads the consent resolved above.
    interstital->Request();
}

void AdMob::onCreate() {
    rt::log("AdMob awake...");
    instance_ = rt::Ref<AdMob>(this);
    if (dontDestroyOnLoad) world().keepAcrossLoads(object());
}

void AdMob::onStart() {
    rt::log("AdMob start...");
    if (initializeOnStart) Initialize();
}

void AdMob::onDestroyed() { instance_ = nullptr; }

void AdMob::reflect(rt::ClassBuilder<AdMob>& b) {
    b.field("appID", &AdMob::appID)
        .field("testAds", &AdMob::testAds)
        .field("interstital", &AdMob::interstital)
        .field("dontDestroyOnLoad", &AdMob::dontDestroyOnLoad)
        .field("initializeOnStart", &AdMob::initializeOnStart)
        .classField("IsInitialized", &isInitialized_)
        .classField("AdsOn", &adsOn_)
        .classField("FullOn", &fullOn_)
        .classField("AdConsent", &adConsent_)
        .classField("instance", &instance_)
        .op("Initialize", &AdMob::Initialize);
}

}  // namespace game
