#pragma once
// Draws the main character from PersonajID: the whole outfit on start, then one slot per
// item button. Its object's children are the picture layers; UpdateAll shows and hides them
// by index (0 back extension, 3 makeup, 4 blouse, 5 skirt, 6 overlay, 7 corset, 8 necklace,
// 9 jacket, 11 earrings, 12 front extension), so the object has at least 13 children.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class UpdateHaine : public rt::Component {
    RT_COMPONENT(UpdateHaine)
public:
    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    rt::ObjRef Makeup;
    rt::ObjRef Fusta;
    rt::ObjRef Bluza;
    rt::ObjRef Corset;
    rt::ObjRef Jacheta;
    rt::ObjRef Husa;
    rt::ObjRef Cercei;
    rt::ObjRef Colier;
    rt::ObjRef HusaBack;

    void onStart() override;

    void UpdateAll();
    void UpdateCoafura();
    void UpdateMakeup();
    void UpdateFusta();
    void UpdateBluza();
    void UpdateCorset();
    void UpdateJacheta();
    void UpdateHusa();
    void UpdateHuse();
    void UpdateColier();
    void UpdateCercei();

    static void reflect(rt::ClassBuilder<UpdateHaine>& b);
};

}  // namespace game
