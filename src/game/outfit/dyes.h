#pragma once
// The colourway each item of each character wears. Class-wide like the outfits: it lives
// while the process runs, and each character's dyes go when the main menu empties that
// character's outfit. An item keeps its dye while another item is worn in its slot.
#include <cstdint>
#include <string>

namespace game {

class Dyes {
public:
    static constexpr int kColourways = 5;  // 0 is the item's own colours

    // character: 1 the main character, 2 the second. slot: the outfit field without its "ID"
    // ("coafura", "makeup", "fusta", "bluza", "corset", "jacheta", "husa", "cercei",
    // "colier"); item: the item's outfit ID. Unknown or never dyed: 0.
    static int of(int character, const std::string& slot, int item);
    // A dye outside 0..kColourways-1 or a character other than 1 and 2 is logged and ignored.
    static void set(int character, const std::string& slot, int item, int dye);
    static void clear(int character);
    // Counts every change, so whatever draws the dyes can tell that one happened.
    static uint64_t revision();
};

}  // namespace game
