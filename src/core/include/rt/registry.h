#pragma once
// The component registry: each component class describes itself once, and scene files,
// scripted play and --check use that description.
//
//   class PersonajID : public rt::Component {
//       RT_COMPONENT(PersonajID)
//   public:
//       static inline int IDfusta = 0;
//       void ChangeFustaID(int id);
//       static void reflect(rt::ClassBuilder<PersonajID>& b) {
//           b.classField("IDfusta", &IDfusta)          // class-wide: expect-state PersonajID.IDfusta 3
//            .op("ChangeFustaID", &PersonajID::ChangeFustaID);
//       }
//   };
//   registry.add<PersonajID>();   // once, in the module's register function
//
// Scene-set fields (b.field) accept int, float, bool, std::string, enums, ObjRef, Ref<T>,
// SpritePtr, AudioClipPtr (rt/resources.h) and std::vector of any of these. Operations take nothing, or one
// int, float, bool or string. Readers see the file's values through rt::SceneValue, so this
// header, and every component's, stays free of the JSON parser.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/scene_value.h"

namespace rt {

// An operation's argument: nothing, or one value. ArgKind names Arg's alternatives in their
// order, so a kind is the index of what it holds.
using Arg = std::variant<std::monostate, int, float, bool, std::string>;
enum class ArgKind { None, Int, Float, Bool, String };

namespace detail {
template <class V, class... Ts>
constexpr size_t alternativeIndex(const std::variant<Ts...>*) {
    constexpr bool same[] = {std::is_same_v<V, Ts>...};
    for (size_t i = 0; i < sizeof...(Ts); ++i)
        if (same[i]) return i;
    return sizeof...(Ts);
}
}  // namespace detail

// The kind of argument an operation with these parameters takes: the index in Arg of its one
// parameter, by value or const reference (past the end when Arg holds no such type).
template <class... P>
inline constexpr ArgKind kArgKindOf = ArgKind::None;
template <class P>
inline constexpr ArgKind kArgKindOf<P> =
    ArgKind(detail::alternativeIndex<std::remove_cvref_t<P>>(static_cast<const Arg*>(nullptr)));

static_assert(std::variant_size_v<Arg> == size_t(ArgKind::String) + 1 && kArgKindOf<int> == ArgKind::Int &&
              kArgKindOf<float> == ArgKind::Float && kArgKindOf<bool> == ArgKind::Bool &&
              kArgKindOf<const std::string&> == ArgKind::String);

// Parameters an operation may take: nothing, or one value that Arg holds.
template <class... P>
concept OpParams = sizeof...(P) == 0 ||
                   (sizeof...(P) == 1 && ((kArgKindOf<P> != ArgKind::None && kArgKindOf<P> <= ArgKind::String) && ...));

// What a field setter needs while a scene is built. References are resolved after the whole
// tree exists, so a field may point forward in the file.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Resolves a path written in a scene file, relative to `from`: "A/B" from the scene's
    // roots, "./X" below from, "../X" beside from, "." from itself. Throws SceneError.
    virtual SceneObject& resolve(SceneObject& from, const std::string& path) = 0;
    // Runs fn once the whole tree has been built.
    virtual void defer(std::function<void()> fn) = 0;
    // Raises a SceneError that names the file and the object path.
    [[noreturn]] virtual void fail(SceneObject& at, const std::string& what) = 0;
    // A problem that does not stop the load (a missing sprite): logged, and reported by --check.
    virtual void warn(SceneObject& at, const std::string& what) = 0;
};

// A check that --check runs over every built scene, given its root objects as built (before
// any lifecycle call). The game adds its own, e.g. that every offered item has its sprites.
// It appends one line per problem.
using SceneCheck = std::function<void(const std::vector<std::shared_ptr<SceneObject>>& roots, const std::string& scene,
                                      std::vector<std::string>& problems)>;

