/*
 * Reads screen sizes such as 1280x720 and dates such as 2024-02-29 from text, and sets the results
 * only when the whole text is valid.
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
    // The order matters: daysInMonth() throws on a bad year or month, and || stops before calling
    // it when either failed. So 2023-02-29 is refused because that month has 28 days.
    if (parseWhole(text.substr(0, 4), 1, 9999, y) != WholeNumber::Ok ||
        parseWhole(text.substr(5, 2), 1, 12, m) != WholeNumber::Ok ||
        parseWhole(text.substr(8, 2), 1, daysInMonth(y, m), d) != WholeNumber::Ok)
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

}  // namespace rt
