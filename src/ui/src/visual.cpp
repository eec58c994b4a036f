// Images, outlines, panels and shapes.
#include "rt/visual.h"

#include <algorithm>

#include "layout.h"
#include "rt/canvas.h"
#include "rt/ui_events.h"
#include "rt/world.h"

namespace rt {

// Grows a rectangle to at least hitSize times scale, about its centre. With r 20 wide and a scaled
// hitSize of 44, w is 44 and x moves left by 12; a side already larger stays as it is.
Rect Visual::hitArea(Rect r, float scale) const {
    const float w = std::max(r.w, hitSize.x * scale), h = std::max(r.h, hitSize.y * scale);
    return {r.x - (w - r.w) / 2, r.y - (h - r.h) / 2, w, h};
}

bool Visual::hitTest(Vec2 p) const { return layout::rectOf(object(), ui::layoutScreenSize()).contains(p); }

void Visual::setColor(Color c) { change(color_, c); }
void Visual::setTint(Color c) { change(tint_, c); }

// Switching the component on or off changes the picture without changing a colour, so change()
// would not report it.
void Visual::onEnabled() { markDirty(); }
void Visual::onDisabled() { markDirty(); }

// --- Image ------------------------------------------------------------------------------

void Image::setSprite(SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    if (sprite_) sprite_->prefetch();
    markDirty();
}

void Image::onCreate() {
    if (sprite_) sprite_->prefetch();
}

// Finds the largest centred rectangle with the sprite's proportions. A 200x100 sprite in a 100x100
// rectangle has sa 2 against ra 1, so it keeps the width, gets height 50 and moves down 25.
static Rect aspectFit(Rect r, const Sprite& s) {
    // Without a positive size there is no ratio to divide by, so the rectangle is returned
    // unchanged.
    if (s.width() <= 0 || s.height() <= 0 || r.w <= 0 || r.h <= 0) return r;
    float sa = float(s.width()) / float(s.height());
    float ra = r.w / r.h;
    if (sa > ra) {
        float h = r.w / sa;
        return {r.x, r.y + (r.h - h) / 2, r.w, h};
    }
    float w = r.h * sa;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
}

void Image::draw(Canvas& canvas) {
    if (!sprite_) return;  // no sprite: nothing at all, as players expect of an empty slot
    Rect r = keepAspect_ ? aspectFit(canvas.rect, *sprite_) : canvas.rect;
    // Outlines go first so that the sprite covers their inner part.
    for (auto& c : object().components()) {
        auto* o = dynamic_cast<Outline*>(c.get());
        if (o && o->enabled() && o->color().a > 0 && o->thickness() > 0)
            canvas.drawOutline(sprite_, r, o->color(), o->thickness() * canvas.scale);
    }
    Color c = drawColor();
    // Tested only after the outlines: an image with zero alpha still shows them.
    if (c.a <= 0) return;
    canvas.drawSprite(sprite_, r, c);
}

bool Image::hitTest(Vec2 p) const {
    Rect r = layout::rectOf(object(), ui::layoutScreenSize());
    // Uses the same fit as draw, so the empty margins beside a fitted sprite take no hits.
    if (keepAspect_ && sprite_) r = aspectFit(r, *sprite_);
    return r.contains(p);
}

// --- Outline ----------------------------------------------------------------------------

void Outline::setColor(Color c) {
    if (c == color_) return;
    color_ = c;
    markDirty();
}

void Outline::setThickness(float t) {
    if (t == thickness_) return;
    thickness_ = t;
    markDirty();
}

void Outline::onEnabled() { markDirty(); }
void Outline::onDisabled() { markDirty(); }

// --- Panel and Shape --------------------------------------------------------------------

void Panel::draw(Canvas& canvas) {
    Color c = drawColor();
    if (c.a <= 0) return;
    float radius = cornerRadius_ * canvas.scale;
    if (radius > 0.5f) canvas.fillRoundedRect(canvas.rect, radius, c);
    else canvas.fillRect(canvas.rect, c);
}

namespace {
// The index is the enum value, so the order here must follow Shape::Kind.
const char* const kShapeNames[] = {"Circle", "Check", "ArrowDown", "Cross"};
}

void FieldTraits<Shape::Kind>::read(Shape::Kind& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (j.isInteger()) {
        int i = j.asInt();
        if (i < 0 || i > 3) ctx.fail(at, "shape kind " + std::to_string(i) + " is not 0 to 3");
        v = static_cast<Shape::Kind>(i);
        return;
    }
    // Text that is not a string is dumped so that the error can quote it. Names must match
    // exactly, case included.
    std::string name = j.isString() ? j.asString() : j.dump();
    for (int i = 0; i < 4; ++i)
        if (name == kShapeNames[i]) {
            v = static_cast<Shape::Kind>(i);
            return;
        }
    ctx.fail(at, "unknown shape kind \"" + name + "\" (Circle, Check, ArrowDown, Cross)");
}

std::string FieldTraits<Shape::Kind>::show(const Shape::Kind& v) {
    int i = static_cast<int>(v);
    // A value outside the table is shown as its number instead of indexing past the end.
    return i >= 0 && i < 4 ? kShapeNames[i] : std::to_string(i);
}

void Shape::draw(Canvas& canvas) {
    Color c = drawColor();
    if (c.a <= 0) return;
    canvas.fillShape(kind_, canvas.rect, c);
}

}  // namespace rt
