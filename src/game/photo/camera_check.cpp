/*
 * Walks a scene's object trees and writes a line into problems for each thing a ScreenShot lacks.
 * Every line starts with the scene file and the object's path, so it can be traced to its place.
 * Nothing stops at the first problem: one camera can yield several lines, and the caller's list is
 * only added to.
 */
#include "game/photo/camera_check.h"

#include <functional>

#include "game/photo/screen_shot.h"
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/visual.h"

namespace game {

void checkCameras(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                  std::vector<std::string>& problems) {
    const std::string file = "scenes/" + scene + ".json: ";
    // Held in a std::function so the lambda can call itself by name on the children.
    std::function<void(const rt::SceneObject&)> walk = [&](const rt::SceneObject& o) {
        if (auto* camera = o.get<ScreenShot>()) {
            const std::string where = file + o.path() + ": ScreenShot: ";
            if (!o.get<rt::Button>()) problems.push_back(where + "no Button to take the photo");
            auto* shutter = o.get<rt::AudioSource>();
            if (!shutter) problems.push_back(where + "no AudioSource for the shutter sound");
            else if (!shutter->clip) problems.push_back(where + "the AudioSource has no shutter clip");
            rt::SceneObject* flash = camera->CameraFlash.get();
            if (!flash) {
                problems.push_back(where + "CameraFlash is not set");
            } else {
                auto* animator = flash->get<rt::Animator>();
                // A missing Animator and a missing state share one message; the null test has to
                // come first.
                if (!animator || !animator->hasState("Flash"))
                    problems.push_back(where + "CameraFlash \"" + flash->path() + "\" has no Animator state \"Flash\"");
                // Searches the flash's whole subtree, because a child that takes presses would
                // block the scene just as the flash itself would.
                std::function<void(const rt::SceneObject&)> takesPresses = [&](const rt::SceneObject& f) {
                    for (auto& c : f.components())
                        if (auto* g = dynamic_cast<const rt::Visual*>(c.get()); g && g->takesPointer)
                            problems.push_back(where + "CameraFlash's \"" + f.path() +
                                               "\" takes pointer presses; set \"takesPointer\": false");
                    for (auto& ch : f.children()) takesPresses(*ch);
                };
                takesPresses(*flash);
            }
            for (size_t i = 0; i < camera->hiders.size(); ++i) {
                rt::SceneObject* h = camera->hiders[i].get();
                if (!h) problems.push_back(where + "hider " + std::to_string(i) + " is not set");
                else if (!h->get<rt::Image>())
                    problems.push_back(where + "hider \"" + h->path() + "\" carries no Image");
            }
        }
        // Outside the camera branch, so cameras nested below other cameras are checked too.
        for (auto& ch : o.children()) walk(*ch);
    };
    for (auto& r : roots) walk(*r);
}

}  // namespace game
