#pragma once
// The Java bridge on the desktop: the Android classes the game calls, simulated in C++.
//
// Wiring (the engine owns the instance):
//   auto bridge = std::make_shared<rt::DesktopJavaBridge>(rt::DesktopJavaBridge::Config{
//       .galleryDir = options.galleryDir /* empty: rt::defaultGalleryDir() */, .app = app});
//   rt::platformServices().java = bridge.get();
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "rt/atomic_file.h"
#include "rt/java_bridge.h"
#include "rt/resources.h"

namespace rt {

class App;

// The Android classes the game names, on the desktop:
//   java.lang.System                         static void exit(int)      -> the exit hook
//   android.net.Uri                          static Uri parse(String)
//   android.content.Intent                   static String ACTION_VIEW; new Intent(String, Uri)
//   (the game's activity class, Config)      static Activity currentActivity
//   android.app.Activity                     ContentResolver getContentResolver();
//                                            void startActivity(Intent) -> App::openLink
//   android.graphics.BitmapFactory           static Bitmap decodeByteArray(byte[], int, int)
//                                            (bytes that are not a whole PNG give null;
//                                            its pixels are decoded only when asked for)
//   android.provider.MediaStore$Images$Media static String insertImage(ContentResolver,
//                                            Bitmap, String title, String description)
// insertImage writes the bitmap as a new PNG file in the gallery folder, whole or not at all,
// and returns "content://media/external/images/media/<n>", or "" (Java null) when it cannot
// (the failure is logged). The title and description never reach the file name.
class DesktopJavaBridge : public JavaBridge {
public:
    struct Config {
        std::filesystem::path galleryDir;  // empty: defaultGalleryDir()
        // The game's activity class, whose static field "currentActivity" is the running
        // activity; empty: there is none, and asking for it fails as on a phone.
        std::string activityClass;
        App* app = nullptr;  // for startActivity; null: rt::platformServices().app
        // System.exit(code); empty: save the stored settings, then std::exit(code).
        std::function<void(int)> exitHook;
    };
    DesktopJavaBridge();
    explicit DesktopJavaBridge(Config config);
    ~DesktopJavaBridge() override;

    const std::filesystem::path& galleryDir() const { return config_.galleryDir; }
    void setGalleryDir(std::filesystem::path dir);
    void setExitHook(std::function<void(int)> hook) { config_.exitHook = std::move(hook); }
    // Test hook for the gallery's file writes (see rt/atomic_file.h).
    void setGalleryFault(FileFault fault) { galleryFault_ = std::move(fault); }
    // The file an insertImage result names; empty when unknown.
    std::filesystem::path fileForContentUri(const std::string& uri) const;
    // The pixels of a live bitmap handle, decoded now if need be (nullptr when it is not a
    // bitmap or its pixels cannot be decoded).
    const PixelBuffer* bitmapPixels(JavaObject bitmap) const;

    size_t liveHandles() const override;
    bool isLive(JavaObject obj) const override;
    std::string classOf(JavaObject obj) const override;

protected:
    void perform(JavaCall& call) override;
    bool doRelease(JavaObject obj) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Config config_;
    FileFault galleryFault_;
    friend struct Impl;
};

// The user's pictures folder (XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures) with
// the game's own subfolder; empty when the user has no home folder (rt/home_folder.h), and
// then insertImage saves nothing.
std::filesystem::path defaultGalleryDir(const std::string& subfolder = "DressUp");

}  // namespace rt
