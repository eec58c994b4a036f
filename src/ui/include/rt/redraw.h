#pragma once
// Drawing only what changed. A frame is first written down as a list of canvas calls (no
// pixels), each with the box of screen pixels it can touch and a fingerprint of everything
// that decides those pixels: the sprite or text, the rectangles, colour, alpha, transform and
// clip. Comparing the list with the last frame's gives the regions whose pixels may differ;
// only those are cleared and painted again, every call that reaches into them clipped to them.
// Because the calls are compared rather than the objects, anything a component draws differently
// (another sprite, a recoloured one, a new text) is caught without the component saying so.
#include <cstdint>
#include <string>
#include <vector>

#include "rt/canvas.h"

namespace rt {

// Screen pixels [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool overlaps(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holds(const PixelBox& o) const { return o.x0 >= x0 && o.y0 >= y0 && o.x1 <= x1 && o.y1 <= y1; }
    PixelBox joined(const PixelBox& o) const;
    PixelBox cut(const PixelBox& o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct DrawCall {
    enum class Kind : uint8_t { Sprite, Fill, RoundedFill, Shape, Outline, Text };
    Kind kind = Kind::Fill;
    SpritePtr sprite;  // held, so that no later sprite can take its address while compared
    Rect r;
    Color c;
    float amount = 0;  // corner radius, outline thickness
    ShapeKind shape = ShapeKind::Circle;
    FontStyle style;
    std::string text;
    Vec2 at;
    // The canvas state the call was made in.
    Rect layoutRect;
    Affine transform;
    float alpha = 1, scale = 1;
    bool clipped = false;
    PixelBox clip;  // the scene's own clip (pushClip), in screen pixels
    PixelBox box;  // what it can touch, inside the screen and its clip
    uint64_t print = 0;
    // Its pixels may depend on where a clip cuts it (SDL's scaled copies shift their sampling),
    // so a region reaching into it takes it whole.
    bool wholeOnly = false;
};

using DrawList = std::vector<DrawCall>;

// A canvas that writes the calls down instead of painting.
class DrawRecorder : public Canvas {
public:
    DrawRecorder(Size screen, DrawList& out) : screen_(screen), out_(out) {}
    Size size() const override { return screen_; }
    void drawSprite(const SpritePtr& sprite, Rect r, Color tint) override;
    void fillRect(Rect r, Color c) override;
    void fillRoundedRect(Rect r, float radius, Color c) override;
    void fillShape(ShapeKind kind, Rect r, Color c) override;
    void drawOutline(const SpritePtr& sprite, Rect r, Color c, float thickness) override;
    void drawText(const FontStyle& style, std::string_view text, Vec2 topLeft, Color c) override;
    void pushClip(Rect r) override;
    void popClip() override;

private:
    DrawCall& begin(DrawCall::Kind kind, Rect r, Color c);
    void finish(DrawCall& call, Rect touched);
    Size screen_;
    DrawList& out_;
    std::vector<PixelBox> clips_;
};

// Paints one recorded call on a real canvas, in the state it was recorded in.
void replay(const DrawCall& call, Canvas& canvas);

// The regions of the screen to paint again when `before` was on the screen and `now` is to be,
// plus `extra` (boxes that must be painted again anyway). Regions never overlap, hold every
// wholeOnly call they reach into whole, and are few (close ones merged). Empty: nothing to do.
// `full` is set instead when they would cover most of the screen.
std::vector<PixelBox> changedRegions(const DrawList& before, const DrawList& now, Size screen,
                                     const std::vector<PixelBox>& extra, bool& full);

}  // namespace rt
