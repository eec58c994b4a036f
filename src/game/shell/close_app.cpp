/*
 * Wires a dialog's buttons and sliders on start, then applies what the player does with them. A
 * slider change goes into SoundManager's shared volume at once and into the stored settings, with
 * a save requested for soon; letting go of the slider saves whatever is still unsaved. Which
 * actions the Yes button gets depends on the two flags, and both can be set together.
 */
#include "game/shell/close_app.h"

#include "game/shell/android_calls.h"
#include "game/shell/sound_manager.h"
#include "rt/app.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/settings.h"

namespace game {

void CloseApp::onStart() {
    rt::Ref<CloseApp> self(this);
    // Added ahead of YesF, so that with both flags set the agreement is stored before the
    // application quits.
    if (RateApp) Yes->require<rt::Button>().clicked.addListener([self] { self->YesRate(); });
    if (object().name() == "Settings") {
        rt::SceneObject& form = object().child(0);
        // Found by position, replacing any reference the fields held: reordering the form's
        // children would swap or break the sliders.
        SliderSound = rt::Ref<rt::Slider>(&form.child(1).require<rt::Slider>());
        SliderMusic = rt::Ref<rt::Slider>(&form.child(2).require<rt::Slider>());
        // The sliders start from the volumes now in use.
        SliderSound->setValue(SoundManager::SoundVolume);
        SliderMusic->setValue(SoundManager::MusicVolume);
        SliderSound->released.addListener([](float) { rt::settings().saveIfUnsaved(); });
        SliderMusic->released.addListener([](float) { rt::settings().saveIfUnsaved(); });
    }
    if (CloseAppA) Yes->require<rt::Button>().clicked.addListener([self] { self->YesF(); });
    No->require<rt::Button>().clicked.addListener([self] { self->NoF(); });
}

void CloseApp::ChangeMusicVolume() {
    float v = SliderMusic->value();
    SoundManager::MusicVolume = v;
    // Takes no argument, so the shared volume must be set before this call.
    SoundManager::ChangeMusicVolume();
    rt::settings().setFloat("MusicVolume", v);
    rt::settings().saveSoon();  // and at the release
}

void CloseApp::ChangeSoundVolume() {
    float v = SliderSound->value();
    // Unlike the music, nothing further is called here to apply the new volume.
    SoundManager::SoundVolume = v;
    rt::settings().setFloat("SoundVolume", v);
    rt::settings().saveSoon();
}

void CloseApp::NoF() { object().setActive(false); }

void CloseApp::YesRate() {
    rt::settings().setInt("RateApp", 1);
    rt::settings().saveIfUnsaved();
    object().setActive(false);
}

void CloseApp::YesF() {
    if (rt::app().platform() != rt::Platform::Android) {
        rt::app().quit();  // saves the stored settings first
        return;
    }
    // System.exit ends the process at once, so nothing would save afterwards.
    rt::settings().save();
    android::exitProcess();
}

void CloseApp::reflect(rt::ClassBuilder<CloseApp>& b) {
    // The button handlers are not listed, because onStart connects them in code.
    b.field("Yes", &CloseApp::Yes)
        .field("No", &CloseApp::No)
        .field("CloseAppA", &CloseApp::CloseAppA)
        .field("RateApp", &CloseApp::RateApp)
        .field("SliderMusic", &CloseApp::SliderMusic)
        .field("SliderSound", &CloseApp::SliderSound)
        .op("ChangeMusicVolume", &CloseApp::ChangeMusicVolume)
        .op("ChangeSoundVolume", &CloseApp::ChangeSoundVolume);
}

}  // namespace game
