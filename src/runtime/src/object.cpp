/*
 * Implements the checked handles and the object tree that components hang on. Parents own their
 * children through shared pointers, while handles and parent links own nothing. Changes to
 * activation, enabling, attachment and routines are passed to the World, which has to know the
 * state before and after, so the order of steps in those methods matters.
 */
#include "rt/object.h"

#include <algorithm>

#include "rt/world.h"

namespace rt {

// --- ObjRef ------------------------------------------------------------------------------

ObjRef::ObjRef(GameObject& o) : p_(o.shared_from_this()) {}
// A null pointer leaves the handle unset. A non-null object must already be owned by a shared_ptr,
// or shared_from_this throws.
ObjRef::ObjRef(GameObject* o) {
    if (o) p_ = o->shared_from_this();
}

// The lock ends on return, so the pointer does not keep the object alive. An object merely marked
// as destroyed still resolves while something owns it.
GameObject* ObjRef::get() const noexcept {
    auto s = p_.lock();
    return s ? s.get() : nullptr;
}

GameObject& ObjRef::deref() const {
    if (auto* g = get()) return *g;
    throw NullReferenceError("The object reference is not set or its object has been destroyed.");
}

// --- Component ---------------------------------------------------------------------------

Component::~Component() = default;

// The owner is null before attachment and again once the object has been freed.
GameObject& Component::gameObject() const {
    if (!owner_) throw NullReferenceError(std::string(typeName()) + " is not attached to an object.");
    return *owner_;
}

World& Component::world() const { return gameObject().world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // The flag is set before the World is told, so code it runs reads the new value. Without an
    // owner the flag is just stored.
    enabled_ = on;
    if (owner_) owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->destroyed() && owner_->activeInHierarchy();
}

bool Component::destroyed() const { return !owner_ || owner_->destroyed(); }

void Component::startRoutine(Routine routine) {
    if (!routine) return;
    auto& obj = gameObject();
    // Checked before release(), so a refused routine is still held by its wrapper when the error
    // is thrown.
    if (!obj.activeInHierarchy() || obj.destroyed()) {
        throw Error("Coroutine couldn't be started because the the game object '" + obj.name() +
                    "' is inactive!");
    }
    obj.world().registerRoutine(*this, routine.release());
}

void Component::stopAllRoutines() {
    if (owner_) owner_->world().stopRoutines(*this);
}

// --- GameObject --------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() {
    // A component can outlive its object if another shared_ptr holds it; clearing the link makes
    // gameObject() throw instead of following a dangling pointer.
    for (auto& c : components_) c->owner_ = nullptr;
}

bool GameObject::activeInHierarchy() const {
    // An object not yet adopted by the world counts as inactive whatever its flags say.
    if (!live_) return false;
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    // Compares the object's own flag, not its state in the hierarchy, so a change under an
    // inactive parent still goes through.
    if (active_ == active) return;
    world_->activate(*this, active);
}

GameObject& GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        throw IndexError("Index was out of range. \"" + path() + "\" has " + std::to_string(childCount()) +
                         " children; child " + std::to_string(index) + " was asked for.");
    }
    return *children_[static_cast<size_t>(index)];
}

// Roots have no parent list, so their position is looked up among the survivors or the scene
// roots; -1 means the object is in neither, as with a root still being built.
int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_
                               : (survivesLoads() ? world_->survivors() : world_->sceneRoots());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_) return;
    // The climb starts at the new parent itself, so parenting an object to itself is refused as
    // well. A cycle would make the upward walks here endless.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) throw Error("Cannot parent \"" + path() + "\" under its own descendant.");
    // The old parent's list may hold the last owning pointer, so this one keeps the object alive
    // through the erase.
    auto self = shared_from_this();
    // Read before the links change, because refreshActivation needs the earlier state to compare
    // with.
    bool wasActive = activeInHierarchy();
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

void GameObject::attach(std::shared_ptr<Component> c) { world_->attachComponent(*this, std::move(c)); }

// Matches the exact type name, unlike get<T>(), which also accepts derived types.
Component* GameObject::getByTypeName(std::string_view type) const {
    for (auto& c : components_)
        if (c->typeName() == type) return c.get();
    return nullptr;
}

// Surviving is decided at the root, so a nested object gets the answer of its topmost ancestor.
bool GameObject::survivesLoads() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    for (auto& s : world_->survivors())
        if (s.get() == root) return true;
    return false;
}

std::string GameObject::path() const {
    std::string p = name_;
    // Prepends while climbing: Ok under Dialog under Menu becomes Dialog/Ok, then Menu/Dialog/Ok.
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

}  // namespace rt
