#pragma once
// Keeps an object of the canvas as far from a side or corner of the screen as the scene puts
// it from that side of the 16:9 canvas. The canvas is fitted inside the screen, so on a wider
// or taller screen its edges are not the screen's: a control laid out at the canvas's corner
// would float inwards. This moves the object by the part of the screen beyond the canvas on
// its side, whenever it becomes active (before it is drawn) and when the screen's size changes; the scene's position is kept as
// the distance.
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class ScreenEdge : public rt::Component {
    RT_COMPONENT(ScreenEdge)
public:
    // Which point of the screen to keep to: x 0 left, 0.5 middle, 1 right; y 0 top, 1 bottom.
    rt::Vec2 edge{0.5f, 0.5f};

    // The shift in canvas units for this screen: (edge - 0.5) * (screen - canvas).
    static rt::Vec2 shift(rt::Vec2 edge, rt::Size screen);

    void onEnabled() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<ScreenEdge>& b);

private:
    void place();
    rt::Vec2 base_{};
    rt::Size placedFor_{};
    bool placed_ = false;
};

}  // namespace game
