#include "game/panels/found_items.h"

#include "rt/controls.h"
#include "rt/log.h"
#include "rt/services.h"

namespace game {

void FoundItems::onStart() {
    Obiecte = {G1, G2, G3, G4, G5, G6};
    rt::Ref<FoundItems> self(this);
    ButHint->require<rt::Button>().clicked.addListener([self] { self->PickRandom(); });
}

void FoundItems::onFrame() {
    if (Interval > 0) Interval -= rt::frameDelta();
    if (NrIteme > 5) {
        buttonNext->setActive(true);
        ButonNext2->setActive(true);
    }
    Refresh();
}

void FoundItems::Refresh() {
    if (Obiecte.empty()) return;
    // After a removal the walk still steps on, so the entry that moved into the removed
    // one's place is looked at in the next frame.
    for (size_t i = 0; i < Obiecte.size(); ++i) {
        if (!Obiecte[i]->active()) {
            Obiecte.erase(Obiecte.begin() + static_cast<std::ptrdiff_t>(i));
            if (static_cast<int>(i) == ObiectCurent) {
                rt::log("OK", static_cast<int>(i), " ", ObiectCurent);
                active = false;
                Interval = kHintWait;
            }
        } else if (!active && Interval <= 0) {
            ButHint->setActive(true);
        }
    }
}

void FoundItems::PickRandom() {
    if (Obiecte.empty()) {
        // Nothing left to hint at: the button has no use any more.
        ButHint->setActive(false);
        return;
    }
    ObiectCurent = rt::randomRange(0, static_cast<int>(Obiecte.size()));
    Obiecte[static_cast<size_t>(ObiectCurent)]->child(0).setActive(true);
    ButHint->setActive(false);
    active = true;
}

void FoundItems::AddItem() { NrIteme += 1; }

void FoundItems::reflect(rt::ClassBuilder<FoundItems>& b) {
    b.field("G1", &FoundItems::G1)
        .field("G2", &FoundItems::G2)
        .field("G3", &FoundItems::G3)
        .field("G4", &FoundItems::G4)
        .field("G5", &FoundItems::G5)
        .field("G6", &FoundItems::G6)
        .field("ButHint", &FoundItems::ButHint)
        .field("ButonNext2", &FoundItems::ButonNext2)
        .field("buttonNext", &FoundItems::buttonNext)
        .op("AddItem", &FoundItems::AddItem);
}

}  // namespace game
