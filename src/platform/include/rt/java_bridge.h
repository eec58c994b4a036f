#pragma once
// The Java bridge: the game reaches Android classes by name, as through JNI.
//
//   auto& j = rt::java();
//   rt::JavaObject uriClass = j.findClass("android.net.Uri");
//   rt::JavaObject uri = j.callStaticObject(uriClass, "parse", {link});
//   ...
//   j.release(uri);
//   j.release(uriClass);
//
// - Handles are plain values; whatever a call returns (a class handle included) stays live
//   until release(). A null object is JavaObject{} (what a method that returned null gives).
// - Methods are found by name and by the kinds of the arguments given, and by the kind of
//   result asked for (callStaticVoid / ...Object / ...String / ...Int), as JNI finds them by
//   signature. A missing class, method or field raises JavaError with Android's text:
//   "java.lang.ClassNotFoundException: ...", "java.lang.NoSuchMethodError: ...",
//   "java.lang.NoSuchFieldError: ...". An exception a Java method throws arrives the same way.
// - A Java null String arrives as "".
// - Main thread only; every call is synchronous.
// - Tests can have every call (with its arguments and outcome) and every release recorded;
//   the record is off unless one turns it on, as a photo's call carries its whole PNG.
//
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "rt/errors.h"

namespace rt {

struct JavaError : Error {
    using Error::Error;
};

struct JavaObject {
    int64_t id = 0;  // 0: null
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const JavaObject&, const JavaObject&) = default;
};

using JavaBytes = std::vector<uint8_t>;
// One argument: an object (or null), a string, a 32-bit int or a byte array.
using JavaValue = std::variant<JavaObject, std::string, int32_t, JavaBytes>;
using JavaArgs = std::vector<JavaValue>;

// One recorded bridge call.
struct JavaCall {
    enum class Kind { FindClass, GetStaticField, CallStatic, Call, NewObject, Release };
    enum class Returns { Void, Object, String, Int };
    Kind kind = Kind::FindClass;
    Returns returns = Returns::Void;
    std::string className;  // the class named, or the class of the target
    std::string member;  // field or method name ("<init>" for constructors)
    JavaObject target;  // the class handle or object called on, or released
    JavaArgs args;
    JavaObject resultObject;
    std::string resultString;
    int32_t resultInt = 0;
    std::string error;  // the JavaError's text when the call raised
    std::string text() const;  // "CallStatic android.net.Uri.parse(\"https://a\") -> #4", for messages
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // A handle to a class, by its Java name ("android.net.Uri").
    JavaObject findClass(const std::string& name);
    JavaObject getStaticObjectField(JavaObject cls, const std::string& field);
    std::string getStaticStringField(JavaObject cls, const std::string& field);
    void callStaticVoid(JavaObject cls, const std::string& method, const JavaArgs& args = {});
    JavaObject callStaticObject(JavaObject cls, const std::string& method, const JavaArgs& args = {});
    std::string callStaticString(JavaObject cls, const std::string& method, const JavaArgs& args = {});
    void callVoid(JavaObject obj, const std::string& method, const JavaArgs& args = {});
    JavaObject callObject(JavaObject obj, const std::string& method, const JavaArgs& args = {});
    std::string callString(JavaObject obj, const std::string& method, const JavaArgs& args = {});
    int32_t callInt(JavaObject obj, const std::string& method, const JavaArgs& args = {});
    // A new object of the class, made by the constructor that fits the arguments.
    JavaObject newObject(const std::string& className, const JavaArgs& args = {});
    // Ends a handle. Releasing null does nothing; releasing twice is logged, not fatal.
    void release(JavaObject obj);

    // --- for tests --------------------------------------------------------------------------
    // Off by default: a game session outside the tests keeps no record (turning it off
    // forgets what was recorded).
    void recordCalls(bool on) {
        recording_ = on;
        if (!on) calls_.clear();
    }
    bool recordingCalls() const { return recording_; }
    std::vector<JavaCall> calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Handles given out and not yet released.
    virtual size_t liveHandles() const = 0;
    virtual bool isLive(JavaObject obj) const = 0;
    // The Java class name of a live handle's object ("" for null or a released handle); for a
    // class handle, the class it names.
    virtual std::string classOf(JavaObject obj) const = 0;

protected:
    // What an implementation provides. perform() fills the result fields of `call` or throws
    // JavaError; doRelease() ends a handle and returns false when it was not live.
    virtual void perform(JavaCall& call) = 0;
    virtual bool doRelease(JavaObject obj) = 0;

private:
    JavaCall run(JavaCall call);
    void record(JavaCall call) {
        if (recording_) calls_.push_back(std::move(call));
    }
    std::vector<JavaCall> calls_;
    bool recording_ = false;
};

}  // namespace rt
