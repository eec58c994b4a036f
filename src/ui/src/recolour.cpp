// The hue/saturation/lightness shift of a sprite's pixels and the resource keys that name it.
#include "rt/recolour.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <vector>

namespace rt {

namespace {

// Counts the calls of recolour, refused ones included. Atomic because sprites are also decoded,
// and so recoloured, on worker threads.
std::atomic<uint64_t> g_recolours{0};

constexpr std::string_view kMark = "~hsl:";
constexpr std::string_view kMaskMark = "~in:";

struct Hsl {
    float h, s, l;  // h in degrees 0..360, s and l 0..1
};

Hsl toHsl(float r, float g, float b) {
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float l = (mx + mn) * 0.5f, d = mx - mn;
    // A grey has no hue. Leaving here also keeps black and white from dividing by zero below,
    // where 1 - |2l - 1| is 0 for both.
    if (d <= 1e-6f) return {0, 0, l};
    float s = d / (1 - std::fabs(2 * l - 1));
    float h;
    // The 6 keeps the hue from going negative: r 1, g 0, b 0.5 gives -0.5 + 6 = 5.5, which is 330
    // degrees.
    if (mx == r) h = std::fmod((g - b) / d + 6, 6.0f);
    else if (mx == g) h = (b - r) / d + 2;
    else h = (r - g) / d + 4;
    return {h * 60, std::min(s, 1.0f), l};
}

// The sixth of the hue circle decides which channels get the strong part ch and the weaker x; m
// then lifts all three to the lightness. Hue 330 with s 1 and l 0.5 gives ch 1, x 0.5, m 0 in
// sector 5, so r 1, g 0, b 0.5.
void fromHsl(const Hsl& c, float& r, float& g, float& b) {
    float ch = (1 - std::fabs(2 * c.l - 1)) * c.s;
    float hp = c.h / 60;
    float x = ch * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float m = c.l - ch / 2;
    float rr = 0, gg = 0, bb = 0;
    switch (int(hp) % 6) {
        case 0: rr = ch, gg = x; break;
        case 1: rr = x, gg = ch; break;
        case 2: gg = ch, bb = x; break;
        case 3: gg = x, bb = ch; break;
        case 4: rr = x, bb = ch; break;
        default: rr = ch, bb = x; break;
    }
    r = rr + m, g = gg + m, b = bb + m;
}

uint8_t to8(float v) { return uint8_t(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

bool readInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    // The number must use up the whole text: "12x" fails, as does a value too large for an int.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

HslShift clamped(HslShift s) {
    // % keeps the sign of its left side, hence the second round: -30 becomes 330, and 360 becomes
    // 0.
    s.hue = ((s.hue % 360) + 360) % 360;
    s.saturation = std::clamp(s.saturation, 0, 400);
    // Up to 14 the lightness curve in recolour keeps rising: its slope at white is 1 - 6.75 * 0.14
    // = 0.055. At 15 it would be negative there, and some light pixels would come out darker than
    // their darker neighbours.
    s.lightness = std::clamp(s.lightness, -30, 14);
    s.tintHue = ((s.tintHue % 360) + 360) % 360;
    s.tint = std::clamp(s.tint, 0, 100);
    return s;
}

std::string recolouredKey(const std::string& path, const HslShift& shift, const std::string& mask) {
    HslShift s = clamped(shift);
    // A shift that changes nothing keeps the plain path, mask or not, so it shares the untouched
    // sprite.
    if (s.hue == 0 && s.saturation == 100 && s.lightness == 0 && s.tint == 0) return path;
    std::string key = path;
    key += kMark;
    key += std::to_string(s.hue) + ":" + std::to_string(s.saturation) + ":" + std::to_string(s.lightness);
    if (s.tint != 0) key += ":" + std::to_string(s.tintHue) + ":" + std::to_string(s.tint);
    if (!mask.empty()) key += std::string(kMaskMark) + mask;
    return key;
}

std::optional<RecolouredKey> parseRecolouredKey(const std::string& key, std::string* error) {
    // A key without the mark is no error: the result is empty and *error stays as it was.
    size_t at = key.rfind(kMark);
    if (at == std::string::npos) return std::nullopt;
    std::vector<int> numbers;
    std::string_view rest = std::string_view(key).substr(at + kMark.size());
    std::string mask;
    if (size_t m = rest.find(kMaskMark); m != std::string_view::npos) {
        mask = std::string(rest.substr(m + kMaskMark.size()));
        rest = rest.substr(0, m);
        if (mask.empty()) {
            if (error) *error = "the mask of \"" + key + "\" names no sprite";
            return std::nullopt;
        }
    }
    // Takes one number per round up to the next colon. An empty piece, as in "330::5" or after a
    // trailing colon, fails in readInt.
    for (;;) {
        size_t colon = rest.find(':');
        int v = 0;
        if (!readInt(rest.substr(0, colon), v)) {
            if (error)
                *error =
                    "the shift \"" + key.substr(at + 1) + "\" of \"" + key + "\" is not whole numbers H:S:L[:TH:T]";
            return std::nullopt;
        }
        numbers.push_back(v);
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    if (numbers.size() != 3 && numbers.size() != 5) {
        if (error)
            *error = "the shift of \"" + key + "\" has " + std::to_string(numbers.size()) + " numbers, not 3 or 5";
        return std::nullopt;
    }
    RecolouredKey out{key.substr(0, at), {numbers[0], numbers[1], numbers[2]}, mask};
    if (numbers.size() == 5) out.shift.tintHue = numbers[3], out.shift.tint = numbers[4];
    out.shift = clamped(out.shift);
    return out;
}

bool recolour(PixelBuffer& px, const HslShift& shift, const PixelBuffer* mask) {
    g_recolours.fetch_add(1, std::memory_order_relaxed);
    // A mask must match pixel for pixel, as its data is indexed by the sprite's pixel number
    // below. A refused call leaves px unchanged.
    if (mask && (mask->width != px.width || mask->height != px.height || mask->channels != 4 ||
                 mask->data.size() != size_t(px.width) * size_t(px.height) * 4))
        return false;
    const HslShift s = clamped(shift);
    const float satScale = float(s.saturation) / 100.0f;
    const float k = float(s.lightness) / 100.0f;
    const float tint = float(s.tint) / 100.0f;
    const int ch = px.channels;
    if (ch != 3 && ch != 4) return false;
    // Flat art repeats its colours: the last one done is kept.
    uint32_t lastIn = 0xFFFFFFFFu, lastOut = 0;
    for (size_t i = 0; i + size_t(ch) <= px.data.size(); i += size_t(ch)) {
        uint8_t* p = &px.data[i];
        if (ch == 4 && p[3] == 0) continue;
        const int weight = mask ? mask->data[i / size_t(ch) * 4 + 3] : 255;
        if (weight == 0) continue;
        uint32_t in = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        // lastIn starts with its top byte set, which a 24-bit colour cannot have, so the first
        // pixel is worked out.
        if (in != lastIn) {
            Hsl c = toHsl(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
            float own = c.s;
            c.h = std::fmod(c.h + float(s.hue), 360.0f);
            c.s = std::min(1.0f, c.s * satScale);
            // Peaks at two thirds of the way to white; 0 at black and white, so outlines stay dark.
            c.l = std::clamp(c.l + k * 6.75f * c.l * c.l * (1 - c.l), 0.0f, 1.0f);
            if (tint > 0) {
                // 1 for a grey, falling to 0 at an original saturation of 0.3: the tint colours
                // greys and leaves strong colours alone.
                float g = std::max(0.0f, 1 - own / 0.3f);
                if (g > 0) {
                    // The shorter way round the circle, -180 to 180: from hue 350 to 10 it is 200
                    // - 180 = 20, not -340.
                    float d = std::fmod(float(s.tintHue) - c.h + 540.0f, 360.0f) - 180.0f;
                    c.h = std::fmod(c.h + d * g + 360.0f, 360.0f);
                    c.s = c.s + g * tint * (1 - c.s);
                }
            }
            float r, gr, b;
            fromHsl(c, r, gr, b);
            lastIn = in;
            lastOut = uint32_t(to8(r)) | uint32_t(to8(gr)) << 8 | uint32_t(to8(b)) << 16;
        }
        const uint8_t out[3] = {uint8_t(lastOut), uint8_t(lastOut >> 8), uint8_t(lastOut >> 16)};
        // Moves each channel towards its new value by weight / 255. Division cuts towards zero, so
        // the 127 takes the sign of the difference to round both ways alike: 100 towards 200 at
        // weight 128 gives 12927 / 255 = 50, so 150.
        for (int c = 0; c < 3; ++c)
            p[c] = uint8_t(p[c] + ((out[c] - p[c]) * weight + (out[c] >= p[c] ? 127 : -127)) / 255);
    }
    return true;
}

uint64_t recolourCount() { return g_recolours.load(std::memory_order_relaxed); }

}  // namespace rt
