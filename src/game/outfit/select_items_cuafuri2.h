#pragma once
// The second character's hairstyle panel: as SelectItemCoafuri, on PersonajID2, with its own
// class-wide selection.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SelectItemsCuafuri2 : public rt::Component {
    RT_COMPONENT(SelectItemsCuafuri2)
public:
    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    static inline int SelectedID1 = 0;

    void onStart() override;
    void SetSelectedId1(int Id);
    void SetSelectedId2(int Id);
    void UpdateCoafura();

    static void reflect(rt::ClassBuilder<SelectItemsCuafuri2>& b);
};

}  // namespace game
