// The canvas transforms and the draw walk over the world.
#include "rt/canvas.h"

#include <cmath>
#include <vector>

#include "layout.h"
#include "rt/controls.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt {

// Points map as x' = a*x + c*y + tx and y' = b*x + d*y + ty. A transform with zero determinant has
// no inverse, so it gives the same default Affine that rotateDegrees uses for no turn, and nothing
// is divided by zero.
Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset goes back through the inverted matrix. With scale 2 and tx 10, ia is 0.5 and the
    // new tx is -5, so x = 10 returns to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::rotateDegrees(float deg) {
    if (deg == 0) return {};
    float r = deg * 3.14159265358979f / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // y grows downward, so this turns clockwise on screen.
    return {cs, sn, -sn, cs, 0, 0};
}

namespace {

struct DrawWalk {
    Canvas& canvas;
    float scale;
    std::vector<Control*> overlays;

    void visit(SceneObject& obj, Rect parentRect, const Affine& parentT, float parentAlpha) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!obj.active() || obj.destroyed()) return;
        const Placement& t = obj.rect();
        Rect r = layout::childRect(t, parentRect, scale);
        Affine T = parentT * layout::localTransform(t, r, scale);
        // Alpha multiplies down the tree: a 0.5 child of a 0.5 parent draws at 0.25.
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
        // A second pass puts decorations over all of the object's own visuals, whatever the
        // component order. The canvas state is set again because each draw call may have altered
        // it.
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
    // Overlays wait until both walks are done, so an open list covers objects drawn later in the
    // tree. They ignore inherited transforms and alpha.
    for (Control* s : walk.overlays) {
        SceneObject& obj = s->object();
        canvas.rect = layout::rectOf(obj, screen);
        canvas.transform = {};
        canvas.alpha = 1;
        World::guarded([&] { s->drawOverlay(canvas); });
    }
}

}  // namespace rt
