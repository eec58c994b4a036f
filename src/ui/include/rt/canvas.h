#pragma once
// The drawing surface that Visual::draw paints on (the backends implement it with SDL).
//
// - Coordinates are layout pixels: screen pixels of the objects' rectangles before any
//   animation. `transform` maps them onto the screen (animation offsets, scale and rotation
//   of the object and its parents); `alpha` multiplies everything drawn.
// - drawWorld sets `rect` (the object's layout rectangle), `transform` and `alpha` before
//   calling each Visual's draw, so a graphic only says what it paints inside `rect`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "rt/geometry.h"
#include "rt/resources.h"

namespace rt {

class World;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o) applies o first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const;
    bool axisAligned() const { return b == 0 && c == 0; }
    bool identity() const { return axisAligned() && a == 1 && d == 1 && tx == 0 && ty == 0; }
    static Affine translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotateDegrees(float deg);  // clockwise on screen (y grows down)
};

struct FontStyle {
    std::string font = "DejaVuSans";
    int pixelSize = 40;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

enum class ShapeKind { Circle, Check, ArrowDown, Cross };

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual Size size() const = 0;  // screen pixels

    // Drawing state, set by drawWorld for each object.
    Rect rect;  // the object's layout rectangle
    Affine transform;
    float alpha = 1;
    float scale = 1;  // screen pixels per canvas unit

    // A sprite stretched over r, its colours multiplied by tint.
    virtual void drawSprite(const SpritePtr& sprite, Rect r, Color tint) = 0;
    virtual void fillRect(Rect r, Color c) = 0;
    virtual void fillRoundedRect(Rect r, float radius, Color c) = 0;
    virtual void fillShape(ShapeKind kind, Rect r, Color c) = 0;
    // A glow of `thickness` layout pixels around the opaque shape of the sprite drawn over r.
    virtual void drawOutline(const SpritePtr& sprite, Rect r, Color c, float thickness) = 0;
    // One run of text in one style, its top-left corner at `topLeft` (layout pixels).
    virtual void drawText(const FontStyle& style, std::string_view text, Vec2 topLeft, Color c) = 0;
    // Axis-aligned clip in layout pixels (the transform is not applied); nests.
    virtual void pushClip(Rect r) = 0;
    virtual void popClip() = 0;
};

// Draws every object of the world in tree pre-order (survivors first), then the overlays
// (open dropdown lists) on top.
void drawWorld(World& world, Canvas& canvas);

}  // namespace rt
