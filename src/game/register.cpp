/*
 * Fills the registry in one call: the runtime's component classes go in first, then those of each
 * game module.
 */
#include "game/register.h"

#include "rt/registry.h"
#include "rt/runtime_components.h"

namespace game {

void registerAll(rt::Registry& registry) {
    rt::registerRuntimeComponents(registry);
    registerOutfit(registry);
    registerPanels(registry);
    registerShell(registry);
    registerPhoto(registry);
    registerAds(registry);
    registerLooks(registry);
    registerStudio(registry);
}

}  // namespace game
