/*
 * Marks its object to outlive scene loads, then destroys it if more than one DontDestroy2 exists.
 */
#include "game/shell/dont_destroy2.h"

#include "rt/world.h"

namespace game {

void DontDestroy2::onCreate() {
    world().keepAcrossLoads(object());
    if (world().allOfType<DontDestroy2>().size() > 1) world().destroy(object());
}

void DontDestroy2::reflect(rt::ClassBuilder<DontDestroy2>& b) { b.field("created", &DontDestroy2::created); }

}  // namespace game
