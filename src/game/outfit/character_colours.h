#pragma once
// Each character's skin tone and eye colour, the player's own choice: six tones from light to
// deep and six eye colours, drawn by recolouring the body layer (which holds the face) within
// its masks, shading kept. The choice is each character's default from game to game, kept in
// "characters.txt" in the data folder (the stored settings' format and atomic writes:
// `Skin1 = int:2`); a record that does not read is logged and that character keeps her own
// colours, the file left as it is until the player chooses again.
#include <cstdint>
#include <string>
#include <vector>

#include "rt/resources.h"

namespace game {

class CharacterColours {
public:
    static constexpr int kTones = 6;
    static constexpr int kEyes = 6;

    // What each character is painted with: her own tone and eyes.
    static int ownSkin(int character) { return character == 2 ? 3 : 0; }
    static int ownEyes(int character) { return character == 2 ? 1 : 0; }

    static int skin(int character);
    static int eyes(int character);
    // Sets and stores it (a value out of range is logged and changes nothing).
    static void setSkin(int character, int tone);
    static void setEyes(int character, int colour);
    // Grows with every change, so views redraw only then.
    static uint64_t revision();

    // The body sprite of a character in these colours ("...E-body1~hsl:..~in:...-skin").
    static std::string bodyKey(int character);
    // Her closed eyelids (the blink) in her skin tone: painted in the body's own skin, shifted
    // the way the body's skin is, with no mask (they are skin and lashes only).
    static std::string eyelidsKey(int character);
    // Adds the skin of `character` to a sprite painted in `paintedAs`'s own skin within `mask`
    // (an earring thumbnail's ear); the plain key when nothing changes.
    static std::string withSkin(const std::string& key, int paintedAs, int character, const std::string& mask);
    // The recolourings from a character's own skin to a tone, in order (empty: her own).
    static std::vector<rt::HslShift> skinSteps(int character, int tone);
    static std::vector<rt::HslShift> eyeSteps(int character, int colour);

    // Reads "characters.txt" from the data folder once (again after forget()).
    static void load();
    // For tests: as a new process has it.
    static void forget();
};

}  // namespace game
