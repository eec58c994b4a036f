/*
 * Both callbacks are empty overrides, so they change no state.
 */
#include "game/shell/rate_script.h"

namespace game {

void RateScript::onStart() {}
void RateScript::onFrame() {}

}  // namespace game
