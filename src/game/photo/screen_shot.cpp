#include "game/photo/screen_shot.h"

#include <exception>

#include "game/config.h"
#include "game/outfit/character_life.h"
#include "game/photo/photo_toast.h"
#include "game/shell/android_calls.h"
#include "game/shell/sound_manager.h"
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/log.h"
#include "rt/permissions.h"
#include "rt/platform_services.h"
#include "rt/text.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

namespace {

constexpr float kHideSeconds = 0.5f;

// Releases a bridge handle when it leaves scope, whichever way it leaves.
class Held {
public:
    Held(rt::JavaBridge& java, rt::JavaObject obj) : java_(java), obj_(obj) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (obj_) java_.release(obj_);
    }
    rt::JavaObject get() const { return obj_; }

private:
    rt::JavaBridge& java_;
    rt::JavaObject obj_;
};

}  // namespace

void ScreenShot::onStart() {
    rt::Ref<ScreenShot> self(this);
    object().require<rt::Button>().clicked.addListener([self] { self->TakeScreenshot(); });
}

void ScreenShot::TakeScreenshot() {
    rt::Permissions& permissions = rt::permissions();
    if (!permissions.isPermitted(kStoragePermission)) {
        // The answer comes later; this click takes no photo either way.
        permissions.request(
            kStoragePermission, [](const std::string&) {}, [](const std::string&) {});
    }
    if (permissions.isPermitted(kStoragePermission)) launch(CaptureScreen());
}

rt::Routine ScreenShot::CaptureScreen() {
    setHiderImages(false);
    // The answer to the photo before must not be in this one.
    if (PhotoToast* t = toastOf()) t->Hide();
    // Nor a blink or a breath: eyes open, standing at rest, for the frame that is read back.
    CharacterLife::HoldStill();
    ++capturesHiding_;
    co_await rt::AfterDraw{};
    // Whatever goes wrong with the photo or its feedback is logged; the images come back.
    rt::World::guarded([this] { TakeScreenshot2(); });
    co_await rt::Delay{kHideSeconds};
    if (capturesHiding_ > 0) --capturesHiding_;
    setHiderImages(true);
}

void ScreenShot::TakeScreenshot2() {
    rt::Size screen = rt::screen().size();
    // Made anew for each photo and dropped when this returns, whatever the export did.
    rt::Texture2D texture(screen.w, screen.h, rt::Texture2D::Format::RGB24, false);
    texture.readBack(rt::Rect{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)}, 0, 0);
    texture.apply();
    rt::log("OK");

    // A failed export must not strand the hidden images, so it is caught here; without a
    // saved photo there is no shutter or flash either.
    std::string saved;
    try {
        saved = SaveImageToGallery(texture, "test", "test");
    } catch (const std::exception& e) {
        rt::log("The photo could not be saved to the gallery: ", e.what());
        return;
    }
    if (saved.empty()) {
        rt::log("The photo could not be saved to the gallery: the media store stored no image.");
        return;
    }
    TestFS();
    if (PhotoToast* t = toastOf()) t->Show(texture.pixels());
}

PhotoToast* ScreenShot::toastOf() {
    rt::SceneObject* o = toast.get();
    if (!o) return nullptr;
    auto* t = o->get<PhotoToast>();
    if (!t) rt::log("ScreenShot on \"", object().path(), "\": toast \"", o->path(), "\" carries no PhotoToast.");
    return t;
}

void ScreenShot::TestFS() {
    auto& shutter = object().require<rt::AudioSource>();
    shutter.setVolume(SoundManager::SoundVolume);
    shutter.play();
    CameraFlash->setActive(true);
    // From its beginning even when a flash is still showing from the photo before.
    CameraFlash->require<rt::Animator>().playFromStart("Flash");
}

void ScreenShot::setHiderImages(bool on) {
    // One broken entry must not keep the others hidden, so each is guarded on its own.
    for (size_t i = 0; i < hiders.size(); ++i) {
        rt::SceneObject* hider = hiders[i].get();
        if (!hider) {
            rt::log("ScreenShot on \"", object().path(), "\": hider ", i, " is not set or its object is gone.");
            continue;
        }
        if (hider->destroyed()) continue;
        auto* image = hider->get<rt::Image>();
        if (!image) {
            rt::log("ScreenShot on \"", object().path(), "\": hider \"", hider->path(), "\" carries no Image.");
            continue;
        }
        image->setEnabled(on);
        // The words on it (a hint bubble's, a button's label) are children of their own.
        for (auto& child : hider->children()) {
            if (child->destroyed()) continue;
            if (auto* words = child->get<rt::Text>()) words->setEnabled(on);
        }
    }
}

void ScreenShot::onDisabled() {
    // Deactivating or destroying the button stops its captures before their images came
    // back; disabling this component alone leaves them running.
    bool routinesStopped = destroyed() || !object().activeInTree();
    if (routinesStopped && capturesHiding_ > 0) {
        capturesHiding_ = 0;
        setHiderImages(true);
    }
}

// --- the gallery export -----------------------------------------------------------------------

rt::JavaObject ScreenShot::Activity() {
    if (_activity) return _activity;
    rt::JavaBridge& java = rt::java();
    rt::JavaObject activityClass = java.findClass(config::kActivityClass);
    rt::JavaObject activity;
    try {
        activity = java.getStaticObjectField(activityClass, "currentActivity");
    } catch (...) {
        java.release(activityClass);  // kept only along with the activity it gave
        throw;
    }
    if (!activity) {
        java.release(activityClass);  // no activity yet: the next read asks again
        return {};
    }
    // The activity class handle stays with the activity for the life of the process.
    _activity = activity;
    return _activity;
}

rt::JavaObject ScreenShot::Texture2DToAndroidBitmap(const rt::Texture2D& texture2D) {
    rt::JavaBytes bytes = texture2D.encodePng();
    rt::JavaBridge& java = rt::java();
    Held factory(java, java.findClass("android.graphics.BitmapFactory"));
    auto length = static_cast<int32_t>(bytes.size());
    return java.callStaticObject(factory.get(), "decodeByteArray", {std::move(bytes), int32_t{0}, length});
}

std::string ScreenShot::SaveImageToGallery(const rt::Texture2D& texture2D, const std::string& title,
                                           const std::string& description) {
    rt::JavaBridge& java = rt::java();
    // Declared in the reverse of their release order: bitmap, content resolver, class.
    Held media(java, java.findClass(MediaStoreImagesMediaClass));
    Held resolver(java, java.callObject(Activity(), "getContentResolver"));
    // No collector frees bridge handles here, and a bitmap holds a whole screen of pixels,
    // so it goes as soon as the media store has taken it.
    Held bitmap(java, Texture2DToAndroidBitmap(texture2D));
    return java.callStaticString(media.get(), "insertImage", {resolver.get(), bitmap.get(), title, description});
}

void ScreenShot::reflect(rt::ClassBuilder<ScreenShot>& b) {
    b.field("CameraFlash", &ScreenShot::CameraFlash)
        .field("hiders", &ScreenShot::hiders)
        .field("toast", &ScreenShot::toast)
        .op("TestFS", &ScreenShot::TestFS);
}

}  // namespace game
