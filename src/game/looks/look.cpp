/*
 * Describes a character's outfit as a value: an item and a dye for each slot, the two hair flags,
 * and the skin and eye colours. worn() takes it from the class-wide outfit state, text() and
 * parse() turn it into one line and back, and randomLook() draws a new one. problems() holds the
 * rules of a valid look; parse() applies them last, and randomLook() makes its choices so as to
 * keep to them.
 */
#include "game/looks/look.h"

#include <charconv>
#include <sstream>

#include "game/outfit/character_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "rt/services.h"

namespace game {

namespace {

// Indexed by slot, so the order must match the slot constants. The names are also the keys of
// text() and parse() and are passed to Dyes::of(): after a rename, lines written with the old name
// no longer parse.
constexpr const char* kNames[Look::kSlots] = {"coafura", "makeup",  "fusta",  "husa",  "bluza",
                                              "corset",  "jacheta", "colier", "cercei"};

// Accepts 0 to 999 and nothing around the digits. Three characters cannot overflow an int; "12a"
// fails because parsing stops before the end, "-1" because it is negative. out may have been
// written even when this returns false.
bool readInt(std::string_view s, int& out) {
    if (s.empty() || s.size() > 3) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size() && out >= 0;
}

}  // namespace

const char* Look::slotName(int slot) { return slot >= 0 && slot < kSlots ? kNames[slot] : "?"; }

// Character 1 has all the slots; any other number gets the five listed here, without skirt,
// overlay, blouse or corset.
bool Look::hasSlot(int character, int slot) {
    if (character == 1) return slot >= 0 && slot < kSlots;
    return slot == Coafura || slot == Makeup || slot == Jacheta || slot == Colier || slot == Cercei;
}

Look Look::worn(int character) {
    Look l;
    l.character = character;
    if (character == 2) {
        using P = PersonajID2;
        l.items[Coafura] = P::IDcoafura;
        l.items[Makeup] = P::IDmakeup;
        l.items[Jacheta] = P::IDjacheta;
        l.items[Colier] = P::IDcolier;
        l.items[Cercei] = P::IDcercei;
        l.front = P::IDcoafuraEF;
        l.back = P::IDcoafuraES;
        l.extensii = P::Extensii;
    } else {
        using P = PersonajID;
        // A positional list: it must keep the order of kNames, or items land in the wrong slots.
        l.items = {P::IDcoafura, P::IDmakeup,  P::IDfusta,  P::IDhusa,  P::IDbluza,
                   P::IDcorset,  P::IDjacheta, P::IDcolier, P::IDcercei};
        l.front = P::IDcoafuraEF;
        l.back = P::IDcoafuraES;
        l.extensii = P::Extensii;
    }
    // Dyes are looked up by item, and only for slots in use, since problems() refuses a dye on an
    // empty slot.
    for (int s = 0; s < kSlots; ++s)
        if (l.items[s] != 0) l.dyes[s] = Dyes::of(character, kNames[s], l.items[s]);
    l.skin = CharacterColours::skin(character);
    l.eyes = CharacterColours::eyes(character);
    return l;
}

Look Look::bare(int character) {
    Look l;
    l.character = character;
    // Her colours are hers, not something she wears: taking all off keeps them.
    l.skin = CharacterColours::skin(character);
    l.eyes = CharacterColours::eyes(character);
    return l;
}

// Returns every broken rule, and an empty list means the look is valid. Item numbers have no upper
// limit here, only the dyes and colours do. A colour of -1 passes, and text() leaves it out.
std::vector<std::string> Look::problems() const {
    std::vector<std::string> out;
    if (character != 1 && character != 2) out.push_back("no character " + std::to_string(character));
    for (int s = 0; s < kSlots; ++s) {
        if (items[s] < 0) out.push_back(std::string(kNames[s]) + " " + std::to_string(items[s]) + " is negative");
        if (items[s] != 0 && !hasSlot(character, s))
            out.push_back(std::string("character ") + std::to_string(character) + " has no " + kNames[s]);
        if (dyes[s] < 0 || dyes[s] >= Dyes::kColourways)
            out.push_back(std::string("dye ") + std::to_string(dyes[s]) + " of " + kNames[s]);
        if (items[s] == 0 && dyes[s] != 0) out.push_back(std::string("a dye on no ") + kNames[s]);
    }
    if (items[Husa] != 0 && items[Fusta] == 0) out.push_back("an overlay without a skirt");
    if (items[Bluza] != 0 && items[Corset] != 0) out.push_back("a blouse and a corset together");
    if (skin < -1 || skin >= CharacterColours::kTones) out.push_back("skin tone " + std::to_string(skin));
    if (eyes < -1 || eyes >= CharacterColours::kEyes) out.push_back("eye colour " + std::to_string(eyes));
    return out;
}

// Hair 3 in dye 2 with skirt 5 and only the front flag set gives "coafura=3/2 fusta=5 front=1
// back=0". Empty slots and dye 0 are left out, but the two flags are written even when nothing is
// worn.
std::string Look::text() const {
    std::ostringstream o;
    bool first = true;
    for (int s = 0; s < kSlots; ++s) {
        if (items[s] == 0) continue;
        if (!first) o << ' ';
        first = false;
        o << kNames[s] << '=' << items[s];
        if (dyes[s] != 0) o << '/' << dyes[s];
    }
    if (!first) o << ' ';
    o << "front=" << (front ? 1 : 0) << " back=" << (back ? 1 : 0);
    // A colour equal to her own is left out; parse() fills it in again from the same source.
    if (skin >= 0 && skin != CharacterColours::ownSkin(character)) o << " skin=" << skin;
    if (eyes >= 0 && eyes != CharacterColours::ownEyes(character)) o << " eyes=" << eyes;
    return o.str();
}

std::optional<Look> Look::parse(int character, const std::string& line, std::string& why) {
    Look l = bare(character);
    // bare() brings the colours she has now. A line that names none means her own ones, so they
    // are put back before reading; otherwise the result would depend on when the line is read.
    l.skin = CharacterColours::ownSkin(character);
    l.eyes = CharacterColours::ownEyes(character);
    std::istringstream in(line);
    std::string word;
    bool sawFront = false, sawBack = false;
    while (in >> word) {
        auto eq = word.find('=');
        if (eq == std::string::npos) {
            why = "\"" + word + "\" has no '='";
            return std::nullopt;
        }
        std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "front" || key == "back") {
            if (value != "0" && value != "1") {
                why = key + " is \"" + value + "\", not 0 or 1";
                return std::nullopt;
            }
            (key == "front" ? l.front : l.back) = value == "1";
            (key == "front" ? sawFront : sawBack) = true;
            continue;
        }
        if (key == "skin" || key == "eyes") {
            int v = 0;
            int limit = key == "skin" ? CharacterColours::kTones : CharacterColours::kEyes;
            // The colour counts are exclusive limits, so a limit of 6 allows 0 to 5.
            if (!readInt(value, v) || v >= limit) {
                why = key + " is \"" + value + "\", not 0 to " + std::to_string(limit - 1);
                return std::nullopt;
            }
            (key == "skin" ? l.skin : l.eyes) = v;
            continue;
        }
        int slot = -1;
        for (int s = 0; s < kSlots; ++s)
            if (key == kNames[s]) slot = s;
        if (slot < 0) {
            why = "no slot \"" + key + "\"";
            return std::nullopt;
        }
        auto slash = value.find('/');
        int item = 0, dye = 0;
        // Without a slash, substr(0, npos) takes the whole value and the dye stays 0. "3/2" gives
        // item 3 and dye 2; "3/" is refused, as the part after the slash is empty. If a slot
        // appears twice, the later word wins.
        if (!readInt(value.substr(0, slash), item) ||
            (slash != std::string::npos && !readInt(value.substr(slash + 1), dye))) {
            why = key + " is \"" + value + "\", not ITEM or ITEM/DYE";
            return std::nullopt;
        }
        l.items[slot] = item;
        l.dyes[slot] = dye;
    }
    // text() writes both flags after the items, so a line cut off among its items is refused here.
    if (!sawFront || !sawBack) {
        why = "front= or back= is missing";
        return std::nullopt;
    }
    // Checked once the whole line is read, because some rules span two slots, such as an overlay
    // needing a skirt. Only the first problem is reported.
    auto wrong = l.problems();
    if (!wrong.empty()) {
        why = wrong.front();
        return std::nullopt;
    }
    return l;
}

