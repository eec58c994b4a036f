/*
 * Draws an outfit from the static numbers of O onto the layers of a character. UpdateAll() does
 * the hair first, then walks Self::kSteps in order, where a number of 0 hides the child and
 * another shows it and calls its draw method. The Update methods are also registered as
 * operations, so each can redraw its slot alone.
 */
#include "game/outfit/dresser.h"

#include "game/outfit/sprite_names.h"
#include "game/outfit/update_haine.h"
#include "game/outfit/update_haine2.h"

namespace game {

template <class Self, class O>
void Dresser<Self, O>::onStart() {
    UpdateAll();
}

template <class Self, class O>
void Dresser<Self, O>::UpdateAll() {
    UpdateCoafura();
    rt::SceneObject& self = object();
    // A zero here hides nothing: the child stays as UpdateCoafura() left it.
    if (O::IDcoafuraES) self.child(Self::kBackExtension).setActive(true);
    if (O::IDcoafuraEF) self.child(Self::kFrontExtension).setActive(true);
    // Each number is read at its own step: a corset that the blouse step took off is hidden.
    for (const Step& step : Self::kSteps) {
        if (*step.id == 0) {
            self.child(step.child).setActive(false);
            continue;
        }
        self.child(step.child).setActive(true);
        (static_cast<Self*>(this)->*step.draw)();
        // Compares addresses, not numbers, so it finds the earrings wherever they stand in kSteps;
        // with none worn, the `continue` above has already skipped the log.
        if (step.id == &O::IDcercei) Self::logEarrings();
    }
}

template <class Self, class O>
void Dresser<Self, O>::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS, O::hair());
}

template <class Self, class O>
void Dresser<Self, O>::UpdateMakeup() {
    sprites::draw(Makeup, sprites::kMakeup, O::IDmakeup);
}

template <class Self, class O>
void Dresser<Self, O>::UpdateJacheta() {
    sprites::draw(Jacheta, Self::kJachetaSprites, O::IDjacheta);
    if (Self::kShowsOwnLayer && O::IDjacheta != 0) Jacheta->setActive(true);
}

template <class Self, class O>
void Dresser<Self, O>::UpdateColier() {
    sprites::draw(Colier, sprites::kColier, O::IDcolier);
}

template <class Self, class O>
void Dresser<Self, O>::UpdateCercei() {
    sprites::draw(Cercei, sprites::kCercei, O::IDcercei);
    if (Self::kShowsOwnLayer) Cercei->setActive(true);
}

template <class Self, class O>
void Dresser<Self, O>::reflect(rt::ClassBuilder<Self>& b) {
    using Ref = rt::ObjRef Self::*;
    // The fields belong to the base, so &Dresser::Coafura is a pointer to a member of Dresser; the
    // cast makes it one of Self, which derives from it.
    b.field("Coafura", static_cast<Ref>(&Dresser::Coafura))
        .field("ExtensiiS", static_cast<Ref>(&Dresser::ExtensiiS))
        .field("ExtensiiF", static_cast<Ref>(&Dresser::ExtensiiF))
        .field("Makeup", static_cast<Ref>(&Dresser::Makeup))
        .field("Jacheta", static_cast<Ref>(&Dresser::Jacheta))
        .field("Cercei", static_cast<Ref>(&Dresser::Cercei))
        .field("Colier", static_cast<Ref>(&Dresser::Colier));
    b.op("UpdateAll", &Dresser::UpdateAll)
        .op("UpdateCoafura", &Dresser::UpdateCoafura)
        .op("UpdateMakeup", &Dresser::UpdateMakeup)
        .op("UpdateJacheta", &Dresser::UpdateJacheta)
        .op("UpdateColier", &Dresser::UpdateColier)
        .op("UpdateCercei", &Dresser::UpdateCercei);
}

// The template's bodies are defined in this file, so a further dresser needs its own line here or
// it will not link.
template class Dresser<UpdateHaine, PersonajID>;
template class Dresser<UpdateHaine2, PersonajID2>;

}  // namespace game
