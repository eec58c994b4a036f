#pragma once
// The advertising manager: the class-wide advert flags (adverts on, consent to personalised
// adverts) kept in the stored settings, the start of the advertising SDK and the first
// interstitial request. When an advert shows is up to the triggers, which reach the
// interstitial controller through Interstitial().
//
// Initialize() runs on the manager's own start (initializeOnStart) or from the age gate once
// the age is known. Consent after it: a stored "AdConsent" of 1 (or none) gives consent to an
// adult and none to an underage player; any other stored value gives none.
#include <string>

#include "game/config.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class AdInterstitial;

class AdMob : public rt::Component {
    RT_COMPONENT(AdMob)
public:
    // --- scene-set ---
    std::string appID = config::kAdAppId;
    bool testAds = true;  // the controller requests the network's test unit
    rt::Ref<AdInterstitial> interstital;
    bool dontDestroyOnLoad = false;
    bool initializeOnStart = false;

    // --- class-wide ---
    static constexpr const char* adsOnKey = "AdsOn";
    static constexpr const char* fullOnKey = "FullOn";
    static constexpr const char* adConsentKey = "AdConsent";

    static bool IsInitialized() { return isInitialized_; }
    static bool AdsOn() { return adsOn_; }
    // Stores the value under "AdsOn" and logs "AdsOn: True|False".
    static void SetAdsOn(bool on);
    static bool FullOn() { return fullOn_; }
    static void SetFullOn(bool on);
    static bool AdConsent() { return adConsent_; }
    // Stores the value under "AdConsent" (1 or 0), no log line.
    static void SetAdConsent(bool consent);
    // Forgets the stored consent so the next Initialize resolves it afresh from the age.
    static void ResetAdConsentKey();

    // The live manager's testAds; with no live manager the test unit is used.
    static bool TestAds();
    // The live manager's controller; MissingObjectError when there is none.
    static AdInterstitial& Interstitial();
    static AdMob* Instance() { return instance_.get(); }

    // Loads the flags, resolves the consent, starts the SDK and requests the first advert.
    // Every call repeats all of it.
    void Initialize();

    void onCreate() override;
    void onStart() override;
    void onDestroyed() override;

    static void reflect(rt::ClassBuilder<AdMob>& b);

private:
    static inline bool isInitialized_ = false;
    static inline bool adsOn_ = false;
    static inline bool fullOn_ = false;
    static inline bool adConsent_ = true;
    static inline rt::Ref<AdMob> instance_;
};

}  // namespace game
