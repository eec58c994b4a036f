/*
 * Passes a fade request from a leaving scene to the next opening through the class-wide FadeNext,
 * which outlives the scene that set it.
 */
#include "game/shell/scene_fade.h"

#include "rt/animator.h"
#include "rt/log.h"

namespace game {

void SceneFade::onEnabled() {
    if (leaving) {
        FadeNext = true;
        return;
    }
    if (!FadeNext) return;
    // Cleared before the checks below, so a request that cannot be met is dropped and does not
    // leak into a later opening.
    FadeNext = false;
    auto* animator = object().get<rt::Animator>();
    if (!animator || !animator->hasState(fadeState)) {
        rt::log("SceneFade on \"", object().path(), "\": no Animator state \"", fadeState,
                "\" beside it; the curtains open instead");
        return;
    }
    if (curtains) curtains->setActive(false);
    if (fade) fade->setActive(true);
    animator->play(fadeState);
}

void SceneFade::reflect(rt::ClassBuilder<SceneFade>& b) {
    b.classField("FadeNext", &FadeNext)
        .field("leaving", &SceneFade::leaving)
        .field("curtains", &SceneFade::curtains)
        .field("fade", &SceneFade::fade)
        .field("fadeState", &SceneFade::fadeState);
}

}  // namespace game
