#include "game/ads/ad_mob2.h"

#include <utility>

#include "game/ads/ad_interstitial.h"
#include "game/ads/age_data.h"
#include "game/config.h"
#include "rt/log.h"
#include "rt/platform_services.h"

namespace game {

void AdMob2::onStart() { startRequest_ = true; }

void AdMob2::onFrame() {
    if (AgeData::IsActive()) return;  // the age is not known while the question is asked
    bool due = std::exchange(startRequest_, false);
    if (closeRequestPending.exchange(false)) due = true;
    if (due) RequestInterstitial();
}

void AdMob2::RequestInterstitial() {
    // The previous advert is replaced, not destroyed.
    interstitial = rt::adSdk().createInterstitial(config::kInterstitialAdUnitId);
    rt::AdRequest request = AdInterstitial::BuildRequest();
    // Handlers go on before the load, so an event that comes at once is not missed.
    interstitial->loaded.add(&AdMob2::HandleOnAdLoaded);
    interstitial->loadFailed.add(&AdMob2::HandleOnAdFailedToLoad);
    interstitial->opening.add(&AdMob2::HandleOnAdOpened);
    interstitial->closed.add(&AdMob2::HandleOnAdClosed);
    interstitial->leftApp.add(&AdMob2::HandleOnAdLeavingApplication);
    interstitial->load(request);
}

void AdMob2::showInterstitialAd() {
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void AdMob2::HandleOnAdLoaded(rt::FullScreenAd&, const rt::AdEventInfo&) { rt::log("HandleAdLoaded event received"); }

void AdMob2::HandleOnAdFailedToLoad(rt::FullScreenAd&, const rt::AdEventInfo& args) {
    rt::log("HandleFailedToReceiveAd event received with message: ", args.message);
}

void AdMob2::HandleOnAdOpened(rt::FullScreenAd&, const rt::AdEventInfo&) { rt::log("HandleAdOpened event received"); }

void AdMob2::HandleOnAdClosed(rt::FullScreenAd&, const rt::AdEventInfo&) {
    rt::log("HandleAdClosed event received");
    closeRequestPending = true;  // the next frame handler on the main thread requests
}

void AdMob2::HandleOnAdLeavingApplication(rt::FullScreenAd&, const rt::AdEventInfo&) {
    rt::log("HandleAdLeftApplication event received");
}

void AdMob2::reflect(rt::ClassBuilder<AdMob2>&) {}

}  // namespace game
