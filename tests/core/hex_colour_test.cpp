// The one reader of hexadecimal colours (scene fields, animation keys, rich-text tags): six or
// eight hex digits, or nothing.
#include <gtest/gtest.h>

#include "rt/typed_values.h"

namespace {

TEST(HexColour, ReadsHexDigitsOnly) {
    struct Case {
        const char* text;
        bool reads;
        rt::Color want;
    };
    const Case cases[] = {
        {"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#FF800040", true, {1, 128 / 255.0f, 0, 64 / 255.0f}},
        {"00ff00", true, {0, 1, 0, 1}},
        {"#-1-1-1", false, {}},
        {"# 1 2 3", false, {}},
        {"#+1+2+3", false, {}},
        {"#0x1234", false, {}},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"#12345g", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        rt::Color got{9, 9, 9, 9};
        EXPECT_EQ(rt::parseHexColor(c.text, got), c.reads) << '"' << c.text << '"';
        if (c.reads) EXPECT_EQ(got, c.want) << '"' << c.text << '"';
        else EXPECT_EQ(got, (rt::Color{9, 9, 9, 9})) << '"' << c.text << "\": left alone";
    }
}

}  // namespace
