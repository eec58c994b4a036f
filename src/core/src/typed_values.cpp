/*
 * Turns short texts into a screen size, a calendar date or a color. Each parser returns false at
 * the first part it cannot accept and writes its results after the whole text has passed, so the
 * caller's old values survive a failure.
 */
#include "rt/typed_values.h"

#include "rt/services.h"

namespace rt {

bool parseSize(std::string_view text, Size& out) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    int w = 0, h = 0;
    if (parseWhole(text.substr(0, x), kMinScreenSide, kMaxScreenSide, w) != WholeNumber::Ok ||
        parseWhole(text.substr(x + 1), kMinScreenSide, kMaxScreenSide, h) != WholeNumber::Ok)
        return false;
    out = {w, h};
    return true;
}

bool parseDate(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int y = 0, m = 0, d = 0;
    // Year and month come before the day because daysInMonth needs both; the || chain stops at a
    // bad month before it is asked.
    if (parseWhole(text.substr(0, 4), 1, 9999, y) != WholeNumber::Ok ||
        parseWhole(text.substr(5, 2), 1, 12, m) != WholeNumber::Ok ||
        parseWhole(text.substr(8, 2), 1, daysInMonth(y, m), d) != WholeNumber::Ok)
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

namespace {
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

bool parseHexColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque color: "ff8000" becomes 255, 128, 0, 255.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = unsigned(hi * 16 + lo);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

}  // namespace rt
