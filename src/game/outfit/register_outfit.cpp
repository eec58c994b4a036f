/*
 * Makes the outfit components and the wardrobe scene check known to the runtime's registry. The
 * templates they build on, such as HairPanel and OutfitIds, are not registered themselves; only
 * the concrete classes are.
 */
#include "game/outfit/character_life.h"
#include "game/outfit/dye_palette.h"
#include "game/outfit/dyed_layers.h"
#include "game/outfit/extension_mark.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_iteme.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "game/outfit/selected_items_accesorii.h"
#include "game/outfit/skin_tone.h"
#include "game/outfit/update_haine.h"
#include "game/outfit/update_haine2.h"
#include "game/outfit/wardrobe_check.h"
#include "game/register.h"
#include "rt/registry.h"

namespace game {

void registerOutfit(rt::Registry& registry) {
    registry.add<PersonajID>();
    registry.add<PersonajID2>();
    registry.add<UpdateHaine>();
    registry.add<CharacterLife>();
    registry.add<UpdateHaine2>();
    registry.add<SelectIteme>();
    registry.add<SelectItemCoafuri>();
    registry.add<SelectItemsCuafuri2>();
    registry.add<SelectedItemsAccesorii>();
    registry.add<ExtensionMark>();
    registry.add<DyePalette>();
    registry.add<DyedLayers>();
    registry.add<SkinTone>();
    // The check recognises button targets by class name, so a renamed outfit, panel or dresser
    // class must be renamed in wardrobe_check.cpp too.
    registry.addSceneCheck("wardrobe", &checkWardrobeScene);
}

}  // namespace game
