/*
 * Keeps one necklace and one pair of earrings selected on an accessory panel, marking the choice
 * with an outline and showing or hiding the matching picture layer. Both numbers live in the
 * outfit class that Fusta picks, reached through references, so the same code reads and clears
 * either character. A click only ever writes 0 there, when an item is taken off; a new number has
 * to be stored by the outfit change that runs before the panel call.
 */
#include "game/outfit/selected_items_accesorii.h"

#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "rt/visual.h"

namespace game {

namespace {
constexpr int kEarringsOffset = 5;  // earrings N is child N + 5
}

int& SelectedItemsAccesorii::colier() const { return Fusta ? PersonajID2::IDcolier : PersonajID::IDcolier; }
int& SelectedItemsAccesorii::cercei() const { return Fusta ? PersonajID2::IDcercei : PersonajID::IDcercei; }

void SelectedItemsAccesorii::setHighlight(int child, bool on) {
    object().child(child).require<rt::Outline>().setEnabled(on);
}

// Restores the outlines from the outfit. A slot at 0 is skipped, which leaves the class-wide
// selection as it was.
void SelectedItemsAccesorii::onStart() {
    if (colier() != 0) {
        SelectedID1 = colier();
        setHighlight(colier() - 1, true);
    }
    if (cercei() != 0) {
        SelectedID2 = cercei();
        setHighlight(cercei() + kEarringsOffset, true);
    }
}

// With 2 selected, a click on 4 clears the outline of child 1 and sets that of child 3. A second
// click on 4 takes the necklace off.
void SelectedItemsAccesorii::SetSelectedId1(int Id) {
    const int s = SelectedID1;
    if (s != 0 && Id != s) {
        setHighlight(s - 1, false);
        SelectedID1 = Id;
        setHighlight(Id - 1, true);
        Colier->setActive(true);
    } else if (Id == s) {
        SelectedID1 = 0;
        setHighlight(Id - 1, false);
        colier() = 0;
        Colier->setActive(false);
    } else {
        SelectedID1 = Id;
        setHighlight(Id - 1, true);
        Colier->setActive(true);
    }
}

void SelectedItemsAccesorii::SetSelectedId2(int Id) {
    const int s = SelectedID2;
    bool on;
    if (s != 0 && Id != s) {
        setHighlight(s + kEarringsOffset, false);
        SelectedID2 = Id;
        on = true;
    } else if (Id == s) {
        SelectedID2 = 0;
        on = false;
    } else {
        SelectedID2 = Id;
        on = true;
    }
    // Reached in all three cases, after any old outline is cleared: earrings 2 light or clear
    // child 7.
    setHighlight(Id + kEarringsOffset, on);
    if (SelectedID2 != 0) {
        Cercei->setActive(true);
    } else {
        cercei() = 0;
        Cercei->setActive(false);
    }
}

void SelectedItemsAccesorii::reflect(rt::ClassBuilder<SelectedItemsAccesorii>& b) {
    b.classField("SelectedID1", &SelectedID1)
        .classField("SelectedID2", &SelectedID2)
        .field("Colier", &SelectedItemsAccesorii::Colier)
        .field("Cercei", &SelectedItemsAccesorii::Cercei)
        .field("Fusta", &SelectedItemsAccesorii::Fusta)
        .op("SetSelectedId1", &SelectedItemsAccesorii::SetSelectedId1)
        .op("SetSelectedId2", &SelectedItemsAccesorii::SetSelectedId2);
}

}  // namespace game
