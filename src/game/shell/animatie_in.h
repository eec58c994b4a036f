#pragma once
// Carries an entry animation's margins and speed for the scenes; nothing reads them.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class AnimatieIn : public rt::Component {
    RT_COMPONENT(AnimatieIn)
public:
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bot = 0;
    float Speed = 3;

    static void reflect(rt::ClassBuilder<AnimatieIn>& b);
};

}  // namespace game
