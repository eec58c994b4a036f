/*
 * Implements the object tree and the components that hang on it. Parents own their children
 * through shared pointers, while an ObjRef holds its object weakly and a component keeps a plain
 * pointer back to its owner. Changes that matter beyond one object, such as activation, moves
 * between roots and parents, and routines, are passed on to the World.
 */
#include "rt/object.h"

#include <algorithm>

#include "rt/world.h"

namespace rt {

// --- ObjRef ------------------------------------------------------------------------------

ObjRef::ObjRef(SceneObject& o) : p_(o.shared_from_this()) {}
ObjRef::ObjRef(SceneObject* o) {
    if (o) p_ = o->shared_from_this();
}

// The lock ends with this call, so the pointer does not keep the object alive. Only lifetime is
// checked: an object marked destroyed but still held somewhere is returned.
SceneObject* ObjRef::get() const noexcept {
    auto s = p_.lock();
    return s ? s.get() : nullptr;
}

SceneObject& ObjRef::deref() const {
    if (auto* g = get()) return *g;
    throw MissingObjectError("The object reference is not set or its object is gone.");
}

// --- Component ---------------------------------------------------------------------------

Component::~Component() = default;

SceneObject& Component::object() const {
    if (!owner_)
        throw MissingObjectError("The " + std::string(typeName()) + " component is not attached or its object is gone.");
    return *owner_;
}

World& Component::world() const { return object().world(); }

void Component::markDirty() const {
    if (owner_) owner_->world().markDirty();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Told after the flag has changed, so the world sees the new value.
    if (owner_) owner_->world().componentEnabledChanged(*this);
}

bool Component::enabledInTree() const { return enabled_ && owner_ && !owner_->destroyed() && owner_->activeInTree(); }

bool Component::destroyed() const { return !owner_ || owner_->destroyed(); }

void Component::launch(Routine routine) {
    if (!routine) return;
    // Throws when the component has no owner, so an unattached component cannot launch.
    auto& obj = object();
    if (!obj.activeInTree() || obj.destroyed()) {
        throw Error("Cannot launch a routine on \"" + obj.path() + "\": the object is " +
                    (obj.destroyed() ? "destroyed" : "inactive") + ", so the routine would never run.");
    }
    obj.world().registerRoutine(*this, routine.release());
}

// --- SceneObject --------------------------------------------------------------------------

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // A component may be held elsewhere and outlive its object; with the owner cleared, object()
    // throws instead of following a dangling pointer.
    for (auto& c : components_) c->owner_ = nullptr;
}

bool SceneObject::activeInTree() const {
    // An object that is not live counts as inactive whatever its own flag and its parents' say.
    if (!live_) return false;
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    world_->activate(*this, active);
}

SceneObject& SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        throw IndexError("\"" + path() + "\" has " + std::to_string(childCount()) + " children; child " +
                         std::to_string(index) + " was asked for.");
    }
    return *children_[static_cast<size_t>(index)];
}

int SceneObject::indexInParent() const {
    const auto& list = parent_ ? parent_->children_ : (survivesLoads() ? world_->survivors() : world_->sceneRoots());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::moveUnder(SceneObject* parent) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it also refuses to put an object under itself.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) throw Error("Cannot parent \"" + path() + "\" under its own descendant.");
    // Erasing the object from its parent's list may drop the last other owner; this keeps it alive
    // until it is linked again.
    auto self = shared_from_this();
    // Must be read before relinking: the answer depends on the parents, and refreshActivation
    // needs the state from before the move.
    bool wasActive = activeInTree();
    world_->markDirty();
    if (parent_) {
        std::erase(parent_->children_, self);
    } else if (live_) {
        world_->detach(*this);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(self);
    } else if (live_) {
        world_->adoptRoots({self});
        return;
    }
    world_->refreshActivation(*this, wasActive);
}

Placement& SceneObject::editRect() {
    // Marked up front because writes through the returned reference cannot be noticed.
    world_->markDirty();
    return rect_;
}

void SceneObject::setRect(const Placement& p) {
    if (p == rect_) return;
    rect_ = p;
    world_->markDirty();
}

void SceneObject::attach(std::shared_ptr<Component> c) { world_->attachComponent(*this, std::move(c)); }

Component* SceneObject::componentNamed(std::string_view type) const {
    for (auto& c : components_)
        if (c->typeName() == type) return c.get();
    return nullptr;
}

// Only roots are listed as survivors, so an object deeper in the tree takes its answer from its
// topmost parent.
bool SceneObject::survivesLoads() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    for (auto& s : world_->survivors())
        if (s.get() == root) return true;
    return false;
}

std::string SceneObject::path() const {
    std::string p = name_;
    // Built from the leaf upwards: "Button", then "Panel/Button", then "Menu/Panel/Button".
    for (const SceneObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

}  // namespace rt
