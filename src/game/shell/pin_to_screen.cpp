/*
 * Works out the rectangle in pixels against the whole screen, then stores it through
 * screen_pixels, which converts it back to units under the object's real parent.
 */
#include "game/shell/pin_to_screen.h"

#include "game/shell/screen_pixels.h"
#include "rt/ui_events.h"

namespace game {

rt::Rect PinToScreen::fit(const rt::Placement& rect, rt::Size screen) {
    float s = rt::ui::canvasScale(screen);
    float sw = static_cast<float>(screen.w), sh = static_cast<float>(screen.h);
    float left = rect.anchorLo.x * sw, right = rect.anchorHi.x * sw;
    float top = rect.anchorLo.y * sh, bottom = rect.anchorHi.y * sh;
    // At canvas scale 1 on a 2400-wide screen, anchors and pivot at x 1, pos.x -20 and size.x 100
    // give px 2380 and a left edge of 2280.
    float w = right - left + rect.size.x * s, h = bottom - top + rect.size.y * s;
    float px = left + (right - left) * rect.pivot.x + rect.pos.x * s;
    float py = top + (bottom - top) * rect.pivot.y + rect.pos.y * s;
    return {px - rect.pivot.x * w, py - rect.pivot.y * h, w, h};
}

void PinToScreen::onStart() {
    rt::Rect r = fit(object().rect(), screen_pixels::screenSize());
    rt::Vec2 pivot = object().rect().pivot;
    screen_pixels::setSize(object(), {r.w, r.h});
    screen_pixels::setPivotPosition(object(), {r.x + pivot.x * r.w, r.y + pivot.y * r.h});
}

}  // namespace game
