/*
 * Counts presses separately for each object, the first logged as 1.
 */
#include "game/shell/test.h"

#include "rt/log.h"

namespace game {

void Test::Pressed() {
    i += 1;
    rt::log("Button was pressed:", i);
}

void Test::reflect(rt::ClassBuilder<Test>& b) { b.op("Pressed", &Test::Pressed); }

}  // namespace game
