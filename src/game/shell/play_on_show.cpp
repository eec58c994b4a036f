/*
 * Reads the volume afresh at each showing, so a changed setting counts the next time; without a
 * source or clip it stays silent.
 */
#include "game/shell/play_on_show.h"

#include "game/shell/sound_manager.h"
#include "rt/audio.h"

namespace game {

void PlayOnShow::onEnabled() {
    auto* source = object().get<rt::AudioSource>();
    if (!source || !source->clip) return;
    source->setVolume(SoundManager::SoundVolume);
    source->play();
}

void PlayOnShow::reflect(rt::ClassBuilder<PlayOnShow>&) {}

}  // namespace game
