/*
 * Adds the quick tools, closet and colours panel component types to the registry passed in.
 */
#include "game/looks/closet.h"
#include "game/looks/colours_panel.h"
#include "game/looks/quick_tools.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerLooks(rt::Registry& registry) {
    registry.add<QuickTools>();
    registry.add<Closet>();
    registry.add<ColoursPanel>();
}

}  // namespace game
