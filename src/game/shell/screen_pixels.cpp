/*
 * Converts sizes and positions in screen pixels into a rectangle's canvas units, by undoing the
 * anchor layout against the parent and dividing by the canvas scale.
 */
#include "game/shell/screen_pixels.h"

#include "rt/ui_events.h"

namespace game::screen_pixels {

namespace {
rt::Rect parentRect(const rt::SceneObject& obj, rt::Size screen) {
    // An object without a parent is measured against the whole screen.
    if (obj.parent()) return rt::ui::screenRect(*obj.parent());
    return {0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
}
}  // namespace

rt::Size screenSize() { return rt::ui::layoutScreenSize(); }

void setSize(rt::SceneObject& obj, rt::Vec2 size) {
    rt::Size screen = screenSize();
    rt::Rect p = parentRect(obj, screen);
    float s = rt::ui::canvasScale(screen);
    auto& r = obj.editRect();
    float spanX = (r.anchorHi.x - r.anchorLo.x) * p.w;
    float spanY = (r.anchorHi.y - r.anchorLo.y) * p.h;
    // Size is what is added to the anchor span: 1200 wanted over a 1000-pixel span at scale 2
    // gives 100.
    r.size = {(size.x - spanX) / s, (size.y - spanY) / s};
}

void setPivotPosition(rt::SceneObject& obj, rt::Vec2 pixel) {
    rt::Size screen = screenSize();
    rt::Rect p = parentRect(obj, screen);
    float s = rt::ui::canvasScale(screen);
    auto& r = obj.editRect();
    float left = p.x + r.anchorLo.x * p.w, right = p.x + r.anchorHi.x * p.w;
    float top = p.y + r.anchorLo.y * p.h, bottom = p.y + r.anchorHi.y * p.h;
    // pos is measured from the point the pivot marks between the anchors, so that point is
    // subtracted first.
    float refX = left + (right - left) * r.pivot.x;
    float refY = top + (bottom - top) * r.pivot.y;
    r.pos = {(pixel.x - refX) / s, (pixel.y - refY) / s};
}

}  // namespace game::screen_pixels
