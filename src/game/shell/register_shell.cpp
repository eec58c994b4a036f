/*
 * Adds the shell's component types to the registry in a single call, one add per class. The
 * classes declare their own scene-visible fields and ops in reflect, so this list holds only the
 * types.
 */
#include "game/register.h"
#include "game/shell/animatie_in.h"
#include "game/shell/back_closes.h"
#include "game/shell/background.h"
#include "game/shell/box_nudge.h"
#include "game/shell/close_app.h"
#include "game/shell/close_mesage.h"
#include "game/shell/destroy_anim.h"
#include "game/shell/dont_destroy2.h"
#include "game/shell/dontdestroy.h"
#include "game/shell/go_to_link.h"
#include "game/shell/level_select.h"
#include "game/shell/manager_script.h"
#include "game/shell/note_bubble.h"
#include "game/shell/play_on_show.h"
#include "game/shell/rate_script.h"
#include "game/shell/scene_fade.h"
#include "game/shell/screen_edge.h"
#include "game/shell/show_button.h"
#include "game/shell/sound_button.h"
#include "game/shell/sound_control.h"
#include "game/shell/sound_manager.h"
#include "game/shell/test.h"
#include "game/shell/test_compression.h"
#include "game/shell/tranzition_size.h"
#include "game/shell/version_update.h"
#include "rt/registry.h"

namespace game {

// A new shell component needs both its header included above and an add line here.
void registerShell(rt::Registry& registry) {
    registry.add<SoundManager>();
    registry.add<LevelSelect>();
    registry.add<DestroyAnim>();
    registry.add<CloseMesage>();
    registry.add<ShowButton>();
    // The two KeptOnce classes are separate types on purpose: each counts only its own kind, so
    // one object of each can stay alive together.
    registry.add<Dontdestroy>();
    registry.add<DontDestroy2>();
    registry.add<ManagerScript>();
    registry.add<CloseApp>();
    registry.add<GoToLink>();
    registry.add<VersionUpdate>();
    // Has no fields or ops, but stays listed for the scenes that carry it.
    registry.add<RateScript>();
    registry.add<SoundButton>();
    registry.add<PlayOnShow>();
    registry.add<SceneFade>();
    registry.add<SoundControl>();
    registry.add<TestCompression>();
    registry.add<Test>();
    registry.add<Background>();
    registry.add<TranzitionSize>();
    registry.add<AnimatieIn>();
    registry.add<ScreenEdge>();
    registry.add<BackCloses>();
    // NoteBubble and OffNote share one header but are added separately, since they are separate
    // components.
    registry.add<NoteBubble>();
    registry.add<OffNote>();
    registry.add<BoxNudge>();
}

}  // namespace game
