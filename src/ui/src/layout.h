#pragma once
// Rectangles and transforms of scene objects in screen pixels (private to the runtime).
#include "rt/canvas.h"
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/ui_events.h"

namespace rt::layout {

float pixelScale(Size screen);
// The rectangle of obj inside a parent rectangle (screen pixels), at `scale` pixels per unit.
Rect childRect(const Placement& rt, Rect parent, float scale);
// The layout rectangle of obj in screen pixels.
Rect rectOf(const SceneObject& obj, Size screen);
// The animation transform (layout pixels -> screen pixels) of an object drawn at `rect`.
Affine localTransform(const Placement& rt, Rect rect, float scale);
// The whole transform of obj: its parents' and its own.
Affine transformOf(const SceneObject& obj, Size screen);

}  // namespace rt::layout
