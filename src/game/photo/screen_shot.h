#pragma once
// The camera button: one click photographs the screen without the scene's hiders and puts
// the photo in the phone's gallery, then answers with the shutter sound and the flash.
//
// - Its object also carries the Button that takes the photo and the AudioSource whose clip
//   is the shutter sound.
// - Each click that finds the storage permission granted runs a capture of its own: the
//   hiders' images (and the texts of their children: a hint's words, a button's label) go off
//   in the click's frame, the frame drawn without them is read back at the end of that frame
//   and exported, and they come back 0.5 s later.
// - A failed export is logged and gives no shutter or flash, since no photo was saved. Any
//   failure in the photo step is logged, and the images still come back on time, also when
//   the button is deactivated meanwhile. A hider that is unset or has no Image is logged
//   and skipped.
//
// The class-wide export operations reach Android's media store through rt::java():
//   std::string uri = ScreenShot::SaveImageToGallery(texture, "test", "test");
// They raise what the bridge raises, after releasing the handles they made.
#include <string>
#include <vector>

#include "rt/java_bridge.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/routine.h"
#include "rt/screen.h"

namespace game {

class PhotoToast;

class ScreenShot : public rt::Component {
    RT_COMPONENT(ScreenShot)
public:
    static constexpr const char* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    rt::ObjRef CameraFlash;  // its Animator has the state "Flash"
    std::vector<rt::ObjRef> hiders = std::vector<rt::ObjRef>(5);  // each carries an Image
    rt::ObjRef toast;  // carries PhotoToast: the photo flying away and "Saved to your photos"

    // Started by the click once the permission is granted.
    rt::Routine CaptureScreen();

    void onStart() override;
    void onDisabled() override;

    // --- the gallery export (class-wide) ---------------------------------------------------
    // The current Android activity, looked up once per process.
    static rt::JavaObject Activity();
    // An Android bitmap decoded from the texture's PNG bytes; the caller releases it.
    static rt::JavaObject Texture2DToAndroidBitmap(const rt::Texture2D& texture2D);
    // Inserts the photo into the media store; returns what "insertImage" returned ("" when
    // Android could not store it).
    static std::string SaveImageToGallery(const rt::Texture2D& texture2D, const std::string& title,
                                          const std::string& description);

    static void reflect(rt::ClassBuilder<ScreenShot>& b);

    // For tests: forgets the kept activity, as a new process would.
    static void forgetActivity() { _activity = {}; }

private:
    PhotoToast* toastOf();
    void TakeScreenshot();
    void TakeScreenshot2();
    void TestFS();
    void setHiderImages(bool on);

    static constexpr const char* MediaStoreImagesMediaClass = "android.provider.MediaStore$Images$Media";
    static inline rt::JavaObject _activity;  // held for the life of the process

    int capturesHiding_ = 0;  // captures whose hidden images are not back yet
};

}  // namespace game
