/*
 * Passes the pointer events of one pool object on to the Studio. Only the press and the wheel name
 * a sticker by index; grab() moves the pressed one to the end of the list, so drags and the
 * release act on whichever is held.
 */
#include "game/studio/studio_sticker.h"

#include "game/studio/studio.h"

namespace game {

void StudioSticker::pointerPressed(const rt::PointerInfo& e) { studio->grab(index, e.position); }
void StudioSticker::pointerDragged(const rt::PointerInfo& e) { studio->moveHeld(e.position); }
void StudioSticker::pointerReleased(const rt::PointerInfo& e) { studio->release(e.position); }
void StudioSticker::pointerScrolled(const rt::PointerInfo&, float steps, bool turn) {
    studio->wheel(index, steps, turn);
}

void StudioSticker::reflect(rt::ClassBuilder<StudioSticker>& b) {
    b.field("index", &StudioSticker::index).field("studio", &StudioSticker::studio);
}

}  // namespace game
