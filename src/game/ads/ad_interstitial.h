#pragma once
// Keeps one interstitial advert loaded: requests it with the privacy settings of the moment
// (child-directed tag from the age record, "max_ad_content_rating" = "G", "npa" = "1" without
// consent), retries a failed load after timeoutSeconds, shows it when asked, and after the
// player closes it requests the next one and runs the one-shot close callback.
//
// The SDK's events arrive on its own thread: the handlers only log and raise an atomic flag;
// the frame handler starts the routines that act on the flags, on the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "game/config.h"
#include "rt/ads.h"
#include "rt/audio.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/routine.h"

namespace game {

class AdInterstitial : public rt::Component {
    RT_COMPONENT(AdInterstitial)
public:
    // --- scene-set ---
    std::string adUnitId = config::kInterstitialAdUnitId;
    std::string adTestId = config::kTestInterstitialAdUnitId;
    float timeoutSeconds = 6.0f;  // pause after a failed load before the next request
    rt::Ref<rt::AudioSource> closedSound;  // heard as the game comes back from an advert

    // Run once after the next Show has ended (at once when nothing could be shown), then
    // cleared. Nothing in the game sets it.
    static inline std::function<void()> OnInterstitialClose;

    // Loads a fresh advert; with adverts off, drops the current one. Ignored while a failed
    // load's pause runs.
    void Request();
    // Shows the loaded advert, or runs the close callback at once when there is none.
    void Show();

    // The privacy settings a request made now carries.
    static rt::AdRequest BuildRequest();

    // The current advert object (none before the first request); for tests.
    const std::shared_ptr<rt::FullScreenAd>& CurrentAd() const { return ad; }
    bool OnTimeout() const { return onTimeout; }

    // True while an advert shows: the music and the game's sounds wait under it.
    bool HoldingSounds() const { return holding_; }

    void onFrame() override;
    void onDestroyed() override;
    void onQuit() override;

    static void reflect(rt::ClassBuilder<AdInterstitial>& b);

private:
    // Set on the SDK's thread, cleared on the main thread. Shared with the handlers so a
    // late event never touches a controller that is gone.
    struct Flags {
        std::atomic<bool> timeout{false};
        std::atomic<bool> close{false};
    };

    void Close();
    void DestroyAd();
    void holdSounds(bool hold);
    rt::Routine TimeoutAd();
    rt::Routine OnAdClosed();

    std::shared_ptr<rt::FullScreenAd> ad;
    std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
    bool onTimeout = false;
    bool holding_ = false;
};

}  // namespace game
