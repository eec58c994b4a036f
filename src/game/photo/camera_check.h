#pragma once
// The --check rule for camera buttons: what a ScreenShot needs of its scene, so a photo does
// not fail the first time a player takes one.
#include <memory>
#include <string>
#include <vector>

#include "rt/object.h"

namespace game {

// Appends one line per problem: a camera object without its Button or AudioSource (or a
// shutter clip), a CameraFlash that is unset, has no Animator state "Flash" or takes pointer
// presses (it stays active over the scene after the first photo), and a hider that is unset
// or carries no Image.
void checkCameras(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                  std::vector<std::string>& problems);

}  // namespace game
