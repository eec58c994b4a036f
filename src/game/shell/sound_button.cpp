#include "game/shell/sound_button.h"

#include "game/shell/sound_manager.h"
#include "rt/audio.h"
#include "rt/controls.h"

namespace game {

void SoundButton::onStart() {
    rt::Ref<SoundButton> self(this);
    object().require<rt::Button>().clicked.addListener([self] { self->PlaySound(); });
}

void SoundButton::PlaySound() {
    if (!justButton) {
        // The volume is applied at each click, so a change in the settings counts at once.
        rt::AudioSource& source = cantPlay ? origin->require<rt::AudioSource>() : object().require<rt::AudioSource>();
        source.setVolume(SoundManager::SoundVolume);
        source.play();
    }
    if (countsClick) SoundManager::NrClick3 += 1;
}

void SoundButton::reflect(rt::ClassBuilder<SoundButton>& b) {
    b.field("cantPlay", &SoundButton::cantPlay)
        .field("origin", &SoundButton::origin)
        .field("justButton", &SoundButton::justButton)
        .field("countsClick", &SoundButton::countsClick);
}

}  // namespace game
