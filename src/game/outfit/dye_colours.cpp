#include "game/outfit/dye_colours.h"

#include "game/outfit/character_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "rt/recolour.h"
#include "rt/ui_services.h"

namespace game::dyes {

namespace {

// Hue turns spread round the wheel; saturation and lightness stay near the art's own, so a
// pastel comes out pastel and a light item light. Greys (white lace, pearls, silver) take a
// soft tint near the turned hue instead, since a hue turn leaves them as they are.
constexpr rt::HslShift kShifts[] = {
    {0, 100, 0, 0, 0},  // the item's own colours
    {55, 85, 3, 350, 28},  // coral
    {135, 85, 4, 150, 24},  // mint
    {200, 95, 0, 205, 28},  // sky
    {275, 85, -4, 275, 26},  // plum
};
static_assert(std::size(kShifts) == Dyes::kColourways);

}  // namespace

rt::HslShift shift(int dye) { return dye > 0 && dye < Dyes::kColourways ? kShifts[dye] : kShifts[0]; }

std::string plainPath(const std::string& path) {
    std::string plain = path;
    for (int depth = 0; depth < 8; ++depth) {
        auto key = rt::parseRecolouredKey(plain);
        if (!key) break;
        plain = key->path;
    }
    return plain;
}

rt::SpritePtr dyed(const rt::SpritePtr& sprite, int dye, int character) {
    if (!sprite) return nullptr;
    const std::string plain = plainPath(sprite->path());
    // A thumbnail drawn over a backdrop of its own (an ear behind earrings) recolours only
    // the item: the art build renders that part apart, under ThumbItems.
    std::string mask;
    constexpr std::string_view kThumbs = "Sprites/Thumbs/";
    if (dye != 0 && plain.starts_with(kThumbs)) {
        std::string item = "Sprites/ThumbItems/" + plain.substr(kThumbs.size());
        if (rt::resources().hasSprite(item)) mask = item;
    }
    std::string want = rt::recolouredKey(plain, shift(dye), mask);
    // The ear behind an earring is painted in the first character's skin (ThumbEars holds
    // where it shows).
    if (character != 0 && plain.starts_with(kThumbs)) {
        std::string ear = "Sprites/ThumbEars/" + plain.substr(kThumbs.size());
        if (rt::resources().hasSprite(ear)) want = CharacterColours::withSkin(want, 1, character, ear);
    }
    if (want == sprite->path()) return sprite;
    rt::SpritePtr s = rt::resources().sprite(want);
    return s ? s : sprite;
}

int worn(int character, const std::string& slot) {
    if (character == 1) {
        using P = PersonajID;
        if (slot == "coafura") return P::IDcoafura;
        if (slot == "makeup") return P::IDmakeup;
        if (slot == "fusta") return P::IDfusta;
        if (slot == "bluza") return P::IDbluza;
        if (slot == "corset") return P::IDcorset;
        if (slot == "jacheta") return P::IDjacheta;
        if (slot == "husa") return P::IDhusa;
        if (slot == "cercei") return P::IDcercei;
        if (slot == "colier") return P::IDcolier;
    } else if (character == 2) {
        using P2 = PersonajID2;
        if (slot == "coafura") return P2::IDcoafura;
        if (slot == "makeup") return P2::IDmakeup;
        if (slot == "jacheta") return P2::IDjacheta;
        if (slot == "cercei") return P2::IDcercei;
        if (slot == "colier") return P2::IDcolier;
    }
    return 0;
}

}  // namespace game::dyes
