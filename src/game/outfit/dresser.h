#pragma once
// What both characters' dressers do: draw the whole outfit on start, then one slot per item
// button. Self is the dresser's class; it names its outfit (Self::Outfit), the child index of
// each layer that UpdateAll shows and hides, the order of the steps (Self::kSteps) and what
// it logs at the earrings, so those differences stay in the character's own class.
#include <string_view>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

template <class Self, class O>
class Dresser : public rt::Component {
public:
    using Outfit = O;

    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    rt::ObjRef Makeup;
    rt::ObjRef Jacheta;
    rt::ObjRef Cercei;
    rt::ObjRef Colier;

    void onStart() override;

    void UpdateAll();
    void UpdateCoafura();
    void UpdateMakeup();
    void UpdateJacheta();
    void UpdateColier();
    void UpdateCercei();

    static void reflect(rt::ClassBuilder<Self>& b);

protected:
    // One step of UpdateAll: a worn item shows its layer and draws it, an empty slot hides it.
    struct Step {
        int* id;
        int child;
        void (Self::*draw)();
    };
};

}  // namespace game
