#include "game/ads/settings_menu.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerAds(rt::Registry& registry) {
    registry.add<SettingsMenu>();
}

}  // namespace game
