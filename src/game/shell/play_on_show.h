#pragma once
// Plays the AudioSource beside it at the player's sound volume each time its object is shown
// (a transition closing, a dialog popping up).
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class PlayOnShow : public rt::Component {
    RT_COMPONENT(PlayOnShow)
public:
    void onEnabled() override;
    static void reflect(rt::ClassBuilder<PlayOnShow>& b);
};

}  // namespace game
