#include "game/shell/manager_script.h"

#include "rt/world.h"

namespace game {

void ManagerScript::awake() {
    if (!instance_ || instance_->destroyed()) {
        setInstance(rt::Ref<ManagerScript>(this));
        world().dontDestroyOnLoad(gameObject());
    } else {
        world().destroy(gameObject());
    }
}

void ManagerScript::reflect(rt::ClassBuilder<ManagerScript>& b) { b.classField("Instance", &instance_); }

}  // namespace game
