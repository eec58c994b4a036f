// What the final scene's photo shows with the studio in use, on a 19.5:9 phone: the backdrop,
// the stickers and the frame, and none of the studio's controls, even with its tray open. The
// photo is compared with the frame drawn just after it, once the controls are back.
#include <cstdlib>

#include "real_game.h"
#include "rt/screen.h"

namespace reliability {
namespace {

class StudioPhotoTest : public RealGame {
protected:
    static const uint8_t* at(const rt::PixelBuffer& pb, int x, int y) {
        return pb.data.data() + size_t(y) * pb.stride() + size_t(x) * size_t(pb.channels);
    }
    static bool same(const uint8_t* a, const uint8_t* b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(int(a[i]) - int(b[i])) > 6) return false;
        return true;
    }
    static bool near(const uint8_t* a, int r, int g, int b) {
        return std::abs(a[0] - r) <= 16 && std::abs(a[1] - g) <= 16 && std::abs(a[2] - b) <= 16;
    }
};

TEST_F(StudioPhotoTest, ThePhotoShowsTheBackdropStickersAndFrameButNoControls) {
    start([](rt::EngineOptions& o) {
        o.scene = "Scene4";
        o.size = {2340, 1080};
    });
    // The canvas sits 210 pixels in from the left on this screen; the controls keep to its
    // edges, 210 pixels further out.
    play(R"(wait 1
click Canvas/StudioControls/Backdrops
click Canvas/StudioControls/BackdropStrip/Choices/Choice4
click Canvas/StudioControls/Frames
click Canvas/StudioControls/FrameStrip/Choices/Choice4
click Canvas/StudioControls/Stickers
drag 305 165 1510 400 8
wait 5
click Canvas/Camera
wait 1
)");
    auto files = galleryFiles();
    ASSERT_EQ(files.size(), 1u) << logText();
    rt::PixelBuffer photo = rt::png::decodeFile(files[0].string());
    fs::path live = work / "live.png";
    play("screenshot " + live.string());
    rt::PixelBuffer shown = rt::png::decodeFile(live.string());
    if (const char* keep = std::getenv("STUDIO_PHOTO_KEEP"))
        fs::copy_file(files[0], keep, fs::copy_options::overwrite_existing);
    ASSERT_EQ(photo.width, 2340);
    ASSERT_EQ(photo.height, 1080);
    ASSERT_EQ(shown.width, 2340);

    // The sticker (the red heart) and the film frame's dark band are in both.
    EXPECT_TRUE(near(at(photo, 1510, 396), 0xff, 0x5c, 0x8a));
    EXPECT_TRUE(same(at(photo, 1510, 396), at(shown, 1510, 396)));
    EXPECT_TRUE(near(at(photo, 1170, 8), 0x2a, 0x22, 0x30));
    EXPECT_TRUE(same(at(photo, 1170, 8), at(shown, 1170, 8)));
    // Between the friends, the stage's dark back wall (the room is pink there).
    EXPECT_TRUE(near(at(photo, 1170, 300), 0x3b, 0x1d, 0x3a));

    // Where the camera, the studio's buttons, the open tray and the bin are drawn now, the
    // photo shows what lies under them.
    struct Spot {
        const char* what;
        int x, y;
    };
    for (Spot s : {Spot{"camera", 100, 100}, Spot{"backdrops button", 100, 270}, Spot{"undo button", 100, 910},
                   Spot{"tray's first sticker", 305, 165}, Spot{"tray's corner", 230, 90}, Spot{"bin", 2235, 975},
                   Spot{"album button", 2070, 100}}) {
        EXPECT_FALSE(same(at(photo, s.x, s.y), at(shown, s.x, s.y))) << s.what << " in the photo";
    }
}

}  // namespace
}  // namespace reliability
