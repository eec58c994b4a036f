#pragma once
// The accessory panel of one character: necklace N is child N - 1 (the first six children),
// earrings N is child N + 5. Runs after ColierID / CerceiID. The two selections are
// class-wide, shared by both characters' panels and kept across the main-menu reset:
// intended, so a number remembered from the other character deselects on its first click.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SelectedItemsAccesorii : public rt::Component {
    RT_COMPONENT(SelectedItemsAccesorii)
public:
    static inline int SelectedID1 = 0;  // necklace
    static inline int SelectedID2 = 0;  // earrings
    rt::ObjRef Colier;
    rt::ObjRef Cercei;
    bool Fusta = false;  // dresses the second character (nothing to do with skirts)

    void onStart() override;
    void SetSelectedId1(int Id);
    void SetSelectedId2(int Id);

    static void reflect(rt::ClassBuilder<SelectedItemsAccesorii>& b);

private:
    int& colier() const;
    int& cercei() const;
    void setHighlight(int child, bool on);
};

}  // namespace game
