/*
 * Binds a call described in scene JSON to the live component and registered operation it names, so
 * a mistake in the scene is reported against the object that holds the call while the call is
 * being resolved.
 */
#include "rt/event.h"

#include "scene_json.h"

namespace rt {

void resolveWiredCall(WiredCall& out, const SceneValue& call, SceneObject& at, LoadContext& ctx, ArgKind eventValue) {
    const Json& j = SceneJson::of(call);
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("op"))
        ctx.fail(at, "a wired call needs \"target\", \"component\" and \"op\"");
    if (!j["target"].is_string() || !j["component"].is_string() || !j["op"].is_string())
        ctx.fail(at, "a wired call's \"target\", \"component\" and \"op\" must be texts");
    std::string path = j["target"].get<std::string>();
    std::string type = j["component"].get<std::string>();
    std::string opName = j["op"].get<std::string>();
    SceneObject& target = ctx.resolve(at, path);
    const ClassInfo* info = Registry::instance().find(type);
    if (!info) ctx.fail(at, "wired call: unknown component \"" + type + "\"");
    const OpInfo* op = info->op(opName);
    if (!op) ctx.fail(at, "wired call: " + type + " has no operation \"" + opName + "\"");
    Component* comp = target.componentNamed(type);
    if (!comp) ctx.fail(at, "wired call: \"" + path + "\" carries no " + type);
    // Held weakly: a wired call does not keep its target component alive.
    out.target = comp->weak_from_this();
    // Points into the registry's own entry for the class, so it holds only until that class is
    // registered again.
    out.op = op;
    out.description = target.path() + ":" + type + "." + opName;
    if (j.contains("arg")) {
        try {
            out.arg = parseArg(op->arg, call["arg"]);
        } catch (const SceneError& e) {
            // parseArg names only the kind it wanted; the component and operation are put in front
            // of its words here.
            ctx.fail(at, "wired call " + type + "." + opName + " " + e.what());
        }
    } else if (op->arg == ArgKind::None) {
        out.arg = std::monostate{};
    } else if (op->arg == eventValue) {
        // With no "arg", an operation taking a Float can still be wired to an event that sends a
        // Float.
        out.passEventValue = true;
    } else {
        ctx.fail(at, "wired call " + type + "." + opName + " needs an \"arg\"");
    }
}

}  // namespace rt
