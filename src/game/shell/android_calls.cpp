/*
 * Reaches Android's Java classes by name through the runtime's bridge. Each public function runs
 * its whole call sequence in one try block and keeps the object handles in a local Handles, so
 * they are released on return and also when an exception unwinds, before the catch body runs. A
 * std::exception is logged and not passed on: exitProcess then falls back to an ordinary quit, and
 * sharePhoto reports false.
 */
#include "game/shell/android_calls.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "game/config.h"
#include "rt/app.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/platform_services.h"

namespace game::android {

namespace {

// The handles one call sequence made, released in reverse order however it ends.
class Handles {
public:
    explicit Handles(rt::JavaBridge& java) : java_(java) {}
    // A copy would release the same handles a second time.
    Handles(const Handles&) = delete;
    Handles& operator=(const Handles&) = delete;
    ~Handles() {
        for (auto it = held_.rbegin(); it != held_.rend(); ++it) java_.release(*it);
    }
    rt::JavaObject keep(rt::JavaObject obj) {
        // A null handle is passed through but not stored, so the destructor releases only real
        // ones.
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
        // System.exit takes a Java int, which is 32 bits wide.
        java.callStaticVoid(system, "exit", {int32_t{0}});
        return;
    } catch (const std::exception& e) {
        rt::log("java.lang.System.exit(0) failed: ", e.what(), "; quitting the application instead.");
    }
    // Reached only through the catch above, since the try block returns after the exit call.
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
        // These arguments match the Intent(String, Uri) constructor, so the address travels as the
        // intent's data.
        rt::JavaObject intent = h.keep(java.newObject("android.content.Intent", {action, uri}));
        rt::JavaObject activityClass = h.keep(java.findClass(config::kActivityClass));
        rt::JavaObject activity = h.keep(java.getStaticObjectField(activityClass, "currentActivity"));
        // Android throws here when no app handles the address; that is the case the log line below
        // covers.
        java.callVoid(activity, "startActivity", {intent});
    } catch (const std::exception& e) {
        rt::log("Opening ", url, " through a view intent failed: ", e.what());
    }
}

bool sharePhoto(const std::string& file) {
    // Intent.FLAG_GRANT_READ_URI_PERMISSION: the app chosen may read the one photo.
    constexpr int32_t kGrantRead = 0x00000001;
    try {
        rt::JavaBridge& java = rt::java();
        Handles h(java);
        rt::JavaObject activityClass = h.keep(java.findClass(config::kActivityClass));
        rt::JavaObject activity = h.keep(java.getStaticObjectField(activityClass, "currentActivity"));
        rt::JavaObject photo = h.keep(java.newObject("java.io.File", {file}));
        rt::JavaObject provider = h.keep(java.findClass("androidx.core.content.FileProvider"));
        // Android refuses file addresses handed to other apps, so the photo goes as a content URI.
        // The authority must match the one the provider is declared with: for an identifier
        // com.example.game it is com.example.game.fileprovider. A file outside the provider's
        // configured folders makes this call throw.
        rt::JavaObject uri = h.keep(java.callStaticObject(provider, "getUriForFile",
                                                          {activity, rt::app().identifier() + ".fileprovider", photo}));
        rt::JavaObject intentClass = h.keep(java.findClass("android.content.Intent"));
        std::string action = java.getStaticStringField(intentClass, "ACTION_SEND");
        std::string stream = java.getStaticStringField(intentClass, "EXTRA_STREAM");
        rt::JavaObject intent = h.keep(java.newObject("android.content.Intent", {action}));
        // This setter and the two below return the intent itself; each returned handle is kept
        // too, so that it gets released.
        h.keep(java.callObject(intent, "setType", {std::string("image/png")}));
        h.keep(java.callObject(intent, "putExtra", {stream, uri}));
        h.keep(java.callObject(intent, "addFlags", {kGrantRead}));
        // The chooser's title is a CharSequence, which a text argument does not fit: a String object does.
        rt::JavaObject title = h.keep(java.newObject("java.lang.String", {std::string("Share the photo")}));
        // The chooser is a new intent wrapped around the first one, and it is the one to start.
        rt::JavaObject chooser = h.keep(java.callStaticObject(intentClass, "createChooser", {intent, title}));
        java.callVoid(activity, "startActivity", {chooser});
        // True means the chooser was started, not that the player went on to share anything.
        return true;
    } catch (const std::exception& e) {
        rt::log("Sharing ", file, " failed: ", e.what());
        return false;
    }
}

}  // namespace game::android
