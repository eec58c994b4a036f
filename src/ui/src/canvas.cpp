// Layout of rectangles, the animation transform, and the draw walk over the world.
#include <cmath>
#include <cstring>
#include <functional>

#include "layout.h"
#include "rt/canvas.h"
#include "rt/controls.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt {

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotateDegrees(float deg) {
    if (deg == 0) return {};
    float r = deg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // y grows downward, so this turns clockwise on screen.
    return {cs, sn, -sn, cs, 0, 0};
}

namespace layout {

float pixelScale(Size screen) {
    if (screen.w <= 0 || screen.h <= 0) return 1;
    return std::min(screen.w / float(ui::kCanvasSize.w), screen.h / float(ui::kCanvasSize.h));
}

Rect childRect(const Placement& t, Rect p, float s) {
    float left = p.x + t.anchorLo.x * p.w, right = p.x + t.anchorHi.x * p.w;
    float top = p.y + t.anchorLo.y * p.h, bottom = p.y + t.anchorHi.y * p.h;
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
    return Affine::translate(px + t.animOffset.x * s, py + t.animOffset.y * s) * Affine::rotateDegrees(t.rotation) *
           Affine::scale(t.scale.x, t.scale.y) * Affine::translate(-px, -py);
}

Affine transformOf(const SceneObject& obj, Size screen) {
    Affine parent = obj.parent() ? transformOf(*obj.parent(), screen) : Affine{};
    return parent * localTransform(obj.rect(), rectOf(obj, screen), pixelScale(screen));
}

}  // namespace layout

namespace {

struct DrawWalk {
    Canvas& canvas;
    float scale;
    std::vector<Control*> overlays;

    void visit(SceneObject& obj, Rect parentRect, const Affine& parentT, float parentAlpha) {
        if (!obj.active() || obj.destroyed()) return;
        const Placement& t = obj.rect();
        Rect r = layout::childRect(t, parentRect, scale);
        Affine T = parentT * layout::localTransform(t, r, scale);
        float a = parentAlpha * t.alpha;
        for (auto& c : obj.components()) {
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<Visual*>(c.get())) {
                canvas.rect = r;
                canvas.transform = T;
                canvas.alpha = a;
                World::guarded([&] { g->draw(canvas); });
            }
        }
        for (auto& c : obj.components()) {
            if (!c->enabled()) continue;
            if (auto* s = dynamic_cast<Control*>(c.get())) {
                canvas.rect = r;
                canvas.transform = T;
                canvas.alpha = a;
                World::guarded([&] { s->drawDecoration(canvas); });
                overlays.push_back(s);
            }
        }
        auto children = obj.children();  // snapshot
        for (auto& ch : children) visit(*ch, r, T, a);
    }
};

}  // namespace

void drawWorld(World& world, Canvas& canvas) {
    Size screen = canvas.size();
    DrawWalk walk{canvas, layout::pixelScale(screen), {}};
    canvas.scale = walk.scale;
    Rect whole{0, 0, float(screen.w), float(screen.h)};
    auto survivors = world.survivors();
    auto roots = world.sceneRoots();
    for (auto& o : survivors) walk.visit(*o, whole, {}, 1);
    for (auto& o : roots) walk.visit(*o, whole, {}, 1);
    for (Control* s : walk.overlays) {
        SceneObject& obj = s->object();
        canvas.rect = layout::rectOf(obj, screen);
        canvas.transform = {};
        canvas.alpha = 1;
        World::guarded([&] { s->drawOverlay(canvas); });
    }
}

namespace ui {

float canvasScale(Size screen) { return layout::pixelScale(screen); }

Size layoutScreenSize() {
    if (Screen* s = services().screen) return s->size();
    return kCanvasSize;
}

Rect screenRect(const SceneObject& obj) { return layout::rectOf(obj, layoutScreenSize()); }

Vec2 screenCenter(const SceneObject& obj) {
    Size screen = layoutScreenSize();
    Rect r = layout::rectOf(obj, screen);
    return layout::transformOf(obj, screen).apply({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace ui
}  // namespace rt
