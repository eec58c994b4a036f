#pragma once
// Lays its UI rectangle out against the screen rather than the canvas, once on start: the
// anchors are taken as fractions of the whole screen, the offset and size stay canvas units.
// A control meant for a corner or an edge of the phone sits there at any aspect, where the
// centred canvas would leave it short of the edge on a screen wider or taller than 16:9.
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/placement.h"
#include "rt/registry.h"

namespace game {

class PinToScreen : public rt::Component {
    RT_COMPONENT(PinToScreen)
public:
    // The screen pixels the rectangle takes on this screen, laid out as if its parent were
    // the whole screen.
    static rt::Rect fit(const rt::Placement& rect, rt::Size screen);

    void onStart() override;

    static void reflect(rt::ClassBuilder<PinToScreen>&) {}
};

}  // namespace game
