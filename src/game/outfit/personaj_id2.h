#pragma once
// The second character's outfit, held like PersonajID's. It has no skirt, overlay, blouse or
// corset, so it is the shared outfit alone; its jacket slot holds a dress.
#include "game/outfit/outfit_ids.h"

namespace game {

class PersonajID2 : public OutfitIds<PersonajID2> {
    RT_COMPONENT(PersonajID2)
public:
    static constexpr int kCharacter = 2;
};

}  // namespace game
