/*
 * Registers the four margins and the speed by name, so that scenes can fill them in.
 */
#include "game/shell/animatie_in.h"

namespace game {

void AnimatieIn::reflect(rt::ClassBuilder<AnimatieIn>& b) {
    b.field("Left", &AnimatieIn::Left)
        .field("Right", &AnimatieIn::Right)
        .field("Top", &AnimatieIn::Top)
        .field("Bot", &AnimatieIn::Bot)
        .field("Speed", &AnimatieIn::Speed);
}

}  // namespace game
