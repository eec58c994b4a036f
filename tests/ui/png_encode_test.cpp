// The PNG encoder's own compressor: every kind of picture decodes to the same pixels with both
// decoders (libdeflate's and zlib's through SDL_image), whatever the runs, the widths and the
// number of threads the rows are split over; flat art compresses to a small fraction.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "rt/screen.h"
#include "rt/sdl_backends.h"

// The general decoder these tests compare with is the SDL backend's.
static const bool kBackendServices = (rt::installSdlServices(), true);

namespace {

rt::PixelBuffer picture(int w, int h, int channels, const std::string& kind, std::mt19937& rng) {
    rt::PixelBuffer p;
    p.width = w;
    p.height = h;
    p.channels = channels;
    p.data.resize(p.stride() * size_t(h));
    uint8_t run[4] = {10, 20, 30, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = &p.data[(size_t(y) * w + x) * channels];
            for (int k = 0; k < channels; ++k) {
                if (kind == "flat") d[k] = run[k];
                else if (kind == "noise") d[k] = uint8_t(rng());
                else if (kind == "stripes") d[k] = uint8_t(((x / 7 + y / 5) % 3) * 80 + k);
                else if (kind == "gradient") d[k] = uint8_t(x * 3 + y * 5 + k * 40);
                else if (kind == "art")
                    d[k] = ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 6)
                               ? uint8_t(200 + k)
                               : uint8_t((y / 40) * 20 + k);
                else if (kind == "speckled") d[k] = rng() % 50 == 0 ? uint8_t(rng()) : run[k];
            }
        }
    return p;
}

TEST(PngEncode, EveryKindOfPictureDecodesToTheSamePixelsWithBothDecoders) {
    std::mt19937 rng(3);
    struct Case {
        int w, h, channels;
        const char* kind;
    };
    const Case cases[] =
        {
            {1, 1, 3, "flat"},         {1, 1, 4, "noise"},
            {2, 3, 3, "stripes"},      {5, 7, 4, "speckled"},
            {300, 1, 3, "flat"},       {1, 300, 4, "gradient"},
            {259, 9, 3, "flat"},       {600, 400, 3, "art"},
            {640, 480, 4, "art"},      {1920, 1080, 3, "art"},
            {1920, 1080, 3, "noise"},  {1920, 1080, 4, "speckled"},
            {333, 777, 3, "stripes"},  {1024, 512, 3, "gradient"},
            {11000, 40, 3, "stripes"},  // a row longer than the compressor's reach back: no row matches
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels) + " " + c.kind);
        rt::PixelBuffer p = picture(c.w, c.h, c.channels, c.kind, rng);
        auto bytes = rt::png::encode(p);
        rt::PixelBuffer fast = rt::png::decode(bytes.data(), bytes.size());
        rt::PixelBuffer general = rt::png::decodeAnyKind(bytes.data(), bytes.size());
        ASSERT_EQ(fast.width, c.w);
        ASSERT_EQ(fast.height, c.h);
        ASSERT_EQ(fast.channels, c.channels);
        EXPECT_TRUE(fast.data == p.data);
        EXPECT_TRUE(general.data == p.data);
        if (std::string(c.kind) == "flat" || std::string(c.kind) == "art") {
            EXPECT_LT(bytes.size(), p.data.size() / 20 + 200) << "compressed to " << bytes.size();
        }
    }
}

}  // namespace
