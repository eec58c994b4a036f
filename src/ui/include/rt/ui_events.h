#pragma once
// The UI event system: routes the frame's pointer events to controls.
//
// - A press goes to the topmost pointer target under the pointer (the last one drawn in
//   pre-order among enabled Visuals with takesPointer on, active in the tree). The
//   handler is the first PointerHandler on that object or, failing that, its nearest ancestor.
// - A click is a press and a release over the same handler, when it is interactable; a
//   release within tapSlop() of the press counts as over it (a finger wobbles).
// - While a dropdown list is open, the back key closes it and is taken (nothing else sees it).
// - Each event's handler call is one dispatched unit: an error is logged and the next event
//   is processed.
#include "rt/geometry.h"

namespace rt {

class World;
class Input;
class SceneObject;

namespace ui {

// Phase 2 of the frame: consumes the input's pointer queue.
void processPointerEvents(World& world, Input& input);

// How far (screen pixels) a press may move and still click what it pressed: 1% of the
// screen's height (about a millimetre of a phone's glass), at least 6.
float tapSlop();

// The screen-pixel rectangle of an object (its layout, without animation offsets).
Rect screenRect(const SceneObject& obj);
// The canvas scenes are authored on, in canvas units; every screen shows it fitted whole.
inline constexpr Size kCanvasSize{1920, 1080};

// Screen pixels per canvas unit on a screen of this size: the uniform fit of the canvas,
// min(w / kCanvasSize.w, h / kCanvasSize.h). Root rectangles span the whole screen, so the
// canvas is centred.
float canvasScale(Size screen);
// The screen the layout is measured on: the installed rt::Screen, else the canvas itself.
Size layoutScreenSize();
// The centre of an object's rectangle on screen (animation included), for scripted input.
Vec2 screenCenter(const SceneObject& obj);
// The object that a press at this screen point would reach (the pointer target's object),
// or nullptr.
SceneObject* topmostTargetAt(World& world, Vec2 screenPoint);

}  // namespace ui
}  // namespace rt
