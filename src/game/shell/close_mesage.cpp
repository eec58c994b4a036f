#include "game/shell/close_mesage.h"

#include "rt/animator.h"
#include "rt/services.h"

namespace game {

void CloseMesage::onFrame() {
    float t = Timer;
    if (t > 0) {
        t -= rt::frameDelta();
        Timer = t;
    }
    // Nothing clears the flags: once the timer is below zero a routine of each kind starts
    // every frame. Playing "Close" while it plays leaves it running, so that is harmless.
    if (t < 0 && SaStageClose) launch(ObjectActive(object()));
    if (GameOpgectShow && Timer < 0) launch(ObjectActive2(object(), GA));
}

rt::Routine CloseMesage::ObjectActive(rt::ObjRef G) {
    G->require<rt::Animator>().play("Close");
    co_await rt::Delay{1.0f};
    if (Scene) Scene->setActive(true);
}

rt::Routine CloseMesage::ObjectActive2(rt::ObjRef G, rt::ObjRef G2) {
    auto& animator = G->require<rt::Animator>();
    animator.play("Close");
    float wait = animator.currentStateLength();
    co_await rt::Delay{wait};
    if (G2) G2->setActive(true);
}

void CloseMesage::reflect(rt::ClassBuilder<CloseMesage>& b) {
    b.field("SaStageClose", &CloseMesage::SaStageClose)
        .field("GameOpgectShow", &CloseMesage::GameOpgectShow)
        .field("GA", &CloseMesage::GA)
        .field("Scene", &CloseMesage::Scene)
        .field("Timer", &CloseMesage::Timer);
}

}  // namespace game
