/*
 * Adds the three panel component types to the registry it is given, Controler and Controler2
 * before FoundItems.
 */
#include "game/panels/controler.h"
#include "game/panels/controler2.h"
#include "game/panels/found_items.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPanels(rt::Registry& registry) {
    registry.add<Controler>();
    registry.add<Controler2>();
    registry.add<FoundItems>();
}

}  // namespace game
