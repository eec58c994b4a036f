#pragma once
// The desktop build of the engine: SDL for the window (or memory when headless), and the
// desktop platform (system opener, pictures folder, ad network simulation, permission prompt).
#include "rt/engine.h"

namespace app {

rt::EngineWiring desktopWiring();

}  // namespace app