Look randomLook(int character, const ItemCounts& counts) {
    Look l = Look::bare(character);
    // Draws an item number from 1, where 0 means none. With 4 items, always gives 1 to 4 and
    // otherwise 0 to 4. A slot the character lacks, or one with no items, gives 0 in both cases.
    auto some = [&](int slot, bool always) {
        int n = counts[slot];
        if (n <= 0 || !Look::hasSlot(character, slot)) return 0;
        return always ? rt::randomRange(1, n + 1) : rt::randomRange(0, n + 1);
    };
    l.items[Look::Coafura] = some(Look::Coafura, true);
    if (l.items[Look::Coafura] != 0) {
        l.front = rt::randomRange(0, 2) == 1;
        l.back = rt::randomRange(0, 2) == 1;
    }
    l.items[Look::Makeup] = some(Look::Makeup, false);
    if (character == 1) {
        l.items[Look::Fusta] = some(Look::Fusta, true);
        // An overlay is drawn only over a skirt, as problems() demands.
        if (l.items[Look::Fusta] != 0 && rt::randomRange(0, 2) == 1) l.items[Look::Husa] = some(Look::Husa, true);
        // A top is a blouse or a corset, never both.
        if (rt::randomRange(0, 2) == 0) l.items[Look::Bluza] = some(Look::Bluza, true);
        else l.items[Look::Corset] = some(Look::Corset, true);
        // One of three possible draws adds a jacket.
        if (rt::randomRange(0, 3) == 0) l.items[Look::Jacheta] = some(Look::Jacheta, true);
    } else {
        // This character has no blouse or corset slot, so the jacket is drawn every time instead
        // of now and then.
        l.items[Look::Jacheta] = some(Look::Jacheta, true);
    }
    l.items[Look::Colier] = some(Look::Colier, false);
    l.items[Look::Cercei] = some(Look::Cercei, false);
    // Makeup is never dyed: the palette offers no dyes for it, and a dye would turn the blush green.
    for (int s = 0; s < Look::kSlots; ++s)
        if (l.items[s] != 0 && s != Look::Makeup) l.dyes[s] = rt::randomRange(0, Dyes::kColourways);
    return l;
}

}  // namespace game
