#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerAds(rt::Registry& registry) {
    (void)registry;
}

}  // namespace game
