/*
 * Runs the hairstyle panel's selection and writes the result to the outfit. The hairpanel
 * functions take the panel, the remembered selection and the hairstyle data as arguments, so
 * SelectItemsCuafuri2 can use the same logic for the second character. When select2 takes a
 * hairstyle off, SetSelectedId2 redraws the hair itself.
 */
#include "game/outfit/select_item_coafuri.h"

#include "game/outfit/personaj_id.h"
#include "game/outfit/sprite_names.h"
#include "rt/log.h"
#include "rt/visual.h"

namespace game {

namespace hairpanel {

namespace {
void outline(rt::SceneObject& panel, int child, bool on) { panel.child(child).require<rt::Outline>().setEnabled(on); }
void logClick(int id, int selected) { rt::log("ID:", id, " SelectedID1:", selected); }
}  // namespace

// Only a worn hairstyle is picked up; with the default one the old selection stays.
void start(rt::SceneObject& panel, int& selected, int coafura) {
    if (coafura == 0) return;
    selected = coafura;
    outline(panel, coafura - 1, true);
}

void select1(rt::SceneObject& panel, int& selected, int id) {
    logClick(id, selected);
    // Selection 0 has no button (it would be child -1), and the clicked button is lit below
    // anyway. Going from 2 to 5, child 1 goes dark and child 4 lights up.
    if (selected != 0 && selected != id) outline(panel, selected - 1, false);
    selected = id;
    outline(panel, id - 1, true);
}

// Compares with the hairstyle number that ChangeCuafuraID has just written: a click on the
// remembered hairstyle deselects it.
bool select2(rt::SceneObject& panel, int& selected, const Outfit& outfit, int id) {
    const int s = selected;
    logClick(id, s);
    bool on;
    // With 3 remembered, a click on 5 moves the highlight from child 2 to child 4 and drops the
    // extensions, even when Extensii is set. A click on 3 finds 3 in outfit.coafura too and ends
    // with 0. With 0 remembered, a click on 4 finds 4 there, so the last branch selects it and
    // leaves the extension flags alone.
    if (s != 0 && id != s) {
        outline(panel, s - 1, false);
        selected = id;
        outfit.front = false;
        outfit.back = false;
        on = true;
    } else if (s == outfit.coafura) {
        selected = 0;
        outfit.coafura = 0;
        outfit.front = false;
        outfit.back = false;
        on = false;
    } else {
        selected = id;
        on = true;
    }
    outline(panel, id - 1, on);
    if (selected != 0) return false;
    outfit.coafura = 0;
    outfit.front = false;
    outfit.back = false;
    return true;
}

}  // namespace hairpanel

void SelectItemCoafuri::onStart() { hairpanel::start(object(), SelectedID1, PersonajID::IDcoafura); }

void SelectItemCoafuri::SetSelectedId1(int Id) { hairpanel::select1(object(), SelectedID1, Id); }

void SelectItemCoafuri::SetSelectedId2(int Id) {
    // The braces bind references in the order coafura, front, back; swapping the two bool fields
    // would still compile but exchange the extensions.
    if (hairpanel::select2(object(), SelectedID1,
                           {PersonajID::IDcoafura, PersonajID::IDcoafuraEF, PersonajID::IDcoafuraES}, Id))
        UpdateCoafura();
}

void SelectItemCoafuri::UpdateCoafura() {
    sprites::drawHair(Coafura, ExtensiiF, ExtensiiS,
                      {PersonajID::IDcoafura, PersonajID::IDcoafuraEF, PersonajID::IDcoafuraES});
}

void SelectItemCoafuri::reflect(rt::ClassBuilder<SelectItemCoafuri>& b) {
    b.field("Coafura", &SelectItemCoafuri::Coafura)
        .field("ExtensiiS", &SelectItemCoafuri::ExtensiiS)
        .field("ExtensiiF", &SelectItemCoafuri::ExtensiiF)
        .classField("SelectedID1", &SelectedID1)
        .op("SetSelectedId1", &SelectItemCoafuri::SetSelectedId1)
        .op("SetSelectedId2", &SelectItemCoafuri::SetSelectedId2)
        .op("UpdateCoafura", &SelectItemCoafuri::UpdateCoafura);
}

}  // namespace game
