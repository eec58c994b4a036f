#pragma once
// Keeps its object alive across scene loads; a copy that arrives with a later scene while
// one is already alive removes itself.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Dontdestroy : public rt::Component {
    RT_COMPONENT(Dontdestroy)
public:
    bool created = false;  // not used by the game

    void onCreate() override;

    static void reflect(rt::ClassBuilder<Dontdestroy>& b);
};

}  // namespace game
