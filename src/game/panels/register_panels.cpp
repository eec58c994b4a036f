/*
 * Registers four panel components, the two carousels, the found-items hunt and the wardrobe swipe,
 * with the registry passed in.
 */
#include "game/panels/controler.h"
#include "game/panels/controler2.h"
#include "game/panels/found_items.h"
#include "game/panels/wardrobe_swipe.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPanels(rt::Registry& registry) {
    registry.add<Controler>();
    registry.add<Controler2>();
    registry.add<FoundItems>();
    registry.add<WardrobeSwipe>();
}

}  // namespace game
