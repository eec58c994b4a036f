/*
 * Shifts an object by its share of the screen beyond the canvas. place runs on enabling and,
 * through onFrame, when the screen size differs from the one last placed for.
 */
#include "game/shell/screen_edge.h"

#include "game/shell/screen_pixels.h"
#include "rt/ui_events.h"

namespace game {

rt::Vec2 ScreenEdge::shift(rt::Vec2 edge, rt::Size screen) {
    float s = rt::ui::canvasScale(screen);
    if (screen.w <= 0 || screen.h <= 0 || s <= 0) return {};
    // Extra is in canvas units. With 300 extra across, edge.x 1 moves by +150, 0 by -150 and 0.5
    // not at all.
    float extraW = static_cast<float>(screen.w) / s - float(rt::ui::kCanvasSize.w);
    float extraH = static_cast<float>(screen.h) / s - float(rt::ui::kCanvasSize.h);
    return {(edge.x - 0.5f) * extraW, (edge.y - 0.5f) * extraH};
}

void ScreenEdge::place() {
    rt::Size screen = screen_pixels::screenSize();
    auto& r = object().editRect();
    // The scene's position is taken once; reading it again would add each new shift to the last.
    if (!placed_) base_ = r.pos;
    rt::Vec2 d = shift(edge, screen);
    r.pos = {base_.x + d.x, base_.y + d.y};
    placedFor_ = screen;
    placed_ = true;
}

void ScreenEdge::onEnabled() { place(); }

// A window that is resized keeps the object at its side (cheap: one comparison a frame).
void ScreenEdge::onFrame() {
    rt::Size screen = screen_pixels::screenSize();
    if (screen.w != placedFor_.w || screen.h != placedFor_.h) place();
}

void ScreenEdge::reflect(rt::ClassBuilder<ScreenEdge>& b) { b.field("edge", &ScreenEdge::edge); }

}  // namespace game
