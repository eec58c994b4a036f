/*
 * Lists the eight page fields in ring order, page n at index n - 1.
 */
#include "game/panels/controler.h"

namespace game {

const std::array<rt::ObjRef Controler::*, Controler::kPages> Controler::kPageFields = {
    &Controler::G1, &Controler::G2, &Controler::G3, &Controler::G4,
    &Controler::G5, &Controler::G6, &Controler::G7, &Controler::G8,
};

}  // namespace game
