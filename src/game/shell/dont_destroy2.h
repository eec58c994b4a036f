#pragma once
// A second class with Dontdestroy's behaviour, so that two different objects can each be
// kept once.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class DontDestroy2 : public rt::Component {
    RT_COMPONENT(DontDestroy2)
public:
    bool created = false;  // not used by the game

    void onCreate() override;

    static void reflect(rt::ClassBuilder<DontDestroy2>& b);
};

}  // namespace game
