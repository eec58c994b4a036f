#include "game/photo/camera_check.h"
#include "game/photo/screen_shot.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPhoto(rt::Registry& registry) {
    registry.add<ScreenShot>();
    registry.addSceneCheck(&checkCameras);
}

}  // namespace game
