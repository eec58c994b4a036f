#include "game/photo/screen_shot.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPhoto(rt::Registry& registry) { registry.add<ScreenShot>(); }

}  // namespace game
