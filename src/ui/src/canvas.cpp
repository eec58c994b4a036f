// Layout of rectangles, the animation transform, and the draw walk over the world.
#include <cmath>
#include <cstring>
#include <functional>

#include "hash_mix.h"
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

// Computes where each object's rectangle lies and how animation moves it, then paints the tree.
// childRect places a rectangle inside its parent's, while localTransform keeps animation in a
// separate matrix, so animating an object never changes the layout of its children. drawWorld
// passes rectangle, transform and alpha down from parent to child and collects the controls, whose
// overlays it paints last. drawSignature visits the same objects in the same order and hashes
// their drawing state, so two states of the world can be compared without painting.
Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A scale of 0 on an axis makes the matrix singular; identity is returned instead of dividing
    // by zero.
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

// The smaller ratio, so the whole canvas fits on both axes: a screen twice the canvas width but
// 1.5 times its height gives 1.5. An empty screen gives 1.
float pixelScale(Size screen) {
    if (screen.w <= 0 || screen.h <= 0) return 1;
    return std::min(screen.w / kCanvasW, screen.h / kCanvasH);
}

// Anchors are fractions of the parent p; pos and size are canvas units, scaled by s. Size adds to
// the span between the anchors: with anchors 0 and 1, parent width 400, size -20, pivot 0.5, pos 0
// and s 1, the width is 380 and x is 10.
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

// Read from right to left: the pivot moves to the origin, scale and rotation act there, then it
// moves back with the animation offset added. An object at rest gets the identity without any
// trigonometry.
Affine localTransform(const Placement& t, Rect r, float s) {
    if (t.animOffset == Vec2{} && t.scale == Vec2{1, 1} && t.rotation == 0) return {};
    float px = r.x + t.pivot.x * r.w, py = r.y + t.pivot.y * r.h;
    return Affine::translate(px + t.animOffset.x * s, py + t.animOffset.y * s) * Affine::rotateDegrees(t.rotation) *
           Affine::scale(t.scale.x, t.scale.y) * Affine::translate(-px, -py);
}

// Combines the transforms of all ancestors, outermost first. Each level computes its rectangle up
// to the root again, so the cost grows with the square of the depth.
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
        // An inactive or destroyed object hides its whole subtree, whereas a disabled component
        // below hides just itself.
        if (!obj.active() || obj.destroyed()) return;
        const Placement& t = obj.rect();
        Rect r = layout::childRect(t, parentRect, scale);
        Affine T = parentT * layout::localTransform(t, r, scale);
        // Alpha multiplies down the tree: 0.5 inside 0.5 draws at 0.25.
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
        // A second pass, so decorations lie over all visuals of the object whatever the order of
        // its components.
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
    // Survivors are painted first, so the scene's own roots cover them.
    for (auto& o : survivors) walk.visit(*o, whole, {}, 1);
    for (auto& o : roots) walk.visit(*o, whole, {}, 1);
    // Overlays come after the whole tree so that nothing covers an open list. They use the plain
    // layout rectangle with full alpha, so animation and fading of their ancestors do not affect
    // them.
    for (Control* s : walk.overlays) {
        SceneObject& obj = s->object();
        canvas.rect = layout::rectOf(obj, screen);
        canvas.transform = {};
        canvas.alpha = 1;
        World::guarded([&] { s->drawOverlay(canvas); });
    }
}

namespace {

struct Fingerprint : HashMix {
    using HashMix::mix;

    void visit(const SceneObject& o) {
        // A hidden object adds only its flags: hiding it changes the hash, but changes inside it
        // do not.
        mix(uint64_t(o.active()) | uint64_t(o.destroyed()) << 1);
        if (!o.active() || o.destroyed()) return;
        const Placement& r = o.rect();
        mix(r.anchorLo);
        mix(r.anchorHi);
        mix(r.pivot);
        mix(r.pos);
        mix(r.size);
        mix(r.animOffset);
        mix(r.scale);
        mix(r.rotation);
        mix(r.alpha);
        for (auto& c : o.components()) {
            mix(uint64_t(c->enabled()));
            if (!c->enabled()) continue;
            if (auto* g = dynamic_cast<const Visual*>(c.get())) {
                mix(g->color);
                mix(g->tint);
            }
            if (auto* i = dynamic_cast<const Image*>(c.get())) {
                // The sprite counts by address, not by its pixels.
                mix(uint64_t(reinterpret_cast<uintptr_t>(i->sprite_.get())));
                mix(uint64_t(i->keepAspect));
            } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
                mix(t->text_);
                // Wrap takes bit 0, alignment starts at bit 1 and font size at bit 8: size 24,
                // alignment 1 with wrap gives 6147.
                mix(uint64_t(t->fontSize) << 8 | uint64_t(t->alignment) << 1 | t->wrap);
                mix(uint64_t(t->bold));
                mix(t->font);
            } else if (auto* rt = dynamic_cast<const RichText*>(c.get())) {
                mix(rt->text_);
                mix(uint64_t(rt->fontSize) << 8 | uint64_t(rt->alignment) << 1 | rt->wrap);
            } else if (auto* p = dynamic_cast<const Panel*>(c.get())) mix(p->cornerRadius);
            else if (auto* sh = dynamic_cast<const Shape*>(c.get())) mix(uint64_t(sh->kind));
            else if (auto* ol = dynamic_cast<const Outline*>(c.get())) {
                mix(ol->color);
                mix(ol->thickness);
            } else if (auto* d = dynamic_cast<const Dropdown*>(c.get())) {
                mix(uint64_t(d->expanded()) | uint64_t(d->popupScroll) << 1 | uint64_t(d->value()) << 32);
                mix(uint64_t(d->optionCount()));
            }
        }
        for (auto& ch : o.children()) visit(*ch);
    }
};

}  // namespace

uint64_t drawSignature(const World& world) {
    Fingerprint f;
    for (auto& o : world.survivors()) f.visit(*o);
    // Separates the two lists, so an object that moves from one to the other changes the hash.
    f.mix(uint64_t(0xabcdef));
    for (auto& o : world.sceneRoots()) f.visit(*o);
    return f.h;
}

namespace ui {

float canvasScale(Size screen) { return layout::pixelScale(screen); }

Size layoutScreenSize() {
    if (Screen* s = services().screen) return s->size();
    return {1920, 1080};
}

Rect screenRect(const SceneObject& obj) { return layout::rectOf(obj, layoutScreenSize()); }

// The centre goes through the full transform, so it follows animation; screenRect gives the
// resting layout.
Vec2 screenCenter(const SceneObject& obj) {
    Size screen = layoutScreenSize();
    Rect r = layout::rectOf(obj, screen);
    return layout::transformOf(obj, screen).apply({r.x + r.w / 2, r.y + r.h / 2});
}

}  // namespace ui
}  // namespace rt
