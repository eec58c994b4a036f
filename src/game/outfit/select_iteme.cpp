/*
 * Turns a click on an item button into select, switch or take off, for one panel and the outfit
 * slot its object name stands for. onStart restores the highlight from the outfit. SetSelectedId1
 * compares each click with SelectedID1, moves the highlight, clears outfit fields on removal and
 * finally shows or hides the category's layer. The skirt and overlay panels also act on each
 * other, since an overlay needs a skirt.
 */
#include "game/outfit/select_iteme.h"

#include <string>

#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/sprite_names.h"
#include "rt/log.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

namespace {

void outline(rt::SceneObject& panel, int child, bool on) { panel.child(child).require<rt::Outline>().setEnabled(on); }

}  // namespace

void SelectIteme::setHighlight(int child, bool on) { outline(object(), child, on); }

void SelectIteme::onStart() {
    const std::string& name = object().name();
    // SelectedID1 belongs to the component, not the class, so it is set again from the outfit:
    // item 4 lights child 3, and 0 changes nothing.
    auto pickUp = [&](int id) {
        if (id == 0) return;
        SelectedID1 = id;
        setHighlight(id - 1, true);
    };
    if (!Efusta) {
        if (name == "PanelMakeup") pickUp(PersonajID::IDmakeup);
        else if (name == "PanelFuste") pickUp(PersonajID::IDfusta);
        else if (name == "PanelBluze") pickUp(PersonajID::IDbluza);
        else if (name == "PanelHuse") pickUp(PersonajID::IDhusa);
        else if (name == "PanelCorset") pickUp(PersonajID::IDcorset);
        else if (name == "PanelJachete") pickUp(PersonajID::IDjacheta);
    } else {
        if (name == "PanelJachete") pickUp(PersonajID2::IDjacheta);
        if (name == "PanelMakeup") pickUp(PersonajID2::IDmakeup);
    }
}

// Zeroes the slots that need nothing else; SetSelectedId1 clears IDfusta and IDhusa itself, as
// those involve further layers or panels.
void SelectIteme::clearOwnSlot() const {
    const std::string& name = object().name();
    if (Efusta) {
        if (name == "PanelMakeup") PersonajID2::IDmakeup = 0;
        if (name == "PanelJachete") PersonajID2::IDjacheta = 0;
    } else {
        if (name == "PanelMakeup") PersonajID::IDmakeup = 0;
        if (name == "PanelCorset") PersonajID::IDcorset = 0;
        if (name == "PanelJachete") PersonajID::IDjacheta = 0;
        if (name == "PanelBluze") PersonajID::IDbluza = 0;
    }
}

// Decides by the remembered selection, so the change operation must already have run. A
// clear with 0 from the dresser ends on the missing child -1 (the dresser logs it).
void SelectIteme::SetSelectedId1(int Id) {
    const std::string name = object().name();
    const int s = SelectedID1;
    // A switch needs no outfit write, because the change operation has already stored Id.
    if (s != 0 && Id != s) {
        setHighlight(s - 1, false);
        SelectedID1 = Id;
        setHighlight(Id - 1, true);
    } else if (Id == s) {
        clearOwnSlot();
        setHighlight(Id - 1, false);
        if (name == "PanelHuse") {
            PersonajID::IDhusa = 0;
            rt::World::guarded([&] { world().findRequired("HusaE").setActive(false); });
        }
        // Taking off skirt 2 under overlay 3 also darkens child 2 of "PanelHuse", resets that
        // panel's selection and hides both overlay layers.
        if (name == "PanelFuste" && PersonajID::IDhusa != 0) {
            // No overlay without a skirt under it.
            outline(world().findRequired("PanelHuse"), PersonajID::IDhusa - 1, false);
            world().findRequired("PanelHuse").require<SelectIteme>().SelectedID1 = 0;
            // Cleared only after the outline call above, which needs the old ID to find the
            // button.
            PersonajID::IDhusa = 0;
            Husa->setActive(false);
            HusaS->setActive(false);
            PersonajID::IDfusta = 0;
        }
        if (name == "PanelFuste") PersonajID::IDfusta = 0;
        SelectedID1 = 0;
    } else {
        SelectedID1 = Id;
        setHighlight(Id - 1, true);
        if (name == "PanelHuse" && PersonajID::IDfusta == 0) {
            // An overlay needs a skirt: put on skirt 1 and select it in the skirt panel.
            PersonajID::IDfusta = 1;
            Fusta->setActive(true);
            sprites::draw(Fusta, sprites::kFusta, 1);
            // With nothing selected in the skirt panel, this call selects item 1 there. It does
            // not come back to this branch, since that panel's name is not "PanelHuse".
            world().findRequired("PanelFuste").require<SelectIteme>().SetSelectedId1(1);
            outline(world().findRequired("PanelFuste"), 0, true);
        }
    }
    // Reads the final selection, so it must stay below the branches: 0 after a removal hides the
    // layer.
    Obiect->setActive(SelectedID1 != 0);
    rt::log("ID ", Id, " IdRecent ", PersonajID::IDfusta);
}

void SelectIteme::reflect(rt::ClassBuilder<SelectIteme>& b) {
    b.field("Obiect", &SelectIteme::Obiect)
        .field("Fusta", &SelectIteme::Fusta)
        .field("Husa", &SelectIteme::Husa)
        .field("HusaS", &SelectIteme::HusaS)
        .field("SelectedID1", &SelectIteme::SelectedID1)
        .field("Efusta", &SelectIteme::Efusta)
        .op("SetSelectedId1", &SelectIteme::SetSelectedId1);
}

}  // namespace game
