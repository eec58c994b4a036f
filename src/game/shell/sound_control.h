#pragma once
// Kept for the scenes that carry it; no fields and no behaviour.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SoundControl : public rt::Component {
    RT_COMPONENT(SoundControl)
public:
    static void reflect(rt::ClassBuilder<SoundControl>&) {}
};

}  // namespace game
