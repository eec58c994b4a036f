/*
 * Pages through eight panels by playing an exit animation on the old page and an entry animation
 * on the new one. Both arrows share one countdown, which onFrame runs down and each accepted click
 * restarts; clicks that come sooner are dropped, not queued.
 */
#include "game/panels/controler.h"

#include "rt/animator.h"
#include "rt/controls.h"
#include "rt/services.h"

namespace game {

namespace {
constexpr float kClickLock = 0.7f;
}

void Controler::onStart() {
    GO = {G1, G2, G3, G4, G5, G6, G7, G8};
    // Through a handle: an arrow may outlive the carousel.
    rt::Ref<Controler> self(this);
    LeftArrow->require<rt::Button>().clicked.addListener([self] { self->ChangeLeft(); });
    RightArrow->require<rt::Button>().clicked.addListener([self] { self->ChangeRight(); });
}

void Controler::onFrame() {
    // Stops counting at or just below zero, which is what the arrows test for.
    if (timerClick > 0) timerClick -= rt::frameDelta();
}

void Controler::ChangeLeft() {
    if (timerClick > 0) return;
    IDActiv -= 1;
    // Going left from page 1 gives 0, which wraps to page 8.
    if (IDActiv == 0) IDActiv = kPages;
    // The leaving page stays active: its out-animation alone takes it out of view.
    GO.at(IDActiv2 - 1)->require<rt::Animator>().play("OutAnimationRight");
    // The page is activated before its entry animation is started.
    GO.at(IDActiv - 1)->setActive(true);
    GO.at(IDActiv - 1)->require<rt::Animator>().play("InAnimaton");
    // Updated last, because the exit animation above still needs the old page number.
    IDActiv2 = IDActiv;
    timerClick = kClickLock;
}

void Controler::ChangeRight() {
    if (timerClick > 0) return;
    IDActiv += 1;
    // Going right from page 8 gives 9, which wraps to page 1.
    if (IDActiv == kPages + 1) IDActiv = 1;
    GO.at(IDActiv2 - 1)->require<rt::Animator>().play("OutAnimation");
    GO.at(IDActiv - 1)->setActive(true);
    GO.at(IDActiv - 1)->require<rt::Animator>().play("InAnimationRight");
    IDActiv2 = IDActiv;
    timerClick = kClickLock;
}

void Controler::reflect(rt::ClassBuilder<Controler>& b) {
    b.field("LeftArrow", &Controler::LeftArrow)
        .field("RightArrow", &Controler::RightArrow)
        .field("G1", &Controler::G1)
        .field("G2", &Controler::G2)
        .field("G3", &Controler::G3)
        .field("G4", &Controler::G4)
        .field("G5", &Controler::G5)
        .field("G6", &Controler::G6)
        .field("G7", &Controler::G7)
        .field("G8", &Controler::G8)
        .classField("IDActiv", &IDActiv)
        .classField("IDActiv2", &IDActiv2);
}

}  // namespace game
