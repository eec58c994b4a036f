#pragma once
// Errors the runtime raises for scene faults. Each is caught around one dispatched unit
// (a lifecycle call, one event's listener list, one routine step) and written to the log as
// "<kind>: <what>", so tests and scripted play's expect-log can match the kind.
#include <stdexcept>
#include <string>
#include <utility>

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

// A scene or prefab file that cannot be built. The message is "<file>: <where>: <what>",
// where being the object path (or a line); an error raised below the loader carries only
// what, and the loader raises it again with its file and place.
class SceneError : public Error {
public:
    explicit SceneError(const std::string& what) : SceneError({}, {}, what, false) {}
    SceneError(std::string file, std::string what) : SceneError(std::move(file), {}, std::move(what), false) {}
    SceneError(std::string file, std::string where, std::string what)
        : SceneError(std::move(file), std::move(where), std::move(what), true) {}

    const std::string& file() const { return file_; }  // empty when raised below the loader
    const std::string& where() const { return where_; }
    const std::string& fault() const { return what_; }  // what went wrong, without the place

    // The one way the parts are put together, for warnings too.
    static std::string format(const std::string& file, const std::string* where, const std::string& what) {
        std::string out = file.empty() ? std::string() : file + ": ";
        if (where) out += *where + ": ";
        return out + what;
    }

private:
    SceneError(std::string file, std::string where, std::string what, bool placed)
        : Error(format(file, placed ? &where : nullptr, what)),
          file_(std::move(file)),
          where_(std::move(where)),
          what_(std::move(what)) {}

    std::string file_, where_, what_;
};

}  // namespace rt
