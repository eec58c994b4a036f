/*
 * Adds the advert, age-gate, settings-overlay and link components to the registry the caller
 * passes in; a component class added to this group needs its own add call here.
 */
#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob.h"
#include "game/ads/ad_mob2.h"
#include "game/ads/ads_play.h"
#include "game/ads/age_data.h"
#include "game/ads/settings_menu.h"
#include "game/ads/text_hyperlink.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerAds(rt::Registry& registry) {
    registry.add<AgeData>();
    registry.add<AdMob>();
    registry.add<AdInterstitial>();
    registry.add<AdsPlay>();
    registry.add<AdMob2>();
    registry.add<SettingsMenu>();
    registry.add<TextHyperlink>();
}

}  // namespace game
