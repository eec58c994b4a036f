#include "game/shell/destroy_anim.h"

#include "game/shell/sound_manager.h"
#include "rt/animator.h"
#include "rt/services.h"
#include "rt/world.h"

namespace game {

void DestroyAnim::onStart() {
    delay = object().require<rt::Animator>().currentStateLength();
    // The curtains take a second: the next scene's pictures decode meanwhile, so its first
    // frames need not wait for them.
    if (AnimationOut) world().prepareAhead(SkipRiddle && SoundManager::LevelNr > 7 ? "Scene4" : SceneName);
}

void DestroyAnim::onFrame() {
    delay -= rt::frameDelta();
    // Strictly below zero; once there, the request repeats each frame until it is carried out.
    if (delay < 0 && !AnimationOut) world().destroy(object());
    // With SkipRiddle set, level 8 goes to "Scene4" while level 7 falls through to SceneName. The
    // return keeps a second load from being requested in the same frame.
    if (delay < 0 && AnimationOut && SkipRiddle && SoundManager::LevelNr > 7) {
        world().loadScene("Scene4");
        return;
    }
    if (delay < 0 && AnimationOut) world().loadScene(SceneName);
}

void DestroyAnim::reflect(rt::ClassBuilder<DestroyAnim>& b) {
    b.field("delay", &DestroyAnim::delay)
        .field("AnimationOut", &DestroyAnim::AnimationOut)
        .field("SkipRiddle", &DestroyAnim::SkipRiddle)
        .field("SceneName", &DestroyAnim::SceneName);
}

}  // namespace game
