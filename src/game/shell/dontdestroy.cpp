#include "game/shell/dontdestroy.h"

#include "rt/world.h"

namespace game {

void Dontdestroy::awake() {
    world().dontDestroyOnLoad(gameObject());
    if (world().findAllByType<Dontdestroy>().size() > 1) world().destroy(gameObject());
}

void Dontdestroy::reflect(rt::ClassBuilder<Dontdestroy>& b) { b.field("created", &Dontdestroy::created); }

}  // namespace game
