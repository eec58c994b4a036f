#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPhoto(rt::Registry& registry) {
    (void)registry;
}

}  // namespace game
