/*
 * Keeps the remembered selection, the buttons' outlines and the hairstyle fields of the outfit O
 * in step. A click arrives after the outfit has taken the new number, and SetSelectedId2 tells a
 * switch, a repeat and a first choice apart by comparing it with the selection. The panel draws
 * the hair by itself only when the hairstyle comes off; otherwise the drawing is left to a
 * separate call.
 */
#include "game/outfit/hair_panel.h"

#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "game/outfit/sprite_names.h"
#include "rt/log.h"
#include "rt/visual.h"

namespace game {

namespace {
void logClick(int id, int selected) { rt::log("ID:", id, " SelectedID1:", selected); }
}  // namespace

template <class Self, class O>
void HairPanel<Self, O>::outline(int child, bool on) {
    object().child(child).template require<rt::Outline>().setEnabled(on);
}

// Only a worn hairstyle is picked up; with the default one the old selection stays.
template <class Self, class O>
void HairPanel<Self, O>::onStart() {
    if (O::IDcoafura == 0) return;
    SelectedID1 = O::IDcoafura;
    outline(O::IDcoafura - 1, true);
}

template <class Self, class O>
void HairPanel<Self, O>::SetSelectedId1(int Id) {
    logClick(Id, SelectedID1);
    // Selection 0 has no button: its outline would be child -1.
    if (SelectedID1 != 0 && SelectedID1 != Id) outline(SelectedID1 - 1, false);
    SelectedID1 = Id;
    outline(Id - 1, true);
}

// Compares with the hairstyle number that ChangeCuafuraID has just written: a click on the
// remembered hairstyle deselects it.
template <class Self, class O>
void HairPanel<Self, O>::SetSelectedId2(int Id) {
    const int s = SelectedID1;
    logClick(Id, s);
    bool on;
    // With 2 remembered, a click on 4 clears child 1, lights child 3 and drops both extensions,
    // without asking Extensii.
    if (s != 0 && Id != s) {
        outline(s - 1, false);
        SelectedID1 = Id;
        O::IDcoafuraEF = false;
        O::IDcoafuraES = false;
        on = true;
    } else if (s == O::IDcoafura) {
        SelectedID1 = 0;
        O::IDcoafura = 0;
        O::IDcoafuraEF = false;
        O::IDcoafuraES = false;
        on = false;
    } else {
        SelectedID1 = Id;
        on = true;
    }
    outline(Id - 1, on);
    if (SelectedID1 != 0) return;
    // Taken off: the default hairstyle is drawn.
    O::IDcoafura = 0;
    O::IDcoafuraEF = false;
    O::IDcoafuraES = false;
    UpdateCoafura();
}

template <class Self, class O>
void HairPanel<Self, O>::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS, O::hair());
}

template <class Self, class O>
void HairPanel<Self, O>::reflect(rt::ClassBuilder<Self>& b) {
    using Ref = rt::ObjRef Self::*;
    // The members belong to the base class, while b describes Self, hence the cast to a member
    // pointer of Self.
    b.field("Coafura", static_cast<Ref>(&HairPanel::Coafura))
        .field("ExtensiiS", static_cast<Ref>(&HairPanel::ExtensiiS))
        .field("ExtensiiF", static_cast<Ref>(&HairPanel::ExtensiiF))
        .classField("SelectedID1", &SelectedID1)
        .op("SetSelectedId1", &HairPanel::SetSelectedId1)
        .op("SetSelectedId2", &HairPanel::SetSelectedId2)
        .op("UpdateCoafura", &HairPanel::UpdateCoafura);
}

// The member bodies exist only in this file, so a further panel class needs its own line here to
// link.
template class HairPanel<SelectItemCoafuri, PersonajID>;
template class HairPanel<SelectItemsCuafuri2, PersonajID2>;

}  // namespace game
