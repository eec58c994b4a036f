// The open fonts over a storm of window sizes: every size asks for text at pixel sizes of its
// own, and only the recently used fonts may stay open.
#include <gtest/gtest.h>

#include <filesystem>

#include "fonts.h"
#include "rt/log.h"

namespace {

size_t openDescriptors() {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

int textWidth(TTF_Font* f) {
    int w = 0, h = 0;
    return f && TTF_SizeUTF8(f, "Dress up", &w, &h) == 0 ? w : -1;
}

TEST(FontCache, AStormOfPixelSizesKeepsDescriptorsAndOpenFontsBounded) {
    rt::logging::setQuiet(true);
    rt::FontStyle regular, bold;
    bold.bold = true;
    regular.pixelSize = 20;
    ASSERT_NE(rt::fonts::get(regular), nullptr) << "no font to measure with";
    const int firstWidth = textWidth(rt::fonts::get(regular));
    const size_t before = openDescriptors();
    // 300 window sizes, each with its body and title sizes.
    for (int size = 21; size < 321; ++size) {
        regular.pixelSize = size;
        bold.pixelSize = size + 7;
        EXPECT_GT(textWidth(rt::fonts::get(regular)), 0) << size;
        EXPECT_GT(textWidth(rt::fonts::get(bold)), 0) << size;
    }
    EXPECT_LE(rt::fonts::openCount(), rt::fonts::kKeptFonts);
    EXPECT_LE(openDescriptors(), before + rt::fonts::kKeptFonts);
    // A size pushed out long ago opens again and measures as it did.
    regular.pixelSize = 20;
    EXPECT_EQ(textWidth(rt::fonts::get(regular)), firstWidth);
}

}  // namespace
