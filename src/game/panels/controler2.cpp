#include "game/panels/controler2.h"

#include "rt/animator.h"

namespace game {

const std::array<rt::ObjRef Controler2::*, Controler2::kPages> Controler2::kPageFields = {
    &Controler2::G1,
    &Controler2::G2,
    &Controler2::G3,
    &Controler2::G4,
};

void Controler2::leavePage(const rt::ObjRef& page, bool right) { launch(ObjectActive(page, right)); }

// G is taken by value because the routine uses it again after the wait, when the caller's argument
// is gone.
rt::Routine Controler2::ObjectActive(rt::ObjRef G, bool Right) {
    auto& animator = G->require<rt::Animator>();
    animator.play(Right ? "OutAnimationRight" : "OutAnimation");
    // Read after play, so that it is the exit animation that gets measured.
    float wait = animator.currentStateLength();
    co_await rt::Delay{wait};
    // The player paged back to this page while it was leaving: it is the one in view now,
    // so it stays.
    if (GO.at(IDActiv - 1) == G) co_return;
    G->setActive(false);
}

}  // namespace game
