/*
 * Shows a box as open or closed on start, depending on LevelNr and on Dreapta. An open box gets a
 * click listener that activates one of three objects; a closed one gets no listener, just its
 * picture and perhaps another sound.
 */
#include "game/shell/level_select.h"

#include "game/shell/sound_manager.h"
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/visual.h"

namespace game {

void LevelSelect::onStart() {
    // Decided once: a later change of LevelNr in this scene does not change the box.
    const int level = SoundManager::LevelNr;
    // At level 0 the box with Dreapta set is closed, at level 2 the one without it. At any other
    // level, 1 or 3 for example, both are open.
    if (level == 0) {
        if (!Dreapta) Open(&LevelSelect::TST);
        else Closed();
    } else if (level == 2) {
        if (!Dreapta) Closed();
        else Open(&LevelSelect::TST2);
    } else {
        if (!Dreapta) Open(&LevelSelect::TST);
        else Open(&LevelSelect::TST3);
    }
}

void LevelSelect::Open(void (LevelSelect::*clicked)()) {
    object().require<rt::Image>().setSprite(OpenBox);
    object().require<rt::Animator>().setEnabled(true);
    rt::Ref<LevelSelect> self(this);
    // The method to run is chosen by the caller and captured by value, so it outlasts this call.
    object().require<rt::Button>().clicked.addListener([self, clicked] { ((*self).*clicked)(); });
}

// The animator is left as the scene set it.
void LevelSelect::Closed() {
    object().require<rt::Image>().setSprite(ClosedBox);
    // Both the AudioSource and the locked sound are optional; without either, the clip stays as it
    // was.
    if (auto* source = object().get<rt::AudioSource>(); source && LockedSound) source->clip = LockedSound;
}

void LevelSelect::TST() { TransitieIn1->setActive(true); }
void LevelSelect::TST2() { TransitIn2->setActive(true); }
void LevelSelect::TST3() { TransitIn3->setActive(true); }

void LevelSelect::reflect(rt::ClassBuilder<LevelSelect>& b) {
    b.field("Dreapta", &LevelSelect::Dreapta)
        .field("TransitieIn1", &LevelSelect::TransitieIn1)
        .field("TransitIn2", &LevelSelect::TransitIn2)
        .field("TransitIn3", &LevelSelect::TransitIn3)
        .field("OpenBox", &LevelSelect::OpenBox)
        .field("ClosedBox", &LevelSelect::ClosedBox)
        .field("LockedSound", &LevelSelect::LockedSound);
}

}  // namespace game
