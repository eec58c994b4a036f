// The answer to a photo: "Saved to your photos" and the photo flying to the album button, in
// the real game; neither ever shows in a photo, even one taken while they still show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "game/photo/photo_toast.h"
#include "real_game.h"
#include "rt/screen.h"
#include "rt/ui_events.h"

namespace reliability {
namespace {

class PhotoToast : public RealGame {
protected:
    rt::SceneObject& obj(const std::string& path) { return *engine->world().findPath(path); }
    std::vector<fs::path> photos() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(gallery)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    static rt::PixelBuffer read(const fs::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        return rt::png::decode(bytes.data(), bytes.size());
    }
};

TEST_F(PhotoToast, APhotoIsAnsweredAndTheAnswerStaysOutOfTheNextPhoto) {
    storeAge(20);
    start([](rt::EngineOptions& o) { o.ads = rt::AdsMode::Offline; });
    play("scene Scene4\nwait 5\nexpect-inactive Canvas/PhotoToast/Pill\nclick Canvas/Camera\nframes 1");
    ASSERT_EQ(photos().size(), 1u);
    play(
        "expect-active Canvas/PhotoToast/Pill\nexpect-active Canvas/PhotoToast/Flyer\n"
        "expect-text Canvas/PhotoToast/Pill/Text \"Saved to your photos\"");
    // The photo lands on the album button and is gone from the screen.
    rt::SceneObject& flyer = obj("Canvas/PhotoToast/Flyer");
    rt::Rect start = rt::ui::screenRect(flyer);
    play("wait 0.4");
    rt::Rect button = rt::ui::screenRect(obj("Canvas/AlbumButton"));
    rt::Rect now = rt::ui::screenRect(flyer);
    float before = std::hypot(start.x + start.w / 2 - (button.x + button.w / 2),
                              start.y + start.h / 2 - (button.y + button.h / 2));
    float after =
        std::hypot(now.x + now.w / 2 - (button.x + button.w / 2), now.y + now.h / 2 - (button.y + button.h / 2));
    EXPECT_LT(after, before * 0.3f);
    EXPECT_LT(now.w, start.w * 0.4f);

    // A second photo while the pill still shows: the pill is not in it.
    play("wait 0.3\nexpect-active Canvas/PhotoToast/Pill\nclick Canvas/Camera\nframes 1");
    ASSERT_EQ(photos().size(), 2u);
    rt::PixelBuffer first = read(photos()[0]), second = read(photos()[1]);
    ASSERT_EQ(first.width, second.width);
    ASSERT_EQ(first.data.size(), second.data.size());
    rt::Rect pill = rt::ui::screenRect(obj("Canvas/PhotoToast/Pill"));
    size_t differing = 0;
    for (int y = int(pill.y); y < int(pill.y + pill.h); ++y)
        for (int x = int(pill.x); x < int(pill.x + pill.w); ++x) {
            size_t i = (size_t(y) * first.width + x) * first.channels;
            for (int c = 0; c < 3; ++c) differing += first.data[i + c] != second.data[i + c];
        }
    EXPECT_EQ(differing, 0u) << "the pill's pixels differ between a photo without it and one taken while it showed";
    play("wait 2.5\nexpect-inactive Canvas/PhotoToast/Pill\nexpect-inactive Canvas/PhotoToast/Flyer");
}

}  // namespace
}  // namespace reliability
