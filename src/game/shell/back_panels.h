#pragma once
// Panels of our own (the studio's trays, the character panel) that the back key closes before
// it reaches the exit dialog: the owner added last that has one open closes its topmost.
#include <functional>

namespace game::back_panels {

// Closes the owner's topmost open panel; false when none is open.
using Closer = std::function<bool()>;

void add(const void* owner, Closer close);
void remove(const void* owner);
// The back key's turn: true when a panel was closed (the key goes no further).
bool closeTop();

}  // namespace game::back_panels
