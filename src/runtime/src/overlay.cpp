/*
 * Keeps one overlay object as the last live root of a world, rebuilding it when another root
 * follows it or the world changes.
 */
#include "overlay.h"

#include "rt/world.h"

namespace rt {

namespace {
bool isLastRoot(World& w, GameObject* root) {
    const auto& roots = w.sceneRoots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if ((*it)->destroyed()) continue;   // goes away at the end of this frame
        return it->get() == root;
    }
    return false;
}
}  // namespace

// Returns null without a world. A root that still qualifies is returned untouched, so build runs
// only for a fresh object.
GameObject* SystemOverlay::keep(World* world, const std::string& name, const Builder& build) {
    if (!world) return nullptr;
    GameObject* r = root_.get();
    if (r && !r->destroyed() && &r->world() == world && isLastRoot(*world, r)) return r;
    // The old root may sit in a different world, so its own world destroys it.
    if (r && !r->destroyed()) r->world().destroy(*r);
    GameObject& fresh = world->createObject(name);
    stretchFull(fresh);
    // Stored before build runs, so root_ already refers to the new object while the builder works.
    root_ = ObjRef(fresh);
    build(fresh);
    return &fresh;
}

void SystemOverlay::remove() {
    if (GameObject* r = root_.get(); r && !r->destroyed()) r->world().destroy(*r);
    root_ = nullptr;
}

void stretchFull(GameObject& o) {
    auto& rt = o.rect();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, 0};
}

void placeAt(GameObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto& rt = o.rect();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    rt.pivot = pivot;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
}

}  // namespace rt
