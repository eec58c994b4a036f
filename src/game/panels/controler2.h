#pragma once
// The four-page carousel. Like Controler, with its own class-wide page numbers, except that
// the page that leaves is deactivated once its out-animation has had time to play.
#include "game/panels/carousel.h"
#include "rt/routine.h"

namespace game {

class Controler2 : public Carousel<Controler2, 4> {
    RT_COMPONENT(Controler2)
public:
    rt::ObjRef G1, G2, G3, G4;

private:
    friend Carousel;
    static const std::array<rt::ObjRef Controler2::*, kPages> kPageFields;

    void leavePage(const rt::ObjRef& page, bool right);
    // Plays the out-animation on G, waits its length, then deactivates G.
    rt::Routine ObjectActive(rt::ObjRef G, bool Right);
};

}  // namespace game
