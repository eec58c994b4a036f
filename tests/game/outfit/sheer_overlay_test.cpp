// The see-through parts of the skirt overlays and their back parts are light tints: a dark
// colour at partial alpha over a coloured skirt blends to grey mud, which is what made the
// starlit overlay (6) and its train read as dark slabs instead of tulle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;

// Of the pixels drawn at partial alpha, the share whose colour is dark.
double darkSheerShare(const rt::PixelBuffer& p) {
    size_t sheer = 0, dark = 0;
    for (size_t i = 0; i + 3 < p.data.size(); i += 4) {
        int a = p.data[i + 3];
        if (a < 24 || a > 216) continue;  // clear, or solid (sashes, bows and their outlines)
        ++sheer;
        double luma = (0.299 * p.data[i] + 0.587 * p.data[i + 1] + 0.114 * p.data[i + 2]) / 255.0;
        if (luma < 0.6) ++dark;
    }
    return sheer ? double(dark) / double(sheer) : 0.0;
}

TEST(SheerOverlayTest, SeeThroughPartsAreLightTints) {
    const fs::path dir = fs::path(DRESSUP_TEST_ASSETS) / "Sprites/Personaj/Fusta";
    // The sheer overlays and their trains (the others are solid: apron, peplum, scarf, bustle).
    for (const char* name :
         {"E-husa1", "E-husa4", "E-husa6", "E-extensie_husa1", "E-extensie_husa4", "E-extensie_husa6"}) {
        SCOPED_TRACE(name);
        rt::PixelBuffer p = rt::png::decodeFile((dir / (std::string(name) + ".png")).string());
        ASSERT_EQ(p.channels, 4);
        // Anti-aliased edges of the solid parts (sash, outlines) are a few per cent at most.
        EXPECT_LT(darkSheerShare(p), 0.1);
    }
}

}  // namespace
