#pragma once
// Stretches a transition's UI rectangle, once on start, to the full screen width and half
// the 16:9 height for that width. Its position is left alone.
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class TranzitionSize : public rt::Component {
    RT_COMPONENT(TranzitionSize)
public:
    // Width W and height (W / 1.7777778) * 0.5, in screen pixels.
    static rt::Vec2 fit(rt::Size screen);

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<TranzitionSize>&) {}
};

}  // namespace game
