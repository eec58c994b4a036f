/*
 * Both callbacks are empty, so starting and running frames change nothing.
 */
#include "game/shell/test_compression.h"

namespace game {

void TestCompression::onStart() {}
void TestCompression::onFrame() {}

}  // namespace game
