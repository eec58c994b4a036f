#include "game/outfit/update_haine.h"

#include "game/outfit/select_iteme.h"
#include "rt/log.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

using P = PersonajID;

// UpdateAll's steps in order: {outfit ID, child layer, drawing}.
const UpdateHaine::Step UpdateHaine::kSteps[8] = {
    {&P::IDmakeup, 3, &UpdateHaine::UpdateMakeup},   {&P::IDfusta, 5, &UpdateHaine::UpdateFusta},
    {&P::IDbluza, 4, &UpdateHaine::UpdateBluza},     {&P::IDcorset, 7, &UpdateHaine::UpdateCorset},
    {&P::IDjacheta, 9, &UpdateHaine::UpdateJacheta}, {&P::IDhusa, 6, &UpdateHaine::UpdateHusa},
    {&P::IDcercei, 11, &UpdateHaine::UpdateCercei},  {&P::IDcolier, 8, &UpdateHaine::UpdateColier},
};

void UpdateHaine::logEarrings() { rt::log("Cercei", P::IDcercei); }

void UpdateHaine::UpdateFusta() { sprites::draw(Fusta, sprites::kFusta, P::IDfusta); }

// A blouse and a corset are never worn together: drawing one takes the other off, in the
// outfit and in its panel. The panel may be out of view (then not found); that is logged
// and the garment still comes off. Clearing the panel with 0 always ends on its missing
// child -1, so this writes one error line either way.
void UpdateHaine::takeOff(rt::ObjRef& layer, int& id, const char* panel) {
    layer->setActive(false);
    rt::World::guarded([&] {
        world().findRequired(panel).child(id - 1).require<rt::Outline>().setEnabled(false);
        world().findRequired(panel).require<SelectIteme>().SetSelectedId1(0);
    });
    id = 0;
}

void UpdateHaine::UpdateBluza() {
    sprites::draw(Bluza, sprites::kBluza, P::IDbluza);
    if (P::IDcorset != 0) takeOff(Corset, P::IDcorset, "PanelCorset");
}

// Asks whether a corset is worn, not a blouse: with none, the blouse panel's missing
// child -1 is the one error line.
void UpdateHaine::UpdateCorset() {
    sprites::draw(Corset, sprites::kCorset, P::IDcorset);
    if (P::IDcorset != 0) takeOff(Bluza, P::IDbluza, "PanelBluze");
}

void UpdateHaine::UpdateHusa() {
    sprites::draw(Husa, sprites::kHusa, P::IDhusa);
    // The back part depends on the same number, so it is refreshed with every overlay draw.
    UpdateHuse();
}

void UpdateHaine::UpdateHuse() {
    // Overlay 4 shows and draws its back part; overlay 5, or 0, hides it.
    if (sprites::hasHusaBack(P::IDhusa)) {
        HusaBack->setActive(true);
        sprites::draw(HusaBack, sprites::kHusaBack, P::IDhusa);
    } else {
        HusaBack->setActive(false);
    }
}

void UpdateHaine::reflect(rt::ClassBuilder<UpdateHaine>& b) {
    Dresser::reflect(b);
    b.field("Fusta", &UpdateHaine::Fusta)
        .field("Bluza", &UpdateHaine::Bluza)
        .field("Corset", &UpdateHaine::Corset)
        .field("Husa", &UpdateHaine::Husa)
        .field("HusaBack", &UpdateHaine::HusaBack);
    b.op("UpdateFusta", &UpdateHaine::UpdateFusta)
        .op("UpdateBluza", &UpdateHaine::UpdateBluza)
        .op("UpdateCorset", &UpdateHaine::UpdateCorset)
        .op("UpdateHusa", &UpdateHaine::UpdateHusa)
        .op("UpdateHuse", &UpdateHaine::UpdateHuse);
}

}  // namespace game
