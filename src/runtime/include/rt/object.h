#pragma once
// Scene objects and components.
//
// - A scene object has a name, an active flag, a parent and ordered children, a UI rectangle,
//   and carries components. It is active in the hierarchy when it and all its parents are.
// - Game code holds other objects through ObjRef and components through Ref<T>: checked
//   handles. Using one that is unset or whose object is gone throws NullReferenceError.
// - child(i) throws IndexError for an index that does not exist.
// - Lifecycle of a component, in order: awake (once, when its object is first active in the
//   hierarchy), onEnable, start (once, at the beginning of the next frame, before its first
//   update), update (every frame while enabled and active), onDisable, onDestroy,
//   onApplicationQuit. See World for when each runs.
#include <coroutine>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/errors.h"
#include "rt/rect.h"

namespace rt {

class World;
class GameObject;
class Component;
class Routine;

// Checked handle to a scene object.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(const std::shared_ptr<GameObject>& p) : p_(p) {}
    ObjRef(GameObject& o);
    ObjRef(GameObject* o);

    // Throws NullReferenceError when unset or gone.
    GameObject* operator->() const { return &deref(); }
    GameObject& operator*() const { return deref(); }
    GameObject& deref() const;

    GameObject* get() const noexcept;           // nullptr when unset or gone
    explicit operator bool() const noexcept { return get() != nullptr; }
    friend bool operator==(const ObjRef& a, const ObjRef& b) noexcept { return a.get() == b.get(); }

private:
    std::weak_ptr<GameObject> p_;
};

// Checked handle to a component of type T.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    Ref(T* c);   // c must be owned by a scene object (any live component is)

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        T* p = get();
        if (!p) throw NullReferenceError(std::string("The ") + std::string(T::kTypeName) +
                                         " reference is not set or its object is gone.");
        return *p;
    }
    T* get() const noexcept { auto s = p_.lock(); return s ? s.get() : nullptr; }
    explicit operator bool() const noexcept { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.get() == b.get(); }

private:
    std::weak_ptr<T> p_;
};

// Inside a component class: RT_COMPONENT(ClassName) gives it its registered type name.
#define RT_COMPONENT(Name)                                          \
public:                                                             \
    static constexpr std::string_view kTypeName = #Name;           \
    std::string_view typeName() const override { return kTypeName; }

class Component : public std::enable_shared_from_this<Component> {
public:
    virtual ~Component();
    virtual std::string_view typeName() const = 0;

    GameObject& gameObject() const;
    World& world() const;

    // Disabling a component stops its update and runs onDisable (when its object is active).
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool destroyed() const;   // its object is marked for destruction
    bool started() const { return started_; }   // its start step has run

    // Lifecycle hooks; all default to nothing.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}

    // Timed routines. The first step runs at once, inside this call. Routines stop when this
    // component's object is deactivated or destroyed. Any number may run at once.
    void startRoutine(Routine routine);
    void stopAllRoutines();

private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;   // onEnable ran and onDisable has not since
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Runs awake/onEnable or onDisable over the subtree whose state in the hierarchy changes.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject& child(int index) const;   // throws IndexError
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    // Moves this object under a new parent (nullptr: a root of the scene), at the end.
    void setParent(GameObject* parent);

    // The first component of type T (or derived from T), or nullptr.
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Like get, but throws NullReferenceError naming the object and the type.
    template <class T>
    T& require() const {
        if (auto* t = get<T>()) return *t;
        throw NullReferenceError(std::string("No ") + std::string(T::kTypeName) + " on \"" +
                                 path() + "\".");
    }
    template <class T>
    Ref<T> ref() const {
        for (auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return {};
    }
    // Adds a component. If the object is active in the hierarchy, awake and onEnable run now.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T& r = *c;
        attach(c);
        return r;
    }
    void attach(std::shared_ptr<Component> c);
    Component* getByTypeName(std::string_view type) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }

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
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    RectTransform rect_;
};

template <class T>
Ref<T>::Ref(T* c) {
    if (c) p_ = std::static_pointer_cast<T>(static_cast<Component*>(c)->shared_from_this());
}

}  // namespace rt
