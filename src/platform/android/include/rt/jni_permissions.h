#pragma once
// The permission service over the JNI bridge: the check and the request go to the current
// activity, the answer comes back through the activity's onRequestPermissionsResult.
//
//   auto perms = std::make_shared<rt::JniPermissions>(*bridge, "com.lumenhollow.dressup.GameActivity");
//   rt::platformServices().permissions = perms.get();
//
// The activity class (the game's own) has the static field "currentActivity" and declares
//   static native void permissionsAnswered(int requestCode, String[] permissions, int[] grantResults);
// which its onRequestPermissionsResult calls; this service binds that native method
// (RegisterNatives) when it is made. The answer arrives on Android's UI thread and is kept
// until pump() delivers it on the main thread, at the start of a later frame.
//
// - isPermitted: currentActivity.checkSelfPermission(p) == PackageManager.PERMISSION_GRANTED.
// - request: currentActivity.requestPermissions(new String[]{p}, code). A request the bridge
//   cannot make is logged and answered as denied at the next pump.
// - From API level 29 the media store takes the app's own pictures without any storage
//   permission, and the manifest declares WRITE_EXTERNAL_STORAGE only up to 28, so Android
//   would refuse it there: on 29 and later it counts as held, and a request for it is
//   answered granted at the next pump without asking. The host gives the device's level
//   (android_get_device_api_level()); 0 asks Android for everything.
// - One service answers at a time: the newest one made.
#include <memory>
#include <string>

#include "rt/jni_java_bridge.h"
#include "rt/permissions.h"

namespace rt {

class JniPermissions final : public Permissions {
public:
    JniPermissions(JniJavaBridge& bridge, std::string activityClass, int apiLevel = 0);
    ~JniPermissions() override;

    bool isPermitted(const std::string& permission) const override;
    void pump() override;

    // Requests sent to the activity whose answers have not been delivered yet.
    size_t waiting() const;

    struct State;  // shared with the native answer callback

protected:
    void doRequest(const std::string& permission, Callback onGranted, Callback onDenied) override;

private:
    std::shared_ptr<State> state_;
};

}  // namespace rt
