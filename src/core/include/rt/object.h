#pragma once
// Scene objects and components.
//
// - A scene object has a name, an active flag, a parent and ordered children, a placement,
//   and carries components. It is active in the tree when it and all its parents are.
// - Game code holds other objects through ObjRef and components through Ref<T>: checked
//   handles. Using one that is unset or whose object is gone throws MissingObjectError.
// - child(i) throws IndexError for an index that does not exist.
// - Lifecycle of a component, in order: onCreate (once, when its object is first active in the
//   tree), onEnabled, onStart (once, at the beginning of the next frame, before its first
//   onFrame), onFrame (every frame while enabled and active), onDisabled, onDestroyed,
//   onQuit. See World for when each runs.
#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/errors.h"
#include "rt/placement.h"

namespace rt {

class World;
class SceneObject;
class Component;
class Routine;

// Checked handle to a scene object.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(const std::shared_ptr<SceneObject>& p) : p_(p) {}
    ObjRef(SceneObject& o);
    ObjRef(SceneObject* o);

    // Throws MissingObjectError when unset or gone.
    SceneObject* operator->() const { return &deref(); }
    SceneObject& operator*() const { return deref(); }
    SceneObject& deref() const;

    SceneObject* get() const noexcept;  // nullptr when unset or gone
    explicit operator bool() const noexcept { return get() != nullptr; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) noexcept { return a.get() == b.get(); }

private:
    std::weak_ptr<SceneObject> p_;
};

// Checked handle to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    Ref(T* c);  // c must be owned by a scene object (any live component is)

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        T* p = get();
        if (!p)
            throw MissingObjectError(std::string("The ") + std::string(T::kTypeName) +
                                     " reference is not set or its object is gone.");
        return *p;
    }
    T* get() const noexcept {
        auto s = p_.lock();
        return s ? s.get() : nullptr;
    }
    explicit operator bool() const noexcept { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }

private:
    std::weak_ptr<T> p_;
};

// Inside a component class: RT_COMPONENT(ClassName) gives it its registered type name.
#define RT_COMPONENT(Name)                               \
public:                                                  \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view typeName() const override { return kTypeName; }

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    virtual std::string_view typeName() const = 0;

    SceneObject& object() const;
    World& world() const;

    // Disabling a component stops its onFrame and runs onDisabled (when its object is active).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool enabledInTree() const;
    bool destroyed() const;  // its object is marked for destruction
    bool started() const { return started_; }  // its start step has run

    // Lifecycle hooks; all default to nothing.
    virtual void onCreate() {}
    virtual void onEnabled() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onQuit() {}

    // Timed routines. The first step runs at once, inside this call. Routines stop when this
    // component's object is deactivated or destroyed. Any number may run at once.
    void launch(Routine routine);

protected:
    // What this component draws changed: the frame is drawn again. Before it is attached,
    // nothing (attaching draws it anyway).
    void markDirty() const;

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // onEnabled ran and onDisabled has not since
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool active() const { return active_; }
    bool activeInTree() const;
    // Runs onCreate/onEnabled or onDisabled over the subtree whose state in the tree changes.
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject& child(int index) const;  // throws IndexError
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    int indexInParent() const;
    // Moves this object under a new parent (nullptr: a root of the scene), at the end.
    void moveUnder(SceneObject* parent);

    // The first component of type T (or derived from T), or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Like get, but throws MissingObjectError naming the object and the type.
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw MissingObjectError(std::string("No ") + std::string(T::kTypeName) + " on \"" + path() + "\".");
    }
    template <class T>
    Ref<T> ref() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    // Adds a component. If the object is active in the tree, onCreate and onEnabled run now.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& r = *c;
        attach(c);
        return r;
    }
    void attach(std::shared_ptr<Component> c);
    Component* componentNamed(std::string_view type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    const Placement& rect() const { return rect_; }
    // For changing the placement: the frame is drawn again. Code that places an object every
    // frame sets it whole instead, which draws again only when it differs.
    Placement& editRect();
    void setRect(const Placement& p);

    World& world() const { return *world_; }
    bool destroyed() const { return destroyed_; }
    // Part of the world's tree (false while a scene is being built, before it is adopted).
    bool live() const { return live_; }
    bool survivesLoads() const;
    // Names from the root down, joined by '/'.
    std::string path() const;

private:
    friend class World;
    friend class Component;
    World* world_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool live_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Placement rect_;
};

template <class T>
Ref<T>::Ref(T* c) {
    if (c) p_ = std::static_pointer_cast<T>(static_cast<Component*>(c)->shared_from_this());
}

}  // namespace rt
