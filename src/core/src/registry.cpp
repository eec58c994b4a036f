/*
 * Keeps the known component classes by name, with their fields, class fields and operations, and
 * converts values between scene data, typed fields and text. Lookups go in two steps, first the
 * class in the Registry, then the member in its ClassInfo, and give nullptr when nothing matches.
 * The pointers handed out lead into the registry's own entries, so registering a class again under
 * the same name makes pointers to its old members unusable.
 */
#include "rt/registry.h"

#include <cstdio>
#include <sstream>

#include "rt/errors.h"
#include "rt/typed_values.h"

namespace rt {

std::string FieldTraits<float>::show(const float& v) {
    std::ostringstream o;
    // The stream's default of six significant digits applies: 1234567 shows as 1.23457e+06.
    o << v;
    return o.str();
}

std::string FieldTraits<ObjRef>::show(const ObjRef& v) { return v ? v->path() : "none"; }

void FieldTraits<Color>::read(Color& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (j.isArray()) {
        if (j.size() < 3 || j.size() > 4) ctx.fail(at, "a colour array needs 3 or 4 numbers");
        // Three numbers mean an opaque colour: alpha becomes 1.
        v = {j[0].asFloat(), j[1].asFloat(), j[2].asFloat(), j.size() == 4 ? j[3].asFloat() : 1.0f};
        return;
    }
    std::string s = j.asString();
    // The "#" is demanded here, before parseHexColor is asked, so bare digits are refused.
    if (s.empty() || s[0] != '#' || !parseHexColor(s, v))
        ctx.fail(at, "\"" + s + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
}

std::string FieldTraits<Color>::show(const Color& v) {
    char buf[16];
    // Clamps to 0..255 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, shown as 80.
    auto c = [](float f) { return static_cast<unsigned>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c(v.r), c(v.g), c(v.b), c(v.a));
    return buf;
}

void FieldTraits<Vec2>::read(Vec2& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (!j.isArray() || j.size() != 2) ctx.fail(at, "expected [x, y]");
    v = {j[0].asFloat(), j[1].asFloat()};
}

std::string FieldTraits<Vec2>::show(const Vec2& v) {
    return "(" + FieldTraits<float>::show(v.x) + ", " + FieldTraits<float>::show(v.y) + ")";
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const ClassFieldInfo* ClassInfo::classField(std::string_view n) const {
    for (auto& f : classFields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* ClassInfo::op(std::string_view n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

void Registry::add(ClassInfo info) {
    // Copied first, because info is moved from in the next statement.
    std::string name = info.name;
    classes_[name] = std::move(info);
}

void Registry::addSceneCheck(std::string name, SceneCheck check) {
    for (auto& [n, c] : checks_)
        if (n == name) {
            // A check added again under its name takes the old one's place in the order instead of
            // running twice.
            c = std::move(check);
            return;
        }
    checks_.emplace_back(std::move(name), std::move(check));
}

std::vector<SceneCheck> Registry::sceneChecks() const {
    std::vector<SceneCheck> out;
    for (auto& [_, c] : checks_) out.push_back(c);
    return out;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [_, c] : classes_) out.push_back(&c);
    return out;
}

void Registry::resetClassFields() const {
    for (auto& [_, c] : classes_)
        for (auto& f : c.classFields) f.reset();
}

// Splits at the first dot, so "A.b.c" asks class "A" for a field named "b.c". On false, out is
// left as it was.
bool Registry::readClassField(std::string_view dotted, std::string& out) const {
    auto dot = dotted.find('.');
    if (dot == std::string_view::npos) return false;
    const ClassInfo* c = find(dotted.substr(0, dot));
    if (!c) return false;
    const ClassFieldInfo* f = c->classField(dotted.substr(dot + 1));
    if (!f) return false;
    out = f->show();
    return true;
}

// The error texts are sentence endings: resolveWiredCall puts the component and operation in front
// of them. For ArgKind::None the given value is ignored, not refused.
Arg parseArg(ArgKind kind, const SceneValue& j) {
    switch (kind) {
        case ArgKind::None: return std::monostate{};
        case ArgKind::Int:
            if (!j.isInteger()) throw SceneError("expects a whole number argument");
            return j.asInt();
        case ArgKind::Float:
            if (!j.isNumber()) throw SceneError("expects a number argument");
            return j.asFloat();
        case ArgKind::Bool:
            if (!j.isBool()) throw SceneError("expects true or false");
            return j.asBool();
        case ArgKind::String:
            if (!j.isString()) throw SceneError("expects a text argument");
            return j.asString();
    }
    // Reached only by a kind outside the listed ones.
    return std::monostate{};
}

}  // namespace rt
