#pragma once
// The main character's hairstyle panel (see hair_panel.h), on PersonajID.
#include "game/outfit/hair_panel.h"
#include "game/outfit/personaj_id.h"

namespace game {

class SelectItemCoafuri : public HairPanel<SelectItemCoafuri, PersonajID> {
    RT_COMPONENT(SelectItemCoafuri)
};

}  // namespace game
