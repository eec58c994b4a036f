/*
 * Tells a tap from a drag on one tray sticker and passes the outcome to the Studio. A press clears
 * the flag, the first move past the tap slop sets it, and the release reports a tap only if it is
 * still clear.
 */
#include "game/studio/sticker_source.h"

#include <cmath>

#include "game/studio/studio.h"
#include "rt/ui_events.h"

namespace game {

void StickerSource::pointerPressed(const rt::PointerInfo&) { dragging_ = false; }

void StickerSource::pointerDragged(const rt::PointerInfo& e) {
    // A finger's wobble is still a tap.
    if (!dragging_ && std::hypot(e.position.x - e.pressedAt.x, e.position.y - e.pressedAt.y) <= rt::ui::tapSlop())
        return;
    // Once set it stays set until the release, so a finger that comes back within the slop is
    // still dragging.
    dragging_ = true;
    studio->dragNew(kind, e.position);
}

void StickerSource::pointerReleased(const rt::PointerInfo& e) {
    bool tap = !dragging_;
    dragging_ = false;
    studio->dropNew(kind, e.position, tap);
}

void StickerSource::reflect(rt::ClassBuilder<StickerSource>& b) {
    b.field("kind", &StickerSource::kind).field("studio", &StickerSource::studio);
}

}  // namespace game
