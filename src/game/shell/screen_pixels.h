#pragma once
// Placing a UI rectangle in screen pixels. Rectangles are laid out in canvas units (the
// rt::ui::kCanvasSize canvas fitted to the screen), so a size or position wanted in pixels is turned
// into the rectangle's own units here, keeping its anchors and pivot as the scene set them.
#include "rt/geometry.h"
#include "rt/object.h"

namespace game::screen_pixels {

// The nearest single-precision value to 16/9; the fitting divides by it.
inline constexpr float kAspect = 1.7777778f;

// The screen that the layout is measured on.
rt::Size screenSize();
// Makes the object's layout rectangle size.x by size.y screen pixels.
void setSize(rt::SceneObject& obj, rt::Vec2 size);
// Moves the object so that its pivot sits at this screen pixel.
void setPivotPosition(rt::SceneObject& obj, rt::Vec2 pixel);

}  // namespace game::screen_pixels
