#pragma once
// The runtime-permission service (Android's dangerous permissions, such as
// "android.permission.WRITE_EXTERNAL_STORAGE"). Each platform gives its own; the game sees only
// this.
//
// - isPermitted(p) says whether p is granted now.
// - request(p, onGranted, onDenied) returns at once and never calls either callback itself:
//   the answer arrives later, on the main thread, at the start of a later frame (pump()).
//   Each callback runs guarded: an error it raises is logged.
//
// The engine owns the instance, installs it as rt::platformServices().permissions and pumps it at the
// start of every frame.
#include <functional>
#include <string>

namespace rt {

class Permissions {
public:
    using Callback = std::function<void(const std::string& permission)>;

    Permissions() = default;
    virtual ~Permissions() = default;
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    virtual bool isPermitted(const std::string& permission) const = 0;
    void request(const std::string& permission, Callback onGranted = {}, Callback onDenied = {}) {
        doRequest(permission, std::move(onGranted), std::move(onDenied));
    }

    // Main thread, once per frame at its start: delivers the answers given so far, each
    // callback guarded. Whatever a callback requests is answered at a later pump.
    virtual void pump() = 0;

protected:
    // What an implementation provides behind request(); it must not call either callback.
    virtual void doRequest(const std::string& permission, Callback onGranted, Callback onDenied) = 0;
};

}  // namespace rt
