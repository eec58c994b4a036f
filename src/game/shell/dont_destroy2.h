#pragma once
// A second class with Dontdestroy's behaviour, so that two different objects can each be
// kept once.
#include "game/shell/dontdestroy.h"

namespace game {

class DontDestroy2 : public KeptOnce<DontDestroy2> {
    RT_COMPONENT(DontDestroy2)
};

}  // namespace game
