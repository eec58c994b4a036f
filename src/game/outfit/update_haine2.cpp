#include "game/outfit/update_haine2.h"

#include "rt/log.h"

namespace game {

using P2 = PersonajID2;

// UpdateAll's steps in order: {outfit ID, child layer, drawing}.
const UpdateHaine2::Step UpdateHaine2::kSteps[4] = {
    {&P2::IDmakeup, 3, &UpdateHaine2::UpdateMakeup},
    {&P2::IDjacheta, 4, &UpdateHaine2::UpdateJacheta},
    {&P2::IDcercei, 8, &UpdateHaine2::UpdateCercei},
    {&P2::IDcolier, 5, &UpdateHaine2::UpdateColier},
};

void UpdateHaine2::logEarrings() { rt::log(P2::IDcercei); }

}  // namespace game
