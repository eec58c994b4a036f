#include "game/shell/test_compression.h"

namespace game {

void TestCompression::start() {}
void TestCompression::update() {}

}  // namespace game
