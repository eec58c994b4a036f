// Every picture drawn over a wardrobe slot stays inside the slot's inner rounded rect: the
// item buttons stretch their thumbnail over the whole slot, so a crop that is too tight puts
// the item over the frame and past its rounded corners.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = DRESSUP_TEST_ASSETS;

// Where the slot shows its inner fill: the frame, its white rim and the anti-aliased edges
// between them are all outside.
std::vector<bool> slotInside(const rt::PixelBuffer& slot) {
    std::vector<bool> in(static_cast<size_t>(slot.width) * slot.height);
    auto near = [](int a, int b) { return a - b <= 4 && b - a <= 4; };
    for (int y = 0; y < slot.height; ++y)
        for (int x = 0; x < slot.width; ++x) {
            const uint8_t* p = &slot.data[y * slot.stride() + x * 4];
            in[y * slot.width + x] = near(p[0], 0xfb) && near(p[1], 0xf4) && near(p[2], 0xff) && p[3] == 255;
        }
    return in;
}

// "x,y alpha" of the first few ink pixels that fall outside the inner rect.
std::string strays(const rt::PixelBuffer& thumb, const std::vector<bool>& inside, int width) {
    std::string out;
    int n = 0;
    for (int y = 0; y < thumb.height; ++y)
        for (int x = 0; x < thumb.width; ++x) {
            int a = thumb.data[y * thumb.stride() + x * 4 + 3];
            if (a > 24 && !inside[y * width + x] && n++ < 4)
                out += " " + std::to_string(x) + "," + std::to_string(y) + " alpha " + std::to_string(a);
        }
    return n ? std::to_string(n) + " pixels outside:" + out : "";
}

TEST(ThumbnailFitTest, EveryThumbnailStaysInsideTheSlotsInnerRect) {
    rt::PixelBuffer slot = rt::png::decodeFile((kAssets / "UI/ItemSlot.png").string());
    ASSERT_EQ(slot.channels, 4);
    const std::vector<bool> inside = slotInside(slot);

    // The item thumbnails of every category, and the extension buttons' faces.
    std::vector<fs::path> files;
    for (auto& e : fs::recursive_directory_iterator(kAssets / "Sprites/Thumbs"))
        if (e.path().extension() == ".png") files.push_back(e.path());
    for (const char* side : {"Front", "Back"})
        for (const char* state : {"On", "Off"})
            for (const char* who : {"", "2"})
                files.push_back(kAssets / "UI" / (std::string("Ext") + side + state + who + ".png"));
    ASSERT_GT(files.size(), 80u) << "the thumbnails are not built";

    for (auto& f : files) {
        SCOPED_TRACE(fs::relative(f, kAssets).string());
        rt::PixelBuffer t = rt::png::decodeFile(f.string());
        ASSERT_EQ(t.channels, 4);
        ASSERT_EQ(t.width, slot.width);
        ASSERT_EQ(t.height, slot.height);
        EXPECT_EQ(strays(t, inside, slot.width), "");
    }
}

}  // namespace
