/*
 * Keeps a single root object as the last live root of a world, so that nothing else comes after it
 * in root order. An object that is gone, destroyed, in another world or no longer last is replaced
 * by a fresh one, which the caller's builder fills; root_ carries it between calls.
 */
#include "rt/overlay.h"

#include "rt/world.h"

namespace rt {

namespace {
bool isLastRoot(World& w, SceneObject* root) {
    const auto& roots = w.sceneRoots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if ((*it)->destroyed()) continue;  // goes away at the end of this frame
        return it->get() == root;
    }
    return false;
}
}  // namespace

SceneObject* SystemOverlay::keep(World* world, const std::string& name, const Builder& build) {
    if (!world) return nullptr;
    SceneObject* r = root_.get();
    if (r && !r->destroyed() && &r->world() == world && isLastRoot(*world, r)) return r;
    // The old object may belong to another world, so its own world destroys it.
    if (r && !r->destroyed()) r->world().destroy(*r);
    SceneObject& fresh = world->createObject(name);
    stretchFull(fresh);
    root_ = ObjRef(fresh);
    build(fresh);
    return &fresh;
}

void SystemOverlay::remove() {
    if (SceneObject* r = root_.get(); r && !r->destroyed()) r->world().destroy(*r);
    root_ = nullptr;
}

void stretchFull(SceneObject& o) {
    auto& rt = o.editRect();
    // Anchors on opposite corners with zero size make the rectangle equal to the parent's.
    rt.anchorLo = {0, 0};
    rt.anchorHi = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.pos = {0, 0};
    rt.size = {0, 0};
}

void placeAt(SceneObject& o, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto& rt = o.editRect();
    rt.anchorLo = anchor;
    rt.anchorHi = anchor;
    rt.pivot = pivot;
    rt.pos = pos;
    rt.size = size;
}

}  // namespace rt
