/*
 * Makes short sequences of Java calls to end the process or to open an address. Each sequence
 * keeps its handles in a local Handles object inside the try block, so they are released before
 * the catch block runs. Standard exceptions are logged here and do not reach the caller.
 */
#include "game/shell/android_calls.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "game/config.h"
#include "rt/app.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/services.h"

namespace game::android {

namespace {

// The handles one call sequence made, released in reverse order however it ends.
class Handles {
public:
    explicit Handles(rt::JavaBridge& java) : java_(java) {}
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) java_.release(*it);
    }
    // Passes the handle through so that a call can be wrapped in place; an empty one is not
    // recorded and so not released later.
    rt::JavaObject keep(rt::JavaObject obj) {
        if (obj) held_.push_back(obj);
        return obj;
    }

private:
    rt::JavaBridge& java_;
    std::vector<rt::JavaObject> held_;
};

}  // namespace

void exitProcess() {
    try {
        rt::JavaBridge& java = rt::java();
        Handles h(java);
        rt::JavaObject system = h.keep(java.findClass("java.lang.System"));
        java.callStaticVoid(system, "exit", {int32_t{0}});
        // Should the exit call come back without an error, this skips the ordinary quit, which is
        // kept for a failed call.
        return;
    } catch (const std::exception& e) {
        rt::log("java.lang.System.exit(0) failed: ", e.what(), "; quitting the application instead.");
    }
    rt::app().quit();
}

void openViewIntent(const std::string& url) {
    try {
        rt::JavaBridge& java = rt::java();
        Handles h(java);
        rt::JavaObject uriClass = h.keep(java.findClass("android.net.Uri"));
        rt::JavaObject uri = h.keep(java.callStaticObject(uriClass, "parse", {url}));
        rt::JavaObject intentClass = h.keep(java.findClass("android.content.Intent"));
        std::string action = java.getStaticStringField(intentClass, "ACTION_VIEW");
        // Matches Java's Intent(String, Uri) constructor: the action comes first, then the
        // address.
        rt::JavaObject intent = h.keep(java.newObject("android.content.Intent", {action, uri}));
        rt::JavaObject activityClass = h.keep(java.findClass(config::kActivityClass));
        rt::JavaObject activity = h.keep(java.getStaticObjectField(activityClass, "currentActivity"));
        java.callVoid(activity, "startActivity", {intent});
    } catch (const std::exception& e) {
        rt::log("Opening ", url, " through a view intent failed: ", e.what());
    }
}

}  // namespace game::android
