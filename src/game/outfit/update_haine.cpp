/*
 * Copies the main character's outfit numbers onto its picture layers. UpdateAll runs at start and
 * goes through the slots in a fixed order, while the single-slot operations redraw one layer from
 * the number stored at that moment. Both paths end in the sprite helpers, which build the name
 * from prefix and number. Blouse and corset also write back: drawing one clears the other's
 * number, so the order of their two steps in UpdateAll decides which survives.
 */
#include "game/outfit/update_haine.h"

#include "game/outfit/personaj_id.h"
#include "game/outfit/select_iteme.h"
#include "game/outfit/sprite_names.h"
#include "rt/log.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

using P = PersonajID;

void UpdateHaine::onStart() { UpdateAll(); }

void UpdateHaine::UpdateAll() {
    UpdateCoafura();
    rt::SceneObject& self = object();
    // Only ever shows the extension children; hiding them when a flag is off has been done by
    // drawHair just above, through the ExtensiiS and ExtensiiF references.
    if (P::IDcoafuraES) self.child(0).setActive(true);
    if (P::IDcoafuraEF) self.child(12).setActive(true);
    // Each number is read at its own step: a corset that the blouse step took off is hidden.
    auto slot = [&](int id, int child, void (UpdateHaine::*drawSlot)()) {
        if (id != 0) {
            // The layer is made active before its draw step, so a step that hides a rival garment
            // has the last word on that one.
            self.child(child).setActive(true);
            (this->*drawSlot)();
        } else {
            self.child(child).setActive(false);
        }
    };
    slot(P::IDmakeup, 3, &UpdateHaine::UpdateMakeup);
    slot(P::IDfusta, 5, &UpdateHaine::UpdateFusta);
    // With blouse 2 and corset 3 both stored, this step draws the blouse and sets the corset
    // number to 0; the next line then reads 0 and hides child 7. Swapping the two lines would keep
    // the corset instead.
    slot(P::IDbluza, 4, &UpdateHaine::UpdateBluza);
    slot(P::IDcorset, 7, &UpdateHaine::UpdateCorset);
    slot(P::IDjacheta, 9, &UpdateHaine::UpdateJacheta);
    slot(P::IDhusa, 6, &UpdateHaine::UpdateHusa);
    if (P::IDcercei != 0) {
        self.child(11).setActive(true);
        UpdateCercei();
        rt::log("Cercei", P::IDcercei);
    } else {
        self.child(11).setActive(false);
    }
    slot(P::IDcolier, 8, &UpdateHaine::UpdateColier);
}

void UpdateHaine::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS, {P::IDcoafura, P::IDcoafuraEF, P::IDcoafuraES});
}

// This and the four one-line draws below change the sprite only. Within this class, UpdateAll
// alone switches those layers on or off.
void UpdateHaine::UpdateMakeup() { sprites::draw(Makeup, sprites::kMakeup, P::IDmakeup); }
void UpdateHaine::UpdateFusta() { sprites::draw(Fusta, sprites::kFusta, P::IDfusta); }
void UpdateHaine::UpdateJacheta() { sprites::draw(Jacheta, sprites::kJacheta, P::IDjacheta); }
void UpdateHaine::UpdateColier() { sprites::draw(Colier, sprites::kColier, P::IDcolier); }
void UpdateHaine::UpdateCercei() { sprites::draw(Cercei, sprites::kCercei, P::IDcercei); }

// A blouse and a corset are never worn together: drawing one takes the other off, in the
// outfit and in its panel. The panel may be out of view (then not found); that is logged
// and the garment still comes off. Clearing the panel with 0 always ends on its missing
// child -1, so this writes one error line either way.
void UpdateHaine::UpdateBluza() {
    sprites::draw(Bluza, sprites::kBluza, P::IDbluza);
    // Without a corset there is nothing to take off, so the panel is not searched and no error
    // line is written.
    if (P::IDcorset == 0) return;
    Corset->setActive(false);
    rt::World::guarded([&] {
        world().findRequired("PanelCorset").child(P::IDcorset - 1).require<rt::Outline>().setEnabled(false);
        world().findRequired("PanelCorset").require<SelectIteme>().SetSelectedId1(0);
    });
    // Cleared after the guarded block, which still needs the old number to find the outline:
    // corset 3 is child 2.
    P::IDcorset = 0;
}

void UpdateHaine::UpdateCorset() {
    sprites::draw(Corset, sprites::kCorset, P::IDcorset);
    // Number 0 means the corset was just taken off, so the blouse is left alone.
    if (P::IDcorset == 0) return;
    Bluza->setActive(false);
    rt::World::guarded([&] {
        world().findRequired("PanelBluze").child(P::IDbluza - 1).require<rt::Outline>().setEnabled(false);
        world().findRequired("PanelBluze").require<SelectIteme>().SetSelectedId1(0);
    });
    P::IDbluza = 0;
}

void UpdateHaine::UpdateHusa() {
    sprites::draw(Husa, sprites::kHusa, P::IDhusa);
    // The back part depends on the same number, so it is refreshed with every overlay draw.
    UpdateHuse();
}

void UpdateHaine::UpdateHuse() {
    // Overlay 4 shows and draws its back part; overlay 5, or 0, hides it.
    if (sprites::hasHusaBack(P::IDhusa)) {
        HusaBack->setActive(true);
        sprites::draw(HusaBack, sprites::kHusaBack, P::IDhusa);
    } else {
        HusaBack->setActive(false);
    }
}

void UpdateHaine::reflect(rt::ClassBuilder<UpdateHaine>& b) {
    b.field("Coafura", &UpdateHaine::Coafura)
        .field("ExtensiiS", &UpdateHaine::ExtensiiS)
        .field("ExtensiiF", &UpdateHaine::ExtensiiF)
        .field("Makeup", &UpdateHaine::Makeup)
        .field("Fusta", &UpdateHaine::Fusta)
        .field("Bluza", &UpdateHaine::Bluza)
        .field("Corset", &UpdateHaine::Corset)
        .field("Jacheta", &UpdateHaine::Jacheta)
        .field("Husa", &UpdateHaine::Husa)
        .field("Cercei", &UpdateHaine::Cercei)
        .field("Colier", &UpdateHaine::Colier)
        .field("HusaBack", &UpdateHaine::HusaBack);
    // None of these takes an item number: each reads PersonajID when called, so a button has to
    // store the new number before it calls one.
    b.op("UpdateAll", &UpdateHaine::UpdateAll)
        .op("UpdateCoafura", &UpdateHaine::UpdateCoafura)
        .op("UpdateMakeup", &UpdateHaine::UpdateMakeup)
        .op("UpdateFusta", &UpdateHaine::UpdateFusta)
        .op("UpdateBluza", &UpdateHaine::UpdateBluza)
        .op("UpdateCorset", &UpdateHaine::UpdateCorset)
        .op("UpdateJacheta", &UpdateHaine::UpdateJacheta)
        .op("UpdateHusa", &UpdateHaine::UpdateHusa)
        .op("UpdateHuse", &UpdateHaine::UpdateHuse)
        .op("UpdateColier", &UpdateHaine::UpdateColier)
        .op("UpdateCercei", &UpdateHaine::UpdateCercei);
}

}  // namespace game
