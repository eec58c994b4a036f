#pragma once
// The second character's hairstyle panel: as SelectItemCoafuri, on PersonajID2, with its own
// class-wide selection.
#include "game/outfit/hair_panel.h"
#include "game/outfit/personaj_id2.h"

namespace game {

class SelectItemsCuafuri2 : public HairPanel<SelectItemsCuafuri2, PersonajID2> {
    RT_COMPONENT(SelectItemsCuafuri2)
};

}  // namespace game
