/*
 * Works out size and position from the screen size alone, then applies both on start.
 */
#include "game/shell/background.h"

#include "game/shell/screen_pixels.h"

namespace game {

Background::Fit Background::fit(rt::Size screen) {
    float w = static_cast<float>(screen.w);
    // Whole-number halves: a 1081x607 screen is centred at (540, 303).
    return {{w, w / screen_pixels::kAspect}, {static_cast<float>(screen.w / 2), static_cast<float>(screen.h / 2), 0}};
}

void Background::onStart() {
    Fit f = fit(screen_pixels::screenSize());
    screen_pixels::setSize(object(), f.size);
    screen_pixels::setPivotPosition(object(), {f.position.x, f.position.y});
}

void Background::onFrame() {}

}  // namespace game
