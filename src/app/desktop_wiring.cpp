/*
 * Supplies the three callbacks the engine is wired with: one builds the screen backend from the
 * options, one the app object, and one fills the shared platform services. The last makes the Java
 * bridge first, because the gallery is built on it, then permissions and adverts. The services are
 * handed out as raw pointers, so each object also goes into the engine's owned list, which keeps
 * it alive. Permissions and adverts are pumped from the engine's frame-start callbacks.
 */
#include "app/desktop_wiring.h"

#include <memory>

#include "rt/desktop_ads.h"
#include "rt/desktop_app.h"
#include "rt/desktop_gallery.h"
#include "rt/desktop_java_bridge.h"
#include "rt/desktop_permissions.h"
#include "rt/home_folder.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/sdl_backends.h"

namespace app {

namespace {

// The game's one name: the window, the system's prompts, the menu entry and the logo say it.
constexpr const char* kGameName = "Dress Up";

std::unique_ptr<rt::Backend> makeBackend(const rt::EngineOptions& o) {
    rt::BackendOptions bo;
    bo.title = kGameName;
    bo.fullscreen = o.fullscreen;
    bo.partialRedraw = !o.fullRedraw && !o.wholeFrames;
    if (o.headless) {
        bo.size = o.size;
        return rt::makeHeadlessBackend(bo);
    }
    // A window takes o.size only when --size set it, so the options' own default size reaches the
    // headless screen alone.
    bo.size = o.sizeGiven ? o.size : rt::Size{1280, 720};
    return rt::makeWindowBackend(bo);
}

// Grant breaks out to the return after the switch, which also covers a value outside the enum.
// Without a default label the compiler can warn when a new mode is not handled.
rt::DesktopPermissions::Mode permissionMode(rt::PermissionMode m) {
    switch (m) {
        case rt::PermissionMode::Deny: return rt::DesktopPermissions::Mode::Deny;
        case rt::PermissionMode::Ask: return rt::DesktopPermissions::Mode::Ask;
        case rt::PermissionMode::Grant: break;
    }
    return rt::DesktopPermissions::Mode::Grant;
}

rt::AdFill adFill(rt::AdsMode m) {
    switch (m) {
        case rt::AdsMode::Fail: return rt::AdFill::Fail;
        case rt::AdsMode::Offline: return rt::AdFill::Offline;
        case rt::AdsMode::Slow: return rt::AdFill::Slow;
        case rt::AdsMode::Fill: break;
    }
    return rt::AdFill::Fill;
}

std::unique_ptr<rt::App> makeApp(const rt::EngineOptions&) { return std::make_unique<rt::DesktopApp>(); }

void installPlatform(rt::Engine& engine) {
    const rt::EngineOptions& o = engine.options();
    auto& s = rt::platformServices();
    // A folder that is already set wins over the default. This has to come before the bridge's
    // config copies the path; a folder set later would not reach it.
    if (engine.galleryDir().empty()) {
        engine.setGalleryDir(rt::defaultGalleryDir());
        if (engine.galleryDir().empty())
            rt::logLine("No gallery folder: " + rt::homeFolderProblem() +
                        " (give one with --gallery-dir); photos are not saved.");
    }

    rt::DesktopJavaBridge::Config bridge;
    bridge.galleryDir = engine.galleryDir();
    bridge.app = &engine.app();
    bridge.activityClass = o.activityClass;
    auto java = std::make_shared<rt::DesktopJavaBridge>(std::move(bridge));
    s.java = java.get();
    engine.owned.push_back(java);

    // The album reads the folder the bridge's media store writes into.
    auto gallery = std::make_shared<rt::DesktopGallery>(*java);
    rt::installPhotoGallery(gallery.get());
    engine.owned.push_back(gallery);

    auto permissions = std::make_shared<rt::DesktopPermissions>(permissionMode(o.permission), kGameName);
    s.permissions = permissions.get();
    engine.owned.push_back(permissions);
    // The callback holds a raw pointer, which stays valid because the owned list shares the
    // object.
    engine.frameStartCallbacks.push_back([p = permissions.get()] { p->pump(); });

    rt::AdSdkConfig adConfig;
    adConfig.fill = adFill(o.ads);
    adConfig.clock = o.headless ? rt::AdClock::Frames : rt::AdClock::Wall;  // headless runs stay frame-exact
    adConfig.logFile = o.adsLog;
    adConfig.seed = o.seed;
    adConfig.moreGamesUrl = o.moreGamesUrl;
    auto ads = std::make_shared<rt::DesktopAdSdk>(std::move(adConfig));
    s.ads = ads.get();
    engine.owned.push_back(ads);
    engine.frameStartCallbacks.push_back([a = ads.get()] { a->pump(); });
}

}  // namespace

rt::EngineWiring desktopWiring() { return {.backend = makeBackend, .app = makeApp, .platform = installPlatform}; }

}  // namespace app
