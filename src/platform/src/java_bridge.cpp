// The recording front of every Java bridge; the desktop classes are in java_bridge_desktop.cpp.
#include "rt/java_bridge.h"

#include "rt/log.h"

namespace rt {
namespace {

const char* kindName(JavaCall::Kind k) {
    switch (k) {
        case JavaCall::Kind::FindClass: return "FindClass";
        case JavaCall::Kind::GetStaticField: return "GetStatic";
        case JavaCall::Kind::CallStatic: return "CallStatic";
        case JavaCall::Kind::Call: return "Call";
        case JavaCall::Kind::NewObject: return "New";
        case JavaCall::Kind::Release: return "Release";
    }
    return "?";
}

// A byte array shows only its size, such as "byte[3]", which keeps a whole picture out of a
// message. Handles appear as "#4" and strings in quotes, so the handle 4, the int 4 and the string
// "4" stay distinct.
std::string showValue(const JavaValue& v) {
    if (auto* o = std::get_if<JavaObject>(&v)) return o->id ? "#" + std::to_string(o->id) : "null";
    if (auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    return "byte[" + std::to_string(std::get<JavaBytes>(v).size()) + "]";
}

}  // namespace

// Builds the line from left to right: kind, class, member, arguments, then outcome. A Call of
// "size" on class "a.B" that returned the int 3 reads "Call a.B.size() -> 3".
std::string JavaCall::text() const {
    std::string s = kindName(kind);
    s += ' ';
    if (kind == Kind::Release) return s + "#" + std::to_string(target.id);
    s += className;
    if (!member.empty()) s += "." + member;
    if (kind != Kind::FindClass && kind != Kind::GetStaticField) {
        s += '(';
        for (size_t i = 0; i < args.size(); ++i) s += (i ? ", " : "") + showValue(args[i]);
        s += ')';
    }
    // An error takes the place of the result, since a call that raised has none to show. A Void
    // call that succeeded ends after its arguments.
    if (!error.empty()) return s + " !! " + error;
    if (returns == Returns::Object || kind == Kind::FindClass || kind == Kind::NewObject)
        s += " -> " + showValue(resultObject);
    else if (returns == Returns::String) s += " -> \"" + resultString + "\"";
    else if (returns == Returns::Int) s += " -> " + std::to_string(resultInt);
    return s;
}

// The one route to perform() for all calls except release(). It works on its own copy of the call,
// has perform() fill in the result fields, records the outcome and returns the completed call,
// from which each wrapper takes the field matching the kind it asked for.
JavaCall JavaBridge::run(JavaCall call) {
    try {
        perform(call);
    } catch (const JavaError& e) {
        // The text is stored before recording so that failed calls appear in the record too. The
        // bare throw then passes the same exception on to the caller.
        call.error = e.what();
        record(call);
        throw;
    }
    record(call);
    return call;
}

JavaObject JavaBridge::findClass(const std::string& name) {
    JavaCall c;
    c.kind = JavaCall::Kind::FindClass;
    c.returns = JavaCall::Returns::Object;
    c.className = name;
    // There is no target here: the class is known only by name until this call returns its handle.
    return run(std::move(c)).resultObject;
}

JavaObject JavaBridge::getStaticObjectField(JavaObject cls, const std::string& field) {
    JavaCall c;
    c.kind = JavaCall::Kind::GetStaticField;
    c.returns = JavaCall::Returns::Object;
    c.target = cls;
    // Looked up before run(), so the record can name the class even if perform() throws.
    c.className = classOf(cls);
    c.member = field;
    return run(std::move(c)).resultObject;
}

std::string JavaBridge::getStaticStringField(JavaObject cls, const std::string& field) {
    JavaCall c;
    c.kind = JavaCall::Kind::GetStaticField;
    // Apart from the result field read at the end, this is all that differs from the object
    // version: it tells perform() which kind of field is wanted.
    c.returns = JavaCall::Returns::String;
    c.target = cls;
    c.className = classOf(cls);
    c.member = field;
    return run(std::move(c)).resultString;
}

namespace {
// Copies the arguments into the call, so a recorded call stays valid after the caller's own
// arguments are gone.
JavaCall makeCall(JavaCall::Kind kind, JavaCall::Returns returns, JavaObject target, std::string cls,
                  const std::string& method, const JavaArgs& args) {
    JavaCall c;
    c.kind = kind;
    c.returns = returns;
    c.target = target;
    c.className = std::move(cls);
    c.member = method;
    c.args = args;
    return c;
}
}  // namespace

void JavaBridge::callStaticVoid(JavaObject cls, const std::string& method, const JavaArgs& args) {
    // The returned call is dropped, but a JavaError still reaches the caller.
    run(makeCall(JavaCall::Kind::CallStatic, JavaCall::Returns::Void, cls, classOf(cls), method, args));
}
JavaObject JavaBridge::callStaticObject(JavaObject cls, const std::string& method, const JavaArgs& args) {
    return run(makeCall(JavaCall::Kind::CallStatic, JavaCall::Returns::Object, cls, classOf(cls), method, args))
        .resultObject;
}
std::string JavaBridge::callStaticString(JavaObject cls, const std::string& method, const JavaArgs& args) {
    return run(makeCall(JavaCall::Kind::CallStatic, JavaCall::Returns::String, cls, classOf(cls), method, args))
        .resultString;
}
void JavaBridge::callVoid(JavaObject obj, const std::string& method, const JavaArgs& args) {
    run(makeCall(JavaCall::Kind::Call, JavaCall::Returns::Void, obj, classOf(obj), method, args));
}
JavaObject JavaBridge::callObject(JavaObject obj, const std::string& method, const JavaArgs& args) {
    return run(makeCall(JavaCall::Kind::Call, JavaCall::Returns::Object, obj, classOf(obj), method, args)).resultObject;
}
std::string JavaBridge::callString(JavaObject obj, const std::string& method, const JavaArgs& args) {
    return run(makeCall(JavaCall::Kind::Call, JavaCall::Returns::String, obj, classOf(obj), method, args)).resultString;
}
int32_t JavaBridge::callInt(JavaObject obj, const std::string& method, const JavaArgs& args) {
    return run(makeCall(JavaCall::Kind::Call, JavaCall::Returns::Int, obj, classOf(obj), method, args)).resultInt;
}
JavaObject JavaBridge::newObject(const std::string& className, const JavaArgs& args) {
    // A constructor call has a null target and takes its class by name, so the caller needs no
    // class handle first.
    return run(makeCall(JavaCall::Kind::NewObject, JavaCall::Returns::Object, {}, className, "<init>", args))
        .resultObject;
}

// Bypasses run() because doRelease() reports a dead handle by returning false rather than by
// throwing.
void JavaBridge::release(JavaObject obj) {
    JavaCall c;
    c.kind = JavaCall::Kind::Release;
    c.target = obj;
    // Must come before doRelease(): classOf() gives "" once the handle is released.
    c.className = classOf(obj);
    // A null handle skips doRelease() and is still recorded, with no error.
    if (obj && !doRelease(obj)) {
        c.error = "the handle #" + std::to_string(obj.id) + " was not live";
        log("Java bridge: released the handle #", obj.id, " that was not live (released twice?).");
    }
    record(std::move(c));
}

}  // namespace rt
