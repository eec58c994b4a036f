#pragma once
// Stretches its UI rectangle, once on start, to the full screen width at 16:9 and centres it
// on the screen (in whole pixels).
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Background : public rt::Component {
    RT_COMPONENT(Background)
public:
    struct Fit {
        rt::Vec2 size;  // screen pixels
        rt::Vec3 position;  // the pivot's screen pixel
    };
    // Width W and height W / 1.7777778; position (W div 2, H div 2, 0), halves truncated.
    static Fit fit(rt::Size screen);

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<Background>&) {}
};

}  // namespace game
