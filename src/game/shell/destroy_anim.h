#pragma once
// The timed scene leave: waits as long as the animation state it starts in, then removes its
// own object or loads the next scene. Needs an Animator beside it.
#include <string>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class DestroyAnim : public rt::Component {
    RT_COMPONENT(DestroyAnim)
public:
    float delay = 0;  // seconds left; replaced on start by the animation's length
    bool AnimationOut = false;  // false: remove this object; true: load a scene
    bool SkipRiddle = false;  // with AnimationOut: "Scene4" once LevelNr is past 7
    std::string SceneName;

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<DestroyAnim>& b);
};

}  // namespace game
