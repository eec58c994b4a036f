#pragma once
// The older, self-contained interstitial: it loads an advert of its own (the game's real ad
// unit, never the test unit), keeps it class-wide, loads the next one after every close and
// shows it through showInterstitialAd(). A failed load ends the chain until another AdMob2
// starts.
//
// Its requests carry the same privacy settings as the interstitial controller's. They are
// made on the main thread, in the frame handler: the start and the closed event (which
// arrives on the SDK's thread) only mark a request as due, and none goes out while the age
// question is on screen, when the age is not known yet.
#include <atomic>
#include <memory>

#include "rt/ads.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class AdMob2 : public rt::Component {
    RT_COMPONENT(AdMob2)
public:
    // The interstitial most recently requested by any AdMob2.
    static inline std::shared_ptr<rt::FullScreenAd> interstitial;

    // Shows the class-wide advert when it is loaded; otherwise nothing.
    static void showInterstitialAd();

    // Event handlers (SDK thread): one log line each; closed also marks the next request due.
    static void HandleOnAdLoaded(rt::FullScreenAd& sender, const rt::AdEventInfo& args);
    static void HandleOnAdFailedToLoad(rt::FullScreenAd& sender, const rt::AdEventInfo& args);
    static void HandleOnAdOpened(rt::FullScreenAd& sender, const rt::AdEventInfo& args);
    static void HandleOnAdClosed(rt::FullScreenAd& sender, const rt::AdEventInfo& args);
    static void HandleOnAdLeavingApplication(rt::FullScreenAd& sender, const rt::AdEventInfo& args);

    // A request due from a closed event, for whichever AdMob2 runs the next frame handler.
    static inline std::atomic<bool> closeRequestPending{false};

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<AdMob2>& b);

private:
    void RequestInterstitial();

    bool startRequest_ = false;
};

}  // namespace game
