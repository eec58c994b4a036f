/*
 * Marks its object as kept, then destroys it when the Dontdestroy count, itself included, exceeds
 * one.
 */
#include "game/shell/dontdestroy.h"

#include "rt/world.h"

namespace game {

void Dontdestroy::onCreate() {
    world().keepAcrossLoads(object());
    if (world().allOfType<Dontdestroy>().size() > 1) world().destroy(object());
}

void Dontdestroy::reflect(rt::ClassBuilder<Dontdestroy>& b) { b.field("created", &Dontdestroy::created); }

}  // namespace game
