/*
 * The first live copy claims the shared reference and outlives scene loads; a later one destroys
 * its own object, so the earlier coin count stays in use.
 */
#include "game/shell/manager_script.h"

#include "rt/world.h"

namespace game {

void ManagerScript::onCreate() {
    if (!instance_ || instance_->destroyed()) {
        setInstance(rt::Ref<ManagerScript>(this));
        world().keepAcrossLoads(object());
    } else {
        world().destroy(object());
    }
}

void ManagerScript::reflect(rt::ClassBuilder<ManagerScript>& b) { b.classField("Instance", &instance_); }

}  // namespace game
