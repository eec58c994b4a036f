#include "game/ads/ads_play.h"

#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob.h"
#include "game/shell/sound_manager.h"

namespace game {

void AdsPlay::onStart() {
    // Show() resets the count only when an advert really shows, so the next trigger retries.
    if (SoundManager::NrClick3 > 4) AdMob::Interstitial().Show();
}

void AdsPlay::reflect(rt::ClassBuilder<AdsPlay>&) {}

}  // namespace game
