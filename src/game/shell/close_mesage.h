#pragma once
// A timed message: after a count-down it plays "Close" on its own object and then shows
// another object. Needs an Animator with a "Close" state on its own object.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/routine.h"

namespace game {

class CloseMesage : public rt::Component {
    RT_COMPONENT(CloseMesage)
public:
    bool SaStageClose = false;  // at the end: close, then show Scene after 1 s
    bool GameOpgectShow = false;  // at the end: close, then show GA after the "Close" state
    rt::ObjRef GA;
    rt::ObjRef Scene;
    float Timer = 4;  // seconds of the count-down

    void onFrame() override;

    static void reflect(rt::ClassBuilder<CloseMesage>& b);

private:
    rt::Routine ObjectActive(rt::ObjRef G);
    rt::Routine ObjectActive2(rt::ObjRef G, rt::ObjRef G2);
};

}  // namespace game
