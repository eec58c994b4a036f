/*
 * Stores dyes in one process-wide map keyed by character, slot and item, with a counter that set
 * and clear raise so that viewers can poll for changes.
 */
#include "game/outfit/dyes.h"

#include <map>
#include <tuple>

#include "rt/log.h"

namespace game {

namespace {

using Key = std::tuple<int, std::string, int>;

std::map<Key, int>& table() {
    static std::map<Key, int> dyes;
    return dyes;
}

// The viewers start from the largest uint64_t, so revision 0 is not mistaken for one already seen.
uint64_t changes = 0;

}  // namespace

int Dyes::of(int character, const std::string& slot, int item) {
    auto it = table().find(Key{character, slot, item});
    return it == table().end() ? 0 : it->second;
}

void Dyes::set(int character, const std::string& slot, int item, int dye) {
    if (character != 1 && character != 2) {
        rt::log("Dyes: no character ", character, " (1 or 2)");
        return;
    }
    if (dye < 0 || dye >= kColourways) {
        rt::log("Dyes: dye ", dye, " for ", slot, " ", item, " is outside 0..", kColourways - 1);
        return;
    }
    Key key{character, slot, item};
    // Dye 0 is kept as a missing entry, which of() reads back as 0; the map thus holds only dyes 1
    // to 4.
    if (dye == 0) table().erase(key);
    else table()[key] = dye;
    ++changes;
}

void Dyes::clear(int character) {
    std::erase_if(table(), [&](const auto& entry) { return std::get<0>(entry.first) == character; });
    ++changes;
}

uint64_t Dyes::revision() { return changes; }

}  // namespace game
