#pragma once
// Keeps its object alive across scene loads; a copy that arrives with a later scene while
// one of the same class is already alive removes itself. Self is the keeping class, so two
// classes can each keep a different object once.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

template <class Self>
class KeptOnce : public rt::Component {
public:
    bool created = false;  // not used by the game

    void onCreate() override;

    static void reflect(rt::ClassBuilder<Self>& b) {
        b.field("created", static_cast<bool Self::*>(&KeptOnce::created));
    }
};

class Dontdestroy : public KeptOnce<Dontdestroy> {
    RT_COMPONENT(Dontdestroy)
};

}  // namespace game
