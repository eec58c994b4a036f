#pragma once
// Strict readers for values a person types (the command line, play scripts, soak logs): the
// whole text or nothing, so "1e7", "0x10", " 5" or a number past the type's range never reads
// as some other number.
#include <charconv>
#include <concepts>
#include <string>
#include <string_view>

#include "rt/geometry.h"

namespace rt {

enum class WholeNumber { Ok, NotWhole, OutOfRange };

// Decimal digits only (a leading '-' only when lo is below zero), from lo to hi.
template <std::integral T>
WholeNumber parseWhole(std::string_view text, T lo, T hi, T& out) {
    if (text.empty() || (text[0] == '-' && lo >= 0)) return WholeNumber::NotWhole;
    size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return WholeNumber::NotWhole;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return WholeNumber::NotWhole;
    T v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec == std::errc::result_out_of_range) return WholeNumber::OutOfRange;
    if (ec != std::errc() || end != text.data() + text.size()) return WholeNumber::NotWhole;
    if (v < lo || v > hi) return WholeNumber::OutOfRange;
    out = v;
    return WholeNumber::Ok;
}

// "" when text reads as above (into out); otherwise the problem, naming what takes the number
// and the text: `--frames takes a whole number, not "1e7"`, or with the range when it is past it.
template <std::integral T>
std::string parseWholeFor(std::string_view what, std::string_view text, T lo, T hi, T& out) {
    switch (parseWhole(text, lo, hi, out)) {
        case WholeNumber::Ok: return {};
        case WholeNumber::NotWhole:
            return std::string(what) + " takes a whole number, not \"" + std::string(text) + "\"";
        case WholeNumber::OutOfRange: break;
    }
    return std::string(what) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not \"" + std::string(text) + "\"";
}

// A screen or window size: "WxH", each side from kMinScreenSide to kMaxScreenSide.
constexpr int kMinScreenSide = 16, kMaxScreenSide = 16384;
bool parseSize(std::string_view text, Size& out);

// A colour written RRGGBB or RRGGBBAA in hexadecimal digits, with or without a leading '#':
// nothing else (no sign, no space, no "0x").
bool parseHexColor(std::string_view text, Color& out);

// A date written YYYY-MM-DD that exists, in a year from 1 to 9999.
bool parseDate(std::string_view text, int& year, int& month, int& day);

}  // namespace rt
