#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPanels(rt::Registry& registry) {
    (void)registry;
}

}  // namespace game
