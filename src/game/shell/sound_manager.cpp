#include "game/shell/sound_manager.h"

#include <algorithm>
#include "game/shell/back_panels.h"
#include "game/studio/studio.h"

#include "game/ads/settings_menu.h"
#include "game/config.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/shell/back_closes.h"
#include "rt/app.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/ui_services.h"
#include "rt/world.h"

namespace game {

namespace {
constexpr const char* kMainMenu = "MainMenu";
constexpr int kFrameRate = 24;
}  // namespace

void SoundManager::onCreate() {
    if (instance && !instance->destroyed()) {
        world().destroy(object());
    } else {
        instance = rt::Ref<SoundManager>(this);
        world().keepAcrossLoads(object());
        // The music starts as its source is created, before the start step reads the stored
        // volume: at the stored level from its first sample, not a moment at full (a muted
        // player heard a burst of it at every launch). The start step reads and logs as ever.
        if (auto* music = object().get<rt::AudioSource>()) {
            try {
                auto& s = rt::settings();
                if (s.hasKey("MusicVolume")) music->setVolume(std::clamp(s.getFloat("MusicVolume", 1), 0.0f, 1.0f));
            } catch (const std::exception&) {
                // Read again, and reported, on start.
            }
        }
    }
    // Also for a copy that removes itself: coming back to the main menu resets the counters.
    if (world().sceneName() == kMainMenu) {
        NrClick1 = 0;
        NrClick2 = 0;
        LevelNr = 0;
        NrClick3 = 0;
        rt::log(NrClick1, " ", NrClick2, " ", NrClick3);
    }
}

void SoundManager::onStart() {
    rt::app().setFrameRate(kFrameRate);
    LinkRate = std::string(config::kStoreDetailsPrefix) + rt::app().identifier();
    LinkMore = config::kStoreDeveloperPage;
    LinkPolicy = config::kPrivacyPolicyPage;
    rt::World::guarded([] {
        auto& s = rt::settings();
        // A hand-edited or damaged volume is clamped to 0..1 (logged) and stored so at once.
        MusicVolume = s.getFloatWithin("MusicVolume", 0, 1, MusicVolume);
        SoundVolume = s.getFloatWithin("SoundVolume", 0, 1, SoundVolume);
        s.saveIfUnsaved();
    });
    musicSource = rt::Ref<rt::AudioSource>(&object().require<rt::AudioSource>());
    musicSource->setVolume(MusicVolume);
    world().keepAcrossLoads(object());
    curentSceneName = world().sceneName();
}

void SoundManager::onFrame() {
    if (rt::input().backPressed()) {
        // Every scene's back key passes here, so each press is heard, whatever it closes; not
        // under an advert, whose sounds are held (it would sound once the advert is gone).
        rt::Audio* audio = rt::uiServices().audio;
        if (backSound && !(audio && audio->paused())) playEffect(*backSound);
        if (SettingsMenu::IsOpen()) {
            auto* menu = world().firstOfType<SettingsMenu>();
            if (!menu) throw rt::MissingObjectError("The settings overlay is open but no live SettingsMenu was found.");
            menu->CloseSettings();
            return;
        }
        // Our own panels (the closet, its question, the studio's trays, ...) close one by one
        // before the exit dialog is asked for; the key is then spent, so nothing later in the
        // frame sees it.
        if (BackCloses::closeTopmost(world()) || back_panels::closeTop()) {
            rt::input().takeBack();
        } else if (rt::SceneObject* menuClose = world().find("MenuClose")) {
            // A scene without "MenuClose" has no exit dialog: the key does nothing there. A
            // broken one is logged and the frame's counting still goes on.
            rt::World::guarded([menuClose] { menuClose->child(0).setActive(true); });
        }
    }
    if (curentSceneName == kMainMenu) {
        LevelNr = 0;
        ResetIdS();
        ResetIdS2();
        Studio::ResetStudio();
    }
    const std::string& active = world().sceneName();
    if (curentSceneName != active) {
        curentSceneName = active;
        LevelNr += 1;
        rt::log(LevelNr);
    }
}

void playEffect(rt::AudioSource& source) {
    source.setVolume(SoundManager::SoundVolume);
    source.play();
}

void SoundManager::PlaySingle(rt::AudioClipPtr clip) {
    efxSource->clip = std::move(clip);
    efxSource->play();
}

void SoundManager::ChangeMusicVolume() { musicSource->setVolume(MusicVolume); }

// The outfits own their field lists; the manager only says when they empty.
void SoundManager::ResetIdS() { PersonajID::ResetOutfit(); }
void SoundManager::ResetIdS2() { PersonajID2::ResetOutfit(); }

void SoundManager::reflect(rt::ClassBuilder<SoundManager>& b) {
    b.classField("musicSource", &musicSource)
        .classField("instance", &instance)
        .classField("MusicVolume", &MusicVolume)
        .classField("SoundVolume", &SoundVolume)
        .classField("LinkRate", &LinkRate)
        .classField("LinkMore", &LinkMore)
        .classField("LinkPolicy", &LinkPolicy)
        .classField("LevelNr", &LevelNr)
        .classField("NrClick1", &NrClick1)
        .classField("NrClick2", &NrClick2)
        .classField("NrClick3", &NrClick3)
        .field("efxSource", &SoundManager::efxSource)
        .field("backSound", &SoundManager::backSound)
        // A control passes the clip by its resource path ("Sounds/Click").
        .opWith("PlaySingle", rt::ArgKind::String, [](SoundManager& m, const rt::Arg& a) {
            const auto& path = std::get<std::string>(a);
            auto clip = rt::resources().audioClip(path);
            if (!clip) rt::log("PlaySingle: no sound at \"", path, "\"");
            m.PlaySingle(std::move(clip));
        });
}

}  // namespace game
