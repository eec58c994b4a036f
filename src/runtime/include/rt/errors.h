#pragma once
// Errors the runtime raises for scene faults. Each is caught around one dispatched unit
// (a lifecycle call, one event's listener list, one routine step) and written to the log.
#include <stdexcept>
#include <string>

namespace rt {

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An unset reference, a reference whose object is gone, or a component that is not there.
struct NullReferenceError : Error {
    explicit NullReferenceError(const std::string& what)
        : Error("NullReferenceException: " + what) {}
};

// A child index (or list index) that does not exist.
struct IndexError : Error {
    explicit IndexError(const std::string& what)
        : Error("ArgumentOutOfRangeException: " + what) {}
};

// A stored setting read as the wrong type.
struct TypeError : Error {
    explicit TypeError(const std::string& what) : Error("InvalidCastException: " + what) {}
};

// A scene or prefab file that cannot be built; the message names the file and object path.
struct SceneError : Error {
    using Error::Error;
};

}  // namespace rt
