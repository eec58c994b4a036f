#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerOutfit(rt::Registry& registry) {
    (void)registry;
}

}  // namespace game
