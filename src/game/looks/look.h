#pragma once
// What one character wears, as a value: the item in each outfit slot, the hair extensions and
// the dye of each worn item. Undo, the random look and the closet all speak in it; putting a
// look on always goes through the item buttons' own operations (see wardrobe_ops.h).
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct Look {
    // The outfit slots in the order a look is put on, named as Dyes names them. The second
    // character has only coafura, makeup, jacheta (her dress), cercei and colier.
    enum Slot { Coafura, Makeup, Fusta, Husa, Bluza, Corset, Jacheta, Colier, Cercei, kSlots };
    static const char* slotName(int slot);
    static bool hasSlot(int character, int slot);

    int character = 1;
    std::array<int, kSlots> items{};  // outfit IDs, 0 nothing (the hairstyle: the default one)
    std::array<int, kSlots> dyes{};  // the worn item's colourway, 0 its own colours
    bool front = false;  // IDcoafuraEF
    bool back = false;  // IDcoafuraES
    bool extensii = false;  // the outfit's memory that the extensions were touched
    // Her own colours (CharacterColours); -1: not part of the look, so putting it on leaves
    // them as they are. The first-start look and a random one have the colours she has now.
    int skin = -1;
    int eyes = -1;

    friend bool operator==(const Look&, const Look&) = default;

    // What the character wears now (the class-wide outfit and Dyes::of for each worn item).
    static Look worn(int character);
    // The first-start look: nothing chosen, default hair, no extensions, her colours as they are.
    static Look bare(int character);

    // Where the look breaks a garment rule (an overlay without a skirt, a blouse with a
    // corset, a slot the character does not have, a dye out of range...);
    // empty when it is one a player could put on.
    std::vector<std::string> problems() const;

    // One line, for the closet's records: "coafura=3/2 fusta=4 husa=1/1 front=1 back=0"; then
    // "skin=N" and "eyes=N" where they are not her own (a line without them: her own).
    std::string text() const;
    // Reads text(); nullopt with `why` set when the line is not one text() writes.
    static std::optional<Look> parse(int character, const std::string& line, std::string& why);
};

// How many items each slot offers in the scene at hand (0 where it has no panel).
using ItemCounts = std::array<int, Look::kSlots>;

// A valid look with random dyes from the game's random numbers (rt::randomRange, which
// --seed seeds): a hairstyle, a skirt and a top or a dress always, the rest by chance.
Look randomLook(int character, const ItemCounts& counts);

}  // namespace game
