#include "game/shell/back_closes.h"

#include "game/shell/sound_button.h"
#include "rt/controls.h"
#include "rt/log.h"
#include "rt/world.h"

namespace game {

void BackCloses::onEnabled() { openedAt_ = ++opened_; }

bool BackCloses::closeTopmost(const rt::World& world) {
    BackCloses* top = nullptr;
    for (BackCloses* b : world.allOfType<BackCloses>())
        if (!top || b->openedAt_ > top->openedAt_) top = b;
    if (!top) return false;
    top->close();
    return true;
}

void BackCloses::close() {
    rt::SceneObject* button = Close.get();
    if (button && !button->destroyed()) {
        if (auto* b = button->get<rt::Button>()) {
            // Pressed as a tap would press it (the click still counts), but heard only as the
            // back key's own sound.
            auto* sound = button->get<SoundButton>();
            const bool quiet = sound && sound->justButton;
            if (sound) sound->justButton = true;
            b->clicked.invoke();
            if (sound && !sound->destroyed()) sound->justButton = quiet;
            // A close button whose calls leave the panel open would hold the key forever.
            if (!object().activeInTree()) return;
            rt::log("BackCloses: \"", button->path(), "\" left \"", object().path(), "\" open; switching it off");
        } else {
            rt::log("BackCloses: \"", button->path(), "\" is no button; switching \"", object().path(), "\" off");
        }
    }
    object().setActive(false);
}

void BackCloses::reflect(rt::ClassBuilder<BackCloses>& b) { b.field("Close", &BackCloses::Close); }

}  // namespace game
