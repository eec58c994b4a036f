#pragma once
// Sprites recoloured by a hue/saturation/lightness shift of their own pixels, as resources of
// their own: "Sprites/Personaj/Fusta/E-fusta3~hsl:120:110:5" is E-fusta3 with its hue turned
// by 120 degrees, its saturation at 110% and its lightness raised by 5%. Resources::sprite
// takes such a key like any path; the recoloured pixels are made where the plain sprite's
// would be decoded (on a decode worker ahead of the first draw), so drawing one costs what
// drawing any sprite costs, and the backends never know. "...~in:MASK" after the shift keeps
// the recolouring to where the sprite MASK (of the same size) is opaque, weighted by its
// alpha: a thumbnail's backdrop (an ear behind earrings) keeps its own colours.
#include <cstdint>
#include <optional>
#include <string>

#include "rt/resources.h"

namespace rt {

// The shift's values brought into their ranges (hue into 0..359).
HslShift clamped(HslShift s);

// "path~hsl:H:S:L" (":TH:T" added when there is a tint, "~in:MASK" with a mask). A shift that
// changes nothing gives the plain path.
std::string recolouredKey(const std::string& path, const HslShift& shift, const std::string& mask = {});
// Splits a resource key into the plain path and its shift; nullopt when the key names no
// shift, or a shift whose numbers do not read (then `error` says what was wrong).
struct RecolouredKey {
    std::string path;
    HslShift shift;
    std::string mask;  // empty: the whole sprite
};
std::optional<RecolouredKey> parseRecolouredKey(const std::string& key, std::string* error = nullptr);

// Shifts an RGBA (straight alpha) or RGB buffer in place; alpha is left as it is. With a mask
// (RGBA, the same size) a pixel moves as far towards its shifted colour as the mask's alpha
// there; a mask of another size or kind recolours nothing and returns false.
bool recolour(PixelBuffer& pixels, const HslShift& shift, const PixelBuffer* mask = nullptr);

// How many sprites have been recoloured since the process started (each time one's pixels
// were made; tests and benchmarks).
uint64_t recolourCount();

}  // namespace rt
