#include "game/ads/ad_interstitial.h"

#include "game/ads/ad_mob.h"
#include "game/ads/age_data.h"
#include "game/shell/sound_manager.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/ui_services.h"

namespace game {

rt::AdRequest AdInterstitial::BuildRequest() {
    rt::AdRequest request;
    request.childDirectedTag(AgeData::IsUnderage());
    request.withExtra("max_ad_content_rating", "G");
    // An underage player never gets personalised adverts, whatever the consent says.
    if (!AdMob::AdConsent() || AgeData::IsUnderage()) request.withExtra("npa", "1");
    return request;
}

void AdInterstitial::Request() {
    // Tested before onTimeout, so a request made with adverts off drops the current one even
    // during the pause.
    if (!AdMob::AdsOn()) {
        DestroyAd();
        return;
    }
    if (onTimeout) return;
    DestroyAd();
    rt::log("Requesting interstitial ad...");
    ad = rt::adSdk().createInterstitial(AdMob::TestAds() ? adTestId : adUnitId);
    rt::AdRequest request = BuildRequest();
    std::weak_ptr<Flags> flags = flags_;
    ad->loaded.add([](rt::FullScreenAd&, const rt::AdEventInfo&) { rt::log("Loaded interstitial ad"); });
    ad->loadFailed.add([flags](rt::FullScreenAd&, const rt::AdEventInfo& e) {
        rt::log("Failed to load interstitial ad (", e.message, ")");
        if (auto f = flags.lock()) f->timeout = true;
    });
    ad->closed.add([flags](rt::FullScreenAd&, const rt::AdEventInfo&) {
        rt::log("Closed interstitial ad");
        if (auto f = flags.lock()) f->close = true;
    });
    ad->load(request);
}

void AdInterstitial::holdSounds(bool hold) {
    if (hold == holding_) return;
    holding_ = hold;
    if (rt::Audio* a = rt::uiServices().audio) a->setPaused(hold);
}

void AdInterstitial::onFrame() {
    // An advert taken off the screen without its closed event (destroyed, replaced) must not
    // leave the game silent; one still loaded may be on its way to the screen.
    if (holding_ && !flags_->close && !(ad && (ad->isShowing() || ad->isLoaded()))) holdSounds(false);
    if (flags_->close) launch(OnAdClosed());
    if (flags_->timeout) launch(TimeoutAd());
}

rt::Routine AdInterstitial::TimeoutAd() {
    // Cleared before the wait; left set, it would make onFrame() launch another routine on each
    // frame of the pause.
    flags_->timeout = false;
    rt::log("Timing out interstitial ad...");
    onTimeout = true;
    co_await rt::Delay{timeoutSeconds};
    rt::log("Finish timeout for interstitial ad");
    // Must be false before Request(), which would otherwise return at once and end the retries.
    onTimeout = false;
    Request();
}

rt::Routine AdInterstitial::OnAdClosed() {
    rt::log("Ad closed");
    flags_->close = false;
    holdSounds(false);
    if (closedSound) playEffect(*closedSound);
    co_await rt::NextFrame{};
    co_await rt::NextFrame{};
    Request();
    Close();
}

void AdInterstitial::Show() {
    if (!AdMob::AdsOn()) {
        Close();
        return;
    }
    if (ad && ad->isLoaded()) {
        try {
            rt::log("Showing interstitial ad");
            SoundManager::NrClick3 = 0;
            ad->show();
            holdSounds(true);
        } catch (...) {
            Close();
            throw;
        }
        return;
    }
    rt::log("No interstitial ad to show");
    Close();
}

void AdInterstitial::Close() {
    // Cleared after the run, so a callback the run registers is dropped too; cleared as
    // well when the callback fails, so a broken one does not fire again at the next Show.
    struct ClearAfter {
        ~ClearAfter() { OnInterstitialClose = nullptr; }
    } clear;
    // Runs a copy, so a callback that assigns OnInterstitialClose does not destroy the function
    // being executed.
    if (auto callback = OnInterstitialClose) callback();
}

void AdInterstitial::DestroyAd() {
    if (ad) {
        ad->destroy();
        ad.reset();
    }
}

void AdInterstitial::onDestroyed() { holdSounds(false); }

void AdInterstitial::onQuit() {
    DestroyAd();
    holdSounds(false);
}

void AdInterstitial::reflect(rt::ClassBuilder<AdInterstitial>& b) {
    b.field("adUnitId", &AdInterstitial::adUnitId)
        .field("adTestId", &AdInterstitial::adTestId)
        .field("timeoutSeconds", &AdInterstitial::timeoutSeconds)
        .field("closedSound", &AdInterstitial::closedSound)
        .op("Request", &AdInterstitial::Request)
        .op("Show", &AdInterstitial::Show);
}

}  // namespace game
