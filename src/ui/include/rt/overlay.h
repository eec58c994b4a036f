#pragma once
// A system overlay (the permission prompt, an interstitial advert): scene objects that must
// cover the game. Drawing and pointer routing follow the tree's pre-order with the scene's
// roots after the survivors, so the overlay is a root kept last among the scene's roots; it
// is rebuilt when a scene load took it away or a newer root went on top of it.
#include <functional>
#include <string>

#include "rt/geometry.h"
#include "rt/object.h"

namespace rt {

class World;

class SystemOverlay {
public:
    using Builder = std::function<void(SceneObject& root)>;
    // Main thread. Builds the overlay (a stretched root named `name`) when it is missing or
    // not the last root; returns its root, or nullptr when there is no world.
    SceneObject* keep(World* world, const std::string& name, const Builder& build);
    // Destroys the overlay's objects (at the end of the frame, as any destroy).
    void remove();
    SceneObject* root() const { return root_.get(); }
    bool shown() const { return root_.get() != nullptr && !root_->destroyed(); }

private:
    ObjRef root_;
};

// Layout helpers for overlays (canvas units, origin top-left).
void stretchFull(SceneObject& o);
void placeAt(SceneObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

}  // namespace rt
