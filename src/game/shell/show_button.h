#pragma once
// Reveals its own object after enough calls of ButtonSHow, counted game-wide in NrClick1
// (more than 4) or NrClick2 (more than 2). The scene binds ButtonSHow to other controls,
// so it is reached while this object is still hidden.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class ShowButton : public rt::Component {
    RT_COMPONENT(ShowButton)
public:
    bool Buton1 = false;  // true: NrClick1 and 4; false: NrClick2 and 2

    void ButtonSHow();

    static void reflect(rt::ClassBuilder<ShowButton>& b);
};

}  // namespace game