// How one C++ type is read from a scene file and shown for inspection.
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<int> {
    static void read(int& v, const SceneValue& j, SceneObject&, LoadContext&) { v = j.asInt(); }
    static std::string show(const int& v) { return std::to_string(v); }
};
template <>
struct FieldTraits<float> {
    static void read(float& v, const SceneValue& j, SceneObject&, LoadContext&) { v = j.asFloat(); }
    static std::string show(const float& v);
};
template <>
struct FieldTraits<bool> {
    static void read(bool& v, const SceneValue& j, SceneObject&, LoadContext&) { v = j.asBool(); }
    static std::string show(const bool& v) { return v ? "True" : "False"; }
};
template <>
struct FieldTraits<std::string> {
    static void read(std::string& v, const SceneValue& j, SceneObject&, LoadContext&) { v = j.asString(); }
    static std::string show(const std::string& v) { return v; }
};
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& v, const SceneValue& j, SceneObject&, LoadContext&) { v = static_cast<E>(j.asInt()); }
    static std::string show(const E& v) { return std::to_string(static_cast<int>(v)); }
};
template <>
struct FieldTraits<ObjRef> {
    static void read(ObjRef& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
        if (j.isNull()) {
            v = nullptr;
            return;
        }
        std::string path = j.asString();
        ObjRef* slot = &v;
        SceneObject* from = &at;
        ctx.defer([slot, from, path, &ctx] { *slot = ObjRef(ctx.resolve(*from, path)); });
    }
    static std::string show(const ObjRef& v);
};
template <class C>
struct FieldTraits<Ref<C>> {
    static void read(Ref<C>& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
        if (j.isNull()) {
            v = nullptr;
            return;
        }
        std::string path = j.asString();
        Ref<C>* slot = &v;
        SceneObject* from = &at;
        ctx.defer([slot, from, path, &ctx] {
            SceneObject& target = ctx.resolve(*from, path);
            C* c = target.get<C>();
            if (!c) ctx.fail(*from, "\"" + path + "\" carries no " + std::string(C::kTypeName));
            *slot = Ref<C>(c);
        });
    }
    static std::string show(const Ref<C>& v) { return v ? v->object().path() : "none"; }
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
template <>
struct FieldTraits<Color> {
    static void read(Color& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const Color& v);
};
// [x, y]
template <>
struct FieldTraits<Vec2> {
    static void read(Vec2& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const Vec2& v);
};
template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(std::vector<T>& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
        v.clear();
        v.resize(j.size());  // sized first: deferred reference setters keep pointers into it
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::read(v[i], j[i], at, ctx);
    }
    static std::string show(const std::vector<T>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + FieldTraits<T>::show(v[i]);
        return s + "]";
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const SceneValue&, LoadContext&)> read;
    std::function<std::string(const Component&)> show;
};
struct ClassFieldInfo {
    std::string name;
    std::function<std::string()> show;
    std::function<void()> reset;  // back to the value it had at registration (for tests)
};
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};
struct ClassInfo {
    std::string name;
    std::function<std::shared_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<ClassFieldInfo> classFields;
    std::vector<OpInfo> ops;
    const FieldInfo* field(std::string_view n) const;
    const ClassFieldInfo* classField(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class V>
    ClassBuilder& field(const std::string& name, V T::*member) {
        info_.fields.push_back(
            {name,
             [member](Component& c, const SceneValue& j, LoadContext& ctx) {
                 auto& t = static_cast<T&>(c);
                 FieldTraits<V>::read(t.*member, j, c.object(), ctx);
             },
             [member](const Component& c) { return FieldTraits<V>::show(static_cast<const T&>(c).*member); }});
        return *this;
    }
    // A class-wide (static) value, readable by scripted play as Class.Field.
    template <class V>
    ClassBuilder& classField(const std::string& name, V* variable) {
        V initial = *variable;
        info_.classFields.push_back({name, [variable] { return FieldTraits<V>::show(*variable); },
                                     [variable, initial] { *variable = initial; }});
        return *this;
    }
    // fn may be T's own or a base class's; its parameter decides the kind of argument.
    template <class C, class... P>
    ClassBuilder& op(const std::string& name, void (C::*fn)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "an operation of another class");
        static_assert(OpParams<P...>, "an operation takes nothing, or one int, float, bool or string");
        info_.ops.push_back({name, kArgKindOf<P...>, [fn](Component& c, const Arg& a) {
                                 (static_cast<T&>(c).*fn)(std::get<std::remove_cvref_t<P>>(a)...);
                             }});
        return *this;
    }
    // An operation taking something the generic kinds cannot express (a clip, say): the
    // wired argument arrives as a string and fn converts it.
    ClassBuilder& opWith(const std::string& name, ArgKind kind, std::function<void(T&, const Arg&)> fn) {
        info_.ops.push_back({name, kind, [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); }});
        return *this;
    }

private:
    ClassInfo& info_;
};

class Registry {
public:
    // The registry of this process.
    static Registry& instance();

    template <class T>
    void add() {
        ClassInfo info;
        info.name = std::string(T::kTypeName);
        info.make = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        ClassBuilder<T> b(info);
        T::reflect(b);
        add(std::move(info));
    }
    void add(ClassInfo info);  // a second registration of a name replaces the first
    const ClassInfo* find(std::string_view name) const;
    std::vector<const ClassInfo*> all() const;
    // A second check of a name replaces the first, as a second registration of a class does,
    // so a game registered twice in one process checks each scene once.
    void addSceneCheck(std::string name, SceneCheck check);
    std::vector<SceneCheck> sceneChecks() const;
    // Resets every registered class-wide field to its value at registration.
    void resetClassFields() const;
    // "Class.Field" -> shown value; false when no such class-wide field.
    bool readClassField(std::string_view dotted, std::string& out) const;

private:
    std::map<std::string, ClassInfo, std::less<>> classes_;
    std::vector<std::pair<std::string, SceneCheck>> checks_;  // in the order first added
};

// Parses a wired argument for an operation; throws SceneError text on mismatch.
Arg parseArg(ArgKind kind, const SceneValue& j);

}  // namespace rt
