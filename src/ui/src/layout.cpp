// Where each scene object lies on the screen: its rectangle, laid out in its parent's, and
// the transform its animation and its parents' add.
#include "layout.h"

#include <algorithm>

namespace rt {

namespace layout {

float pixelScale(Size screen) {
    // A screen with no area gives 1, so that lengths multiplied by the scale do not collapse to
    // zero.
    if (screen.w <= 0 || screen.h <= 0) return 1;
    // The smaller ratio wins, so the whole canvas fits: a screen twice the canvas's width but of
    // equal height gives 1.
    return std::min(screen.w / float(ui::kCanvasSize.w), screen.h / float(ui::kCanvasSize.h));
}

Rect childRect(const Placement& t, Rect p, float s) {
    float left = p.x + t.anchorLo.x * p.w, right = p.x + t.anchorHi.x * p.w;
    float top = p.y + t.anchorLo.y * p.h, bottom = p.y + t.anchorHi.y * p.h;
    // size adds to the span between the anchors, so equal anchors make it the whole extent. With a
    // parent 200 wide at 0, both anchors and the pivot at 0.5, size 40, pos 0 and s 2, w is 80, px
    // is 100 and the left edge 60.
    float w = (right - left) + t.size.x * s;
    float h = (bottom - top) + t.size.y * s;
    float px = left + (right - left) * t.pivot.x + t.pos.x * s;
    float py = top + (bottom - top) * t.pivot.y + t.pos.y * s;
    return {px - t.pivot.x * w, py - t.pivot.y * h, w, h};
}

Rect rectOf(const SceneObject& obj, Size screen) {
    float s = pixelScale(screen);
    if (!obj.parent()) return childRect(obj.rect(), Rect{0, 0, float(screen.w), float(screen.h)}, s);
    return childRect(obj.rect(), rectOf(*obj.parent(), screen), s);
}

Affine localTransform(const Placement& t, Rect r, float s) {
    if (t.animOffset == Vec2{} && t.scale == Vec2{1, 1} && t.rotation == 0) return {};
    float px = r.x + t.pivot.x * r.w, py = r.y + t.pivot.y * r.h;
    // Read from right to left: the pivot moves to the origin, the object is scaled, then turned,
    // then put back with the offset added. Scaling and turning thus leave the pivot in place.
    return Affine::translate(px + t.animOffset.x * s, py + t.animOffset.y * s) * Affine::rotateDegrees(t.rotation) *
           Affine::scale(t.scale.x, t.scale.y) * Affine::translate(-px, -py);
}

Affine transformOf(const SceneObject& obj, Size screen) {
    Affine parent = obj.parent() ? transformOf(*obj.parent(), screen) : Affine{};
    // The parent's transform stands on the left, so it acts after the object's own.
    return parent * localTransform(obj.rect(), rectOf(obj, screen), pixelScale(screen));
}

}  // namespace layout

}  // namespace rt
