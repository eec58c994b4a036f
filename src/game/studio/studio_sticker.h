#pragma once
// One sticker of the studio's picture (an object of the Studio's pool): the finger that
// presses it moves it, a second finger scales and turns it, the wheel scales it (turns it
// with Shift or Ctrl), and letting it go over the bin takes it off.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/visual.h"

namespace game {

class Studio;

class StudioSticker : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(StudioSticker)
public:
    int index = 0;  // its place in the Studio's pool, and so in the picture's list
    rt::Ref<Studio> studio;

    void pointerPressed(const rt::PointerInfo& e) override;
    void pointerDragged(const rt::PointerInfo& e) override;
    void pointerReleased(const rt::PointerInfo& e) override;
    void pointerScrolled(const rt::PointerInfo& e, float steps, bool turn) override;

    static void reflect(rt::ClassBuilder<StudioSticker>& b);
};

}  // namespace game
