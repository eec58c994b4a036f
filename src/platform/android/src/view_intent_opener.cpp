/*
 * Builds a function that opens an address by starting an ACTION_VIEW intent from the current
 * activity through the Java bridge. Handles gathered on the way are released after success and
 * failure alike, and an exception becomes a log line and a false result. The bridge is captured by
 * reference, so it must outlive the returned function.
 */
#include "rt/view_intent_opener.h"

#include <vector>

#include "rt/log.h"

namespace rt {

std::function<bool(const std::string&)> viewIntentOpener(JavaBridge& bridge, std::string activityClass) {
    return [&bridge, activityClass](const std::string& url) {
        std::vector<JavaObject> held;
        // Records each non-null handle as soon as it exists, so a throw in a later step still
        // leaves it listed for release.
        auto keep = [&](JavaObject o) {
            if (o) held.push_back(o);
            return o;
        };
        bool opened = false;
        try {
            JavaObject uri = keep(bridge.callStaticObject(keep(bridge.findClass("android.net.Uri")), "parse", {url}));
            std::string action =
                bridge.getStaticStringField(keep(bridge.findClass("android.content.Intent")), "ACTION_VIEW");
            JavaObject intent = keep(bridge.newObject("android.content.Intent", {action, uri}));
            JavaObject activity =
                keep(bridge.getStaticObjectField(keep(bridge.findClass(activityClass)), "currentActivity"));
            if (!activity)
                throw JavaError("there is no current activity (" + activityClass + ".currentActivity is null)");
            bridge.callVoid(activity, "startActivity", {intent});
            opened = true;
        } catch (const std::exception& e) {
            log("Could not open the address \"", url, "\" through a view intent: ", e.what());
        }
        for (auto it = held.rbegin(); it != held.rend(); ++it) bridge.release(*it);
        return opened;
    };
}

}  // namespace rt
