/*
 * Checks once a frame whether the pointer has finished a new stroke and, if it passes every test,
 * clicks the matching arrow. The stroke's serial number tells a new one from one already handled.
 */
#include "game/panels/wardrobe_swipe.h"

#include <cmath>

#include "rt/controls.h"
#include "rt/input.h"
#include "rt/services.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/world.h"

namespace game {

namespace {

bool within(const rt::SceneObject* o, const rt::SceneObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

// Strokes from before this scene are not this wardrobe's.
void WardrobeSwipe::onStart() { seen_ = rt::input().lastStroke().serial; }

void WardrobeSwipe::onFrame() {
    const rt::Input::Stroke& s = rt::input().lastStroke();
    if (s.serial == seen_) return;
    // Marked as seen before the tests, so a rejected stroke is not tried again in later frames.
    seen_ = s.serial;
    const float dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
    const float enough = kMinUnits * rt::ui::canvasScale(rt::ui::layoutScreenSize());
    // At a canvas scale of 2 the minimum is 440 pixels. A stroke 500 across and 260 down still
    // fails, since 500 is less than 520.
    if (std::fabs(dx) < enough || std::fabs(dx) < 2 * std::fabs(dy)) return;
    if (!Area || !rt::ui::screenRect(*Area).contains(s.from)) return;
    if (!within(rt::ui::topmostTargetAt(world(), s.from), object())) return;
    rt::SceneObject* arrow = (dx < 0 ? RightArrow : LeftArrow).get();
    if (!arrow || !arrow->activeInTree()) return;
    auto* button = arrow->get<rt::Button>();
    if (!button || !button->interactable()) return;
    button->clicked.invoke();
}

void WardrobeSwipe::reflect(rt::ClassBuilder<WardrobeSwipe>& b) {
    b.field("LeftArrow", &WardrobeSwipe::LeftArrow)
        .field("RightArrow", &WardrobeSwipe::RightArrow)
        .field("Area", &WardrobeSwipe::Area);
}

}  // namespace game
