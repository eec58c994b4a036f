#pragma once
// The --check rule for dress-up scenes: every item that a button offers has the sprites of
// each slot it can appear in, and every item button is wired in the order the panels rely
// on (change, then panel, then dresser) at the child index of its number.
#include <memory>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/resources.h"

namespace game {

// Appends one line per problem. Sprites are looked up in `resources`.
void checkWardrobe(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                   rt::Resources& resources, std::vector<std::string>& problems);

// The registered scene check: checkWardrobe with the installed resources or, in a bare
// --check run, the assets folder the scene's own sprites came from.
void checkWardrobeScene(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                        std::vector<std::string>& problems);

}  // namespace game
