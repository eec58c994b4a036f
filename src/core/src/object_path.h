#pragma once
// How a path names an object, one rule for the references of a scene file and for
// World::findPath, so a path a scene resolves is the object a script or a test finds.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "rt/object.h"

namespace rt {

using ObjectList = std::vector<std::shared_ptr<SceneObject>>;

// Names between "/" (empty parts skipped, ".." the parent), followed from `start`. Where
// several objects on the way share a name, the first in tree order from which the rest of
// the path leads somewhere wins: a duplicate never hides a path, and a path the first one
// completes always picks the first. Destroyed objects are passed over. nullptr when none.
SceneObject* followPath(SceneObject& start, std::string_view path);
// The same from the roots: the first part names a root, looked for in each list in turn.
SceneObject* followPathFromRoots(std::initializer_list<const ObjectList*> roots, std::string_view path);

}  // namespace rt
