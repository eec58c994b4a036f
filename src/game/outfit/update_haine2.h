#pragma once
// Draws the second character from PersonajID2. Its jacket slot is a dress. UpdateAll shows
// and hides layers by child index (0 back extension, 3 makeup, 4 dress, 5 necklace, 7 front
// extension, 8 earrings), so the object has at least 9 children.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class UpdateHaine2 : public rt::Component {
    RT_COMPONENT(UpdateHaine2)
public:
    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    rt::ObjRef Makeup;
    rt::ObjRef Jacheta;  // the dress
    rt::ObjRef Cercei;
    rt::ObjRef Colier;

    void onStart() override;

    void UpdateAll();
    void UpdateCoafura();
    void UpdateMakeup();
    void UpdateJacheta();
    void UpdateColier();
    void UpdateCercei();

    static void reflect(rt::ClassBuilder<UpdateHaine2>& b);
};

}  // namespace game
