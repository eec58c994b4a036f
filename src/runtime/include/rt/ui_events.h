#pragma once
// The UI event system: routes the frame's pointer events to controls.
//
// - A press goes to the topmost raycast target under the pointer (the last one drawn in
//   pre-order among enabled Graphics with raycastTarget on, active in the hierarchy). The
//   handler is the first PointerHandler on that object or, failing that, its nearest ancestor.
// - A click is a press and a release over the same handler, when it is interactable.
// - Each event's handler call is one dispatched unit: an error is logged and the next event
//   is processed.
#include "rt/geometry.h"

namespace rt {

class World;
class Input;
class GameObject;

namespace ui {

// Phase 2 of the frame: consumes the input's pointer queue.
void processPointerEvents(World& world, Input& input);

// The screen-pixel rectangle of an object (its layout, without animation offsets).
Rect screenRect(const GameObject& obj);
// Screen pixels per canvas unit on a screen of this size: the uniform fit of the 1920x1080
// canvas, min(w / 1920, h / 1080). Root rectangles span the whole screen, so the canvas is
// centred.
float canvasScale(Size screen);
// The screen the layout is measured on: the installed rt::Screen, else 1920x1080.
Size layoutScreenSize();
// The centre of an object's rectangle on screen (animation included), for scripted input.
Vec2 screenCenter(const GameObject& obj);
// The object that a press at this screen point would reach (the raycast target's object),
// or nullptr.
GameObject* topmostTargetAt(World& world, Vec2 screenPoint);

}  // namespace ui
}  // namespace rt
