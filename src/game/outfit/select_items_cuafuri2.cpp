/*
 * Binds the shared hairpanel logic to the second character: the click handlers pass on this
 * class's own selection, and the toggling one also passes PersonajID2's hair fields by reference,
 * so the shared code writes straight into that outfit.
 */
#include "game/outfit/select_items_cuafuri2.h"

#include "game/outfit/personaj_id2.h"
#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/sprite_names.h"

namespace game {

void SelectItemsCuafuri2::onStart() { hairpanel::start(object(), SelectedID1, PersonajID2::IDcoafura); }

void SelectItemsCuafuri2::SetSelectedId1(int Id) { hairpanel::select1(object(), SelectedID1, Id); }

void SelectItemsCuafuri2::SetSelectedId2(int Id) {
    // On true, select2 has already set the three fields to 0 and false, so UpdateCoafura passes on
    // the default hairstyle without extensions. On false, nothing is drawn here.
    if (hairpanel::select2(object(), SelectedID1,
                           {PersonajID2::IDcoafura, PersonajID2::IDcoafuraEF, PersonajID2::IDcoafuraES}, Id))
        UpdateCoafura();
}

void SelectItemsCuafuri2::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS,
                      {PersonajID2::IDcoafura, PersonajID2::IDcoafuraEF, PersonajID2::IDcoafuraES});
}

void SelectItemsCuafuri2::reflect(rt::ClassBuilder<SelectItemsCuafuri2>& b) {
    b.field("Coafura", &SelectItemsCuafuri2::Coafura)
        .field("ExtensiiS", &SelectItemsCuafuri2::ExtensiiS)
        .field("ExtensiiF", &SelectItemsCuafuri2::ExtensiiF)
        .classField("SelectedID1", &SelectedID1)
        .op("SetSelectedId1", &SelectItemsCuafuri2::SetSelectedId1)
        .op("SetSelectedId2", &SelectItemsCuafuri2::SetSelectedId2)
        .op("UpdateCoafura", &SelectItemsCuafuri2::UpdateCoafura);
}

}  // namespace game
