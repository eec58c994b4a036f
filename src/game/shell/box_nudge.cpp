#include "game/shell/box_nudge.h"

#include <algorithm>
#include <cmath>

#include "game/shell/note_bubble.h"
#include "rt/services.h"
#include "rt/visual.h"

namespace game {

void BoxNudge::Nudge() {
    auto* image = object().get<rt::Image>();
    const bool sleeping = image && image->sprite() && ClosedBox && image->sprite()->path() == ClosedBox->path();
    if (!sleeping) return;
    shake_ = kShakeSeconds;
    if (auto* b = Bubble.get() ? Bubble->get<NoteBubble>() : nullptr) b->Show();
}

// Turned by hand rather than by the box's animator, which the box's rules leave off while it
// sleeps.
void BoxNudge::onFrame() {
    if (shake_ <= 0) return;
    shake_ = std::max(0.0f, shake_ - rt::frameDelta());
    const float t = kShakeSeconds - shake_;
    const float fade = shake_ / kShakeSeconds;
    rt::Placement p = object().rect();
    p.rotation = shake_ > 0 ? 7.0f * fade * std::sin(t * 40.0f) : 0.0f;
    object().setRect(p);
}

void BoxNudge::reflect(rt::ClassBuilder<BoxNudge>& b) {
    b.field("ClosedBox", &BoxNudge::ClosedBox).field("Bubble", &BoxNudge::Bubble).op("Nudge", &BoxNudge::Nudge);
}

}  // namespace game
