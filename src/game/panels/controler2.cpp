/*
 * Pages through four panels in a ring, with one click lock for both arrows. The leaving page is
 * handed to a routine that plays its exit animation, waits for its length and then deactivates it,
 * while the entering page is shown at once.
 */
#include "game/panels/controler2.h"

#include "rt/animator.h"
#include "rt/controls.h"
#include "rt/services.h"

namespace game {

namespace {
constexpr float kClickLock = 0.7f;
}

void Controler2::onStart() {
    GO = {G1, G2, G3, G4};
    rt::Ref<Controler2> self(this);
    LeftArrow->require<rt::Button>().clicked.addListener([self] { self->ChangeLeft(); });
    RightArrow->require<rt::Button>().clicked.addListener([self] { self->ChangeRight(); });
}

void Controler2::onFrame() {
    if (timerClick > 0) timerClick -= rt::frameDelta();
}

void Controler2::ChangeLeft() {
    if (timerClick > 0) return;
    IDActiv -= 1;
    if (IDActiv == 0) IDActiv = kPages;
    // Takes the old page through IDActiv2, so it has to come before that number is updated. True
    // selects the exit to the right, used when paging left.
    launch(ObjectActive(GO.at(IDActiv2 - 1), true));
    GO.at(IDActiv - 1)->setActive(true);
    GO.at(IDActiv - 1)->require<rt::Animator>().play("InAnimaton");
    IDActiv2 = IDActiv;
    timerClick = kClickLock;
}

void Controler2::ChangeRight() {
    if (timerClick > 0) return;
    IDActiv += 1;
    if (IDActiv == kPages + 1) IDActiv = 1;
    launch(ObjectActive(GO.at(IDActiv2 - 1), false));
    GO.at(IDActiv - 1)->setActive(true);
    GO.at(IDActiv - 1)->require<rt::Animator>().play("InAnimationRight");
    IDActiv2 = IDActiv;
    timerClick = kClickLock;
}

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

void Controler2::reflect(rt::ClassBuilder<Controler2>& b) {
    b.field("LeftArrow", &Controler2::LeftArrow)
        .field("RightArrow", &Controler2::RightArrow)
        .field("G1", &Controler2::G1)
        .field("G2", &Controler2::G2)
        .field("G3", &Controler2::G3)
        .field("G4", &Controler2::G4)
        .classField("IDActiv", &IDActiv)
        .classField("IDActiv2", &IDActiv2);
}

}  // namespace game
