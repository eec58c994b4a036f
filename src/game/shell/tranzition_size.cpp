/*
 * Sizes the rectangle from the screen width alone: 1920 gives about 1080, halved to 540, whatever
 * the screen's real height.
 */
#include "game/shell/tranzition_size.h"

#include "game/shell/screen_pixels.h"

namespace game {

rt::Vec2 TranzitionSize::fit(rt::Size screen) {
    float w = static_cast<float>(screen.w);
    float h = w / screen_pixels::kAspect;
    h = h * 0.5f;
    return {w, h};
}

void TranzitionSize::onStart() { screen_pixels::setSize(object(), fit(screen_pixels::screenSize())); }

void TranzitionSize::onFrame() {}

}  // namespace game
