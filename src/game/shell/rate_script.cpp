#include "game/shell/rate_script.h"

namespace game {

void RateScript::start() {}
void RateScript::update() {}

}  // namespace game
