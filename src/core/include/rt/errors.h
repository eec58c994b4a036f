#pragma once
// Errors the runtime raises for scene faults. Each is caught around one dispatched unit
// (a lifecycle call, one event's listener list, one routine step) and written to the log as
// "<kind>: <what>", so tests and scripted play's expect-log can match the kind.
#include <stdexcept>
#include <string>

namespace rt {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An unset reference, a reference whose object is gone, or a component that is not there.
struct MissingObjectError : Error {
    static constexpr const char* kKind = "missing object";
    explicit MissingObjectError(const std::string& what) : Error(std::string(kKind) + ": " + what) {}
};

// A child index (or list index) that does not exist.
struct IndexError : Error {
    static constexpr const char* kKind = "index out of range";
    explicit IndexError(const std::string& what) : Error(std::string(kKind) + ": " + what) {}
};

// A stored setting read as the wrong type.
struct TypeError : Error {
    static constexpr const char* kKind = "wrong type";
    explicit TypeError(const std::string& what) : Error(std::string(kKind) + ": " + what) {}
};

// A scene or prefab file that cannot be built; the message names the file and object path.
struct SceneError : Error {
    using Error::Error;
};

}  // namespace rt
