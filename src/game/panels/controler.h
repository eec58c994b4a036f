#pragma once
// The category carousel of eight pages (see carousel.h).
#include "game/panels/carousel.h"

namespace game {

class Controler : public Carousel<Controler, 8> {
    RT_COMPONENT(Controler)
public:
    // Pages in ring order; each needs an Animator with "InAnimaton", "InAnimationRight",
    // "OutAnimation" and "OutAnimationRight".
    rt::ObjRef G1, G2, G3, G4, G5, G6, G7, G8;

private:
    friend Carousel;
    static const std::array<rt::ObjRef Controler::*, kPages> kPageFields;
};

}  // namespace game
