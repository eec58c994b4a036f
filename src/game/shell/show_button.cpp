/*
 * Objects with the same Buton1 value share one counter: the fifth call, or the third when it is
 * false, and later ones activate the object called.
 */
#include "game/shell/show_button.h"

#include "game/shell/sound_manager.h"

namespace game {

void ShowButton::ButtonSHow() {
    if (Buton1) {
        SoundManager::NrClick1 += 1;
        if (SoundManager::NrClick1 > 4) object().setActive(true);
    }
    if (!Buton1) {
        SoundManager::NrClick2 += 1;
        if (SoundManager::NrClick2 > 2) object().setActive(true);
    }
}

void ShowButton::reflect(rt::ClassBuilder<ShowButton>& b) {
    b.field("Buton1", &ShowButton::Buton1).op("ButtonSHow", &ShowButton::ButtonSHow);
}

}  // namespace game
