// The game's faces come from the system's font folders, and a text with a letter its face
// lacks (a month name in another script, say) is measured and drawn with the fallback face.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rt/fonts.h"
#include "rt/sdl_backends.h"

namespace {

std::optional<float> widthOf(const std::string& font, bool bold, const std::string& text) {
    rt::installSdlServices();
    rt::FontStyle s;
    s.font = font;
    s.bold = bold;
    s.pixelSize = 40;
    return rt::fontMetrics()->width(s, text);
}

TEST(FontFaces, EachFaceIsItsOwnAndALetterItLacksComesFromTheFallback) {
    struct Case {
        const char* font;
        bool bold;
        const char* text;
        bool fallback;  // measured as the fallback face measures it
    };
    const Case cases[] = {
        {"Comfortaa", true, "Well done!", false},
        {"Quicksand-Medium", false, "January 2026", false},
        {"Quicksand-Medium", true, "Privacy policy", false},
        {"Quicksand-Medium", false, "\xce\x99\xce\xb1\xce\xbd\xce\xbf\xcf\x85\xce\xac\xcf\x81\xce\xb9\xce\xbf\xcf\x82",
         true},
        {"NoSuchFace", false, "Settings", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + " \"" + c.text + "\"");
        std::optional<float> own = widthOf(c.font, c.bold, c.text);
        std::optional<float> fallback = widthOf("DejaVuSans", c.bold, c.text);
        ASSERT_TRUE(own && fallback);
        if (c.fallback) EXPECT_EQ(*own, *fallback);
        else EXPECT_NE(*own, *fallback);
    }
}

}  // namespace
