/*
 * Copies the second character's outfit numbers onto its picture layers, in full at start and then
 * slot by slot on request. It uses the same sprite helpers as the main dresser, but no garment
 * here excludes another, so drawing never changes the outfit and the slot steps don't depend on
 * each other's results.
 */
#include "game/outfit/update_haine2.h"

#include "game/outfit/personaj_id2.h"
#include "game/outfit/sprite_names.h"
#include "rt/log.h"

namespace game {

using P2 = PersonajID2;

void UpdateHaine2::onStart() { UpdateAll(); }

void UpdateHaine2::UpdateAll() {
    UpdateCoafura();
    rt::SceneObject& self = object();
    // The two extension layers are only switched on here; drawHair has already hidden those whose
    // flag is off.
    if (P2::IDcoafuraES) self.child(0).setActive(true);
    if (P2::IDcoafuraEF) self.child(7).setActive(true);
    auto slot = [&](int id, int child, void (UpdateHaine2::*drawSlot)()) {
        if (id != 0) {
            // Number 0 skips the draw and hides the layer, so no sprite is looked up for an empty
            // slot.
            self.child(child).setActive(true);
            (this->*drawSlot)();
        } else {
            self.child(child).setActive(false);
        }
    };
    slot(P2::IDmakeup, 3, &UpdateHaine2::UpdateMakeup);
    // The jacket number picks a dress sprite: 3 loads "E-rochie3".
    slot(P2::IDjacheta, 4, &UpdateHaine2::UpdateJacheta);
    if (P2::IDcercei != 0) {
        self.child(8).setActive(true);
        UpdateCercei();
        rt::log(P2::IDcercei);
    } else {
        self.child(8).setActive(false);
    }
    slot(P2::IDcolier, 5, &UpdateHaine2::UpdateColier);
}

void UpdateHaine2::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS, {P2::IDcoafura, P2::IDcoafuraEF, P2::IDcoafuraES});
}

void UpdateHaine2::UpdateMakeup() { sprites::draw(Makeup, sprites::kMakeup, P2::IDmakeup); }

// Unlike the main dresser, the dress and the earrings show their own layer.
void UpdateHaine2::UpdateJacheta() {
    sprites::draw(Jacheta, sprites::kRochie, P2::IDjacheta);
    // A button can therefore put the dress on with this call alone. With 0 the layer's visibility
    // is left as it was.
    if (P2::IDjacheta != 0) Jacheta->setActive(true);
}

void UpdateHaine2::UpdateColier() { sprites::draw(Colier, sprites::kColier, P2::IDcolier); }

void UpdateHaine2::UpdateCercei() {
    sprites::draw(Cercei, sprites::kCercei, P2::IDcercei);
    // Shown whatever the number is, so the hiding for 0 in UpdateAll works only because that path
    // doesn't call this method.
    Cercei->setActive(true);
}

void UpdateHaine2::reflect(rt::ClassBuilder<UpdateHaine2>& b) {
    b.field("Coafura", &UpdateHaine2::Coafura)
        .field("ExtensiiS", &UpdateHaine2::ExtensiiS)
        .field("ExtensiiF", &UpdateHaine2::ExtensiiF)
        .field("Makeup", &UpdateHaine2::Makeup)
        .field("Jacheta", &UpdateHaine2::Jacheta)
        .field("Cercei", &UpdateHaine2::Cercei)
        .field("Colier", &UpdateHaine2::Colier);
    b.op("UpdateAll", &UpdateHaine2::UpdateAll)
        .op("UpdateCoafura", &UpdateHaine2::UpdateCoafura)
        .op("UpdateMakeup", &UpdateHaine2::UpdateMakeup)
        .op("UpdateJacheta", &UpdateHaine2::UpdateJacheta)
        .op("UpdateColier", &UpdateHaine2::UpdateColier)
        .op("UpdateCercei", &UpdateHaine2::UpdateCercei);
}

}  // namespace game
