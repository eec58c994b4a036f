/*
 * Keeps one live object per class: each instance counts its own type on creation, and a second one
 * destroys its object.
 */
#include "game/shell/dontdestroy.h"

#include "game/shell/dont_destroy2.h"
#include "rt/world.h"

namespace game {

template <class Self>
void KeptOnce<Self>::onCreate() {
    world().keepAcrossLoads(object());
    if (world().template allOfType<Self>().size() > 1) world().destroy(object());
}

// The template's body is visible only here, so every class deriving from KeptOnce needs its own
// instantiation line.
template class KeptOnce<Dontdestroy>;
template class KeptOnce<DontDestroy2>;

}  // namespace game
