#pragma once
// Draws the second character from PersonajID2. Its jacket slot is a dress. UpdateAll shows
// and hides layers by child index (0 back extension, 3 makeup, 4 dress, 5 necklace, 7 front
// extension, 8 earrings), so the object has at least 9 children.
#include <string_view>

#include "game/outfit/dresser.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/sprite_names.h"

namespace game {

class UpdateHaine2 : public Dresser<UpdateHaine2, PersonajID2> {
    RT_COMPONENT(UpdateHaine2)

private:
    friend Dresser;
    static constexpr int kBackExtension = 0;
    static constexpr int kFrontExtension = 7;
    static constexpr std::string_view kJachetaSprites = sprites::kRochie;
    // Unlike the main dresser, the dress and the earrings show their own layer.
    static constexpr bool kShowsOwnLayer = true;
    static const Step kSteps[4];
    static void logEarrings();
};

}  // namespace game
