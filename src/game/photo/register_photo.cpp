/*
 * Hands the registry the photo components scenes are built with, and adds checkCameras as a scene
 * check under the name "cameras".
 */
#include "game/photo/album.h"
#include "game/photo/camera_check.h"
#include "game/photo/photo_toast.h"
#include "game/photo/screen_shot.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerPhoto(rt::Registry& registry) {
    registry.add<ScreenShot>();
    registry.add<PhotoToast>();
    registry.add<Album>();
    registry.add<AlbumDoor>();
    registry.add<AlbumSwipe>();
    registry.addSceneCheck("cameras", &checkCameras);
}

}  // namespace game
