#pragma once
// A short fade in place of the curtains, for the quick steps into and out of the album.
//
// - On a leave (leaving true): shown when the leave starts, it asks the next scene to open
//   with a fade rather than the curtains.
// - On a scene's opening (leaving false): when asked, it hides `curtains`, shows `fade` and
//   plays `fadeState` on the Animator beside it, so the opening's timed removal (DestroyAnim,
//   which reads the state's length on start) goes by the fade. It must come after that
//   Animator on its object.
#include <string>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SceneFade : public rt::Component {
    RT_COMPONENT(SceneFade)
public:
    // Set by a fading leave, taken by the next scene's opening.
    static inline bool FadeNext = false;

    bool leaving = false;
    rt::ObjRef curtains;
    rt::ObjRef fade;
    std::string fadeState = "FadeOut";

    void onEnabled() override;
    static void reflect(rt::ClassBuilder<SceneFade>& b);
};

}  // namespace game
