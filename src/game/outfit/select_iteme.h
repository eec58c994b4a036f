#pragma once
// One clothing panel: its children are the item buttons (item N is child N - 1, each with an
// Outline as its highlight). The category comes from the panel object's own name. The item
// button calls the outfit change first, then SetSelectedId1, then the dresser.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SelectIteme : public rt::Component {
    RT_COMPONENT(SelectIteme)
public:
    rt::ObjRef Obiect;  // the character's layer of this category
    rt::ObjRef Fusta;  // on "PanelHuse": the skirt layer, which gets skirt 1 by default
    rt::ObjRef Husa;  // on "PanelFuste": the overlay layer
    rt::ObjRef HusaS;  // on "PanelFuste": the overlay's back part
    int SelectedID1 = 0;
    bool Efusta = false;  // dresses the second character

    void onStart() override;
    void SetSelectedId1(int Id);

    static void reflect(rt::ClassBuilder<SelectIteme>& b);

private:
    void setHighlight(int child, bool on);
    void clearOwnSlot() const;
};

}  // namespace game
