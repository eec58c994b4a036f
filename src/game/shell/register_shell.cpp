#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerShell(rt::Registry& registry) {
    (void)registry;
}

}  // namespace game
