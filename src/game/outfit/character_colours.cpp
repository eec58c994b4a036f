/*
 * Holds the skin tone and eye colour chosen for each character and turns them into recolour steps
 * folded into sprite keys. The choices live in one process-wide Held, which the getters and
 * setters fill from the file through load() before using it. A setter that changes something
 * raises the revision and then stores the value; the key builders read the current choice on each
 * call, so a key built earlier does not follow a later change.
 */
#include "game/outfit/character_colours.h"

#include <array>
#include <filesystem>
#include <optional>

#include "rt/log.h"
#include "rt/recolour.h"
#include "rt/services.h"
#include "rt/settings.h"

namespace game {

namespace {

constexpr const char* kFile = "characters.txt";
// Indexed by character number, with entry 0 as filler; callers check valid() first.
constexpr const char* kBody[] = {"", "Sprites/Personaj/Body/E-body1", "Sprites/Personaj/Body/E-body2"};

// From each character's painted skin (the first: porcelain, the second: the fourth tone) to
// each tone, light to deep: a hue and saturation change with the first lightness step, then
// more lightness where one step cannot reach (a step moves the midtones most and keeps the
// outlines' order). Worked out from the painted colours so both reach the same tone.
struct Steps {
    // Hue 0 with saturation 100 is the neutral pair, which changes nothing.
    int hue, saturation;
    std::array<int, 3> lightness;  // 0 ends the list
};
// The row is the character number minus one, unlike kBody and Held, and the column is the tone.
// The neutral entry marks the painted skin: tone 0 in the first row, tone 3 in the second. A new
// tone needs an entry in both rows, because an omitted one is zero-filled and saturation 0 is not
// neutral.
constexpr Steps kSkinSteps[2][CharacterColours::kTones] = {{{0, 100, {0, 0, 0}},
                                                            {2, 67, {-19, 0, 0}},
                                                            {3, 54, {-30, -3, 0}},
                                                            {1, 51, {-30, -12, 0}},
                                                            {358, 48, {-30, -27, 0}},
                                                            {356, 45, {-30, -30, -14}}},
                                                           {{359, 180, {14, 14, 3}},
                                                            {1, 131, {14, 5, 0}},
                                                            {2, 106, {8, 0, 0}},
                                                            {0, 100, {0, 0, 0}},
                                                            {357, 95, {-15, 0, 0}},
                                                            {355, 89, {-29, 0, 0}}}};
// Violet, brown, hazel, green, blue, grey.
constexpr Steps kEyeSteps[2][CharacterColours::kEyes] = {{{0, 100, {0, 0, 0}},
                                                          {122, 143, {-28, 0, 0}},
                                                          {192, 129, {-21, 0, 0}},
                                                          {247, 129, {-19, 0, 0}},
                                                          {305, 172, {-6, 0, 0}},
                                                          {307, 34, {-3, 0, 0}}},
                                                         {{237, 70, {14, 14, 14}},
                                                          {0, 100, {0, 0, 0}},
                                                          {70, 91, {14, 0, 0}},
                                                          {125, 91, {14, 5, 0}},
                                                          {183, 121, {14, 14, 10}},
                                                          {185, 24, {14, 14, 14}}}};

// {358, 48, {-30, -27, 0}} becomes {358, 48, -30} followed by {0, 100, -27}. A neutral entry gives
// an empty list, so the painted colours leave the sprite key untouched.
std::vector<rt::HslShift> expand(const Steps& s) {
    std::vector<rt::HslShift> out;
    if (s.hue != 0 || s.saturation != 100 || s.lightness[0] != 0) out.push_back({s.hue, s.saturation, s.lightness[0]});
    for (size_t i = 1; i < s.lightness.size() && s.lightness[i] != 0; ++i) out.push_back({0, 100, s.lightness[i]});
    return out;
}

struct Held {
    // Entry 0 is unused, so a character number indexes directly; the others start at the
    // character's own colours and stay there unless the file or a setter replaces them.
    int skin[3] = {0, CharacterColours::ownSkin(1), CharacterColours::ownSkin(2)};
    int eyes[3] = {0, CharacterColours::ownEyes(1), CharacterColours::ownEyes(2)};
    bool loaded = false;
    uint64_t revision = 1;
    std::shared_ptr<rt::Settings> file;
};

Held& held() {
    static Held h;
    return h;
}

bool valid(int character) { return character == 1 || character == 2; }

std::string key(const char* what, int character) { return std::string(what) + std::to_string(character); }

void store(const char* what, int character, int value) {
    Held& h = held();
    // With no settings folder there is no file, and the choice lasts only as long as the process
    // holds it.
    if (!h.file) return;
    h.file->setInt(key(what, character), value);
    if (!h.file->save()) rt::log("Characters: ", key(what, character), " is kept until the next save goes through");
}

// Each shift wraps the key made by the one before, so the list's order is part of the result; an
// empty list returns k as it came.
std::string steps(std::string k, const std::vector<rt::HslShift>& list, const std::string& mask) {
    for (const auto& s : list) k = rt::recolouredKey(k, s, mask);
    return k;
}

}  // namespace

void CharacterColours::load() {
    Held& h = held();
    if (h.loaded) return;
    // Set before the early returns, so the work is tried once even if there are no settings. The
    // settings service must therefore be up before the first getter or setter runs, or the file
    // stays unread until forget().
    h.loaded = true;
    if (!rt::services().settings) return;
    std::filesystem::path dir = rt::settings().file().parent_path();
    if (dir.empty()) return;
    // The looks' machinery: a failed write is kept and tried again until one goes through, a
    // save merges with what another process wrote, and the file keeps only its four keys.
    h.file = rt::openStoredFile(dir / kFile, {.maxBytes = 4 << 10, .keeps = [](const std::string& k) {
                                                  return k == "Skin1" || k == "Eyes1" || k == "Skin2" || k == "Eyes2";
                                              }});
    // Each target points into Held, so a value that passes the checks replaces the default
    // directly; a missing or bad key leaves that default and does not affect the other three.
    for (int c = 1; c <= 2; ++c)
        for (auto [what, limit, target] :
             {std::tuple{"Skin", kTones, &h.skin[c]}, std::tuple{"Eyes", kEyes, &h.eyes[c]}}) {
            const std::string k = key(what, c);
            if (!h.file->hasKey(k)) continue;
            const auto& v = h.file->values().at(k);
            const int* n = std::get_if<int>(&v);
            if (!n || *n < 0 || *n >= limit) {
                rt::log("Characters: \"", k, "\" in ", h.file->file().string(), " is not a number from 0 to ",
                        limit - 1, "; character ", c, " keeps her own until one is chosen");
                continue;
            }
            *target = *n;
        }
    // The loaded colours may differ from the defaults, so keys built before this point count as
    // outdated.
    ++h.revision;
}

// Drops the file handle and the loaded flag along with the choices, so the next getter or setter
// reads the file again; the revision starts over at 1.
void CharacterColours::forget() { held() = Held{}; }

// An unknown character gets 0, which is also a real tone, so the result cannot be used to detect a
// wrong number.
int CharacterColours::skin(int character) {
    load();
    return valid(character) ? held().skin[character] : 0;
}

int CharacterColours::eyes(int character) {
    load();
    return valid(character) ? held().eyes[character] : 0;
}

namespace {
// One choice of hers (a skin tone, an eye colour): checked, kept, counted and stored.
void choose(int (&values)[3], const char* key, const char* what, int limit, int character, int value) {
    if (!valid(character) || value < 0 || value >= limit) {
        rt::log("Characters: no ", what, " ", value, " for character ", character);
        return;
    }
    // Choosing the current value again neither raises the revision nor writes the file.
    if (values[character] == value) return;
    values[character] = value;
    // Raised before storing, so the new colour shows even when the write has to wait.
    ++held().revision;
    store(key, character, value);
}
}  // namespace

void CharacterColours::setSkin(int character, int tone) {
    // Loading must come first: a later load would overwrite this choice with the file's value, and
    // store() would have no file to write to.
    load();
    choose(held().skin, "Skin", "skin tone", kTones, character, tone);
}

void CharacterColours::setEyes(int character, int colour) {
    load();
    choose(held().eyes, "Eyes", "eye colour", kEyes, character, colour);
}

// Does not load, so a revision read before the first getter or setter can rise once merely because
// the file was opened.
uint64_t CharacterColours::revision() { return held().revision; }

// Out-of-range input gives an empty list, which the key builders treat as no recolouring.
std::vector<rt::HslShift> CharacterColours::skinSteps(int character, int tone) {
    if (!valid(character) || tone < 0 || tone >= kTones) return {};
    return expand(kSkinSteps[character - 1][tone]);
}

std::vector<rt::HslShift> CharacterColours::eyeSteps(int character, int colour) {
    if (!valid(character) || colour < 0 || colour >= kEyes) return {};
    return expand(kEyeSteps[character - 1][colour]);
}

// Skin shifts are folded in first, then eye shifts, each limited by its own mask. The masks are
// named from the plain body path, not from the growing key. For character 1 with tone 3 and eyes
// 0, the body is wrapped twice, by {1, 51, -30} and {0, 100, -12}, and the eyes add nothing.
std::string CharacterColours::bodyKey(int character) {
    if (!valid(character)) return {};
    const std::string body = kBody[character];
    std::string k = steps(body, skinSteps(character, skin(character)), body + "-skin");
    return steps(k, eyeSteps(character, eyes(character)), body + "-iris");
}

std::string CharacterColours::eyelidsKey(int character) {
    if (!valid(character)) return {};
    std::string lids = kBody[character];
    // Replaces the six characters "E-body" and keeps the digit after them, so "E-body1" becomes
    // "E-eyelids1" in the same folder.
    lids.replace(lids.rfind("E-body"), 6, "E-eyelids");
    return steps(lids, skinSteps(character, skin(character)), "");
}

// The two characters play different parts: paintedAs picks the row of steps that starts from the
// skin the picture was painted with, character supplies the tone to reach. With paintedAs 1 and a
// character 2 set to tone 3, the first row's tone 3 steps apply, not the second row's neutral
// entry.
std::string CharacterColours::withSkin(const std::string& key, int paintedAs, int character, const std::string& mask) {
    return steps(key, skinSteps(paintedAs, skin(character)), mask);
}

}  // namespace game
