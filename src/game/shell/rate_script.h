#pragma once
// Kept for the scenes that carry it; it does nothing.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class RateScript : public rt::Component {
    RT_COMPONENT(RateScript)
public:
    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<RateScript>&) {}
};

}  // namespace game
