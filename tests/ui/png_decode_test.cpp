// PNG decoding: the fast path for 8-bit RGB and RGBA against files written here with every
// row filter (by an encoder of the test's own, with stored deflate blocks), against SDL_image
// on the built art, and damaged or unusual files.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "png_kernels.h"
#include "rt/errors.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"

// The general decoder these tests compare with is the SDL backend's.
static const bool kBackendServices = (rt::installSdlServices(), true);

namespace {

uint32_t crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void put32(std::vector<uint8_t>& o, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) o.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& o, const char* type, const std::vector<uint8_t>& data) {
    put32(o, uint32_t(data.size()));
    size_t start = o.size();
    o.insert(o.end(), type, type + 4);
    o.insert(o.end(), data.begin(), data.end());
    put32(o, crc32(o.data() + start, data.size() + 4));
}

// A zlib stream of stored (uncompressed) blocks.
std::vector<uint8_t> zlibStored(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> z = {0x78, 0x01};
    size_t pos = 0;
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back(uint8_t(n));
        z.push_back(uint8_t(n >> 8));
        z.push_back(uint8_t(~n));
        z.push_back(uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    return z;
}

int paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Rows of `bytesPerPixel`-byte pixels (already in the file's sample layout), each filtered
// with filterOf(y); the IDAT split in two to check that the chunks are joined.
std::vector<uint8_t> writePng(int w, int h, int depth, int colorType, int bytesPerPixel,
                              const std::vector<uint8_t>& samples, int (*filterOf)(int),
                              const std::vector<std::pair<std::string, std::vector<uint8_t>>>& extra = {}) {
    size_t stride = size_t(w) * bytesPerPixel;
    std::vector<uint8_t> raw;
    for (int y = 0; y < h; ++y) {
        int f = filterOf(y);
        raw.push_back(uint8_t(f));
        const uint8_t* row = &samples[y * stride];
        for (size_t i = 0; i < stride; ++i) {
            int a = i >= size_t(bytesPerPixel) ? row[i - bytesPerPixel] : 0;
            int b = y ? row[i - stride] : 0;
            int c = y && i >= size_t(bytesPerPixel) ? row[i - stride - bytesPerPixel] : 0;
            int pred = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? paeth(a, b, c) : 0;
            raw.push_back(uint8_t(row[i] - pred));
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::vector<uint8_t> ihdr;
    put32(ihdr, uint32_t(w));
    put32(ihdr, uint32_t(h));
    ihdr.insert(ihdr.end(), {uint8_t(depth), uint8_t(colorType), 0, 0, 0});
    chunk(png, "IHDR", ihdr);
    for (auto& [type, data] : extra) chunk(png, type.c_str(), data);
    auto z = zlibStored(raw);
    size_t half = z.size() / 2;
    chunk(png, "IDAT", std::vector<uint8_t>(z.begin(), z.begin() + long(half)));
    chunk(png, "IDAT", std::vector<uint8_t>(z.begin() + long(half), z.end()));
    chunk(png, "IEND", {});
    return png;
}

int cycleFilters(int y) { return y % 5; }
int sub(int) { return 1; }
int avg(int) { return 3; }
int paethAll(int) { return 4; }

TEST(PngDecode, EveryRowFilterAtEverySizeGivesThePixelsBack) {
    std::mt19937 rng(11);
    struct Case {
        int w, h, channels;
        int (*filter)(int);
    };
    const Case cases[] = {{1, 1, 3, cycleFilters},   {1, 7, 4, cycleFilters},    {2, 5, 3, cycleFilters},
                          {3, 6, 4, cycleFilters},   {5, 10, 3, cycleFilters},   {17, 11, 4, cycleFilters},
                          {333, 9, 3, cycleFilters}, {256, 12, 4, cycleFilters}, {64, 3, 3, sub},
                          {64, 3, 4, avg},           {61, 40, 3, paethAll},      {61, 40, 4, paethAll}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
        // Smooth areas with noise on top, so that every predictor picks each neighbour.
        std::vector<uint8_t> px(size_t(c.w) * c.h * c.channels);
        for (size_t i = 0; i < px.size(); ++i) px[i] = uint8_t((i % 7) * 30 + (rng() % 3 == 0 ? rng() : 0));
        auto file = writePng(c.w, c.h, 8, c.channels == 4 ? 6 : 2, c.channels, px, c.filter);
        rt::PixelBuffer back = rt::png::decode(file.data(), file.size());
        EXPECT_EQ(back.width, c.w);
        EXPECT_EQ(back.height, c.h);
        EXPECT_EQ(back.channels, c.channels);
        EXPECT_TRUE(back.data == px);
        rt::PixelBuffer general = rt::png::decodeAnyKind(file.data(), file.size());
        EXPECT_TRUE(general.data == px);
    }
}

TEST(PngDecode, TheBuiltArtDecodesAsSdlImageDecodesIt) {
    namespace fs = std::filesystem;
    const char* files[] = {"Bench/Background", "Bench/Sprite01",       "Bench/Sprite17",
                           "Bench/Button",     "Backgrounds/DressUp1", "Sprites/Personaj/Body/E-body1",
                           "UI/Button"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        fs::path file = fs::path(DRESSUP_TEST_ASSETS) / (std::string(f) + ".png");
        ASSERT_TRUE(fs::exists(file));
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rt::PixelBuffer fast = rt::png::decode(bytes.data(), bytes.size());
        rt::PixelBuffer general = rt::png::decodeAnyKind(bytes.data(), bytes.size());
        EXPECT_EQ(fast.width, general.width);
        EXPECT_EQ(fast.height, general.height);
        EXPECT_EQ(fast.channels, general.channels);
        EXPECT_TRUE(fast.data == general.data);
    }
}

TEST(PngDecode, OtherKindsOfPngStillDecode) {
    // Palette, grey, 16-bit and a transparent colour go to the general decoder.
    std::vector<uint8_t> indices = {0, 1, 2, 1, 0, 2};
    auto palette = writePng(3, 2, 8, 3, 1, indices, sub, {{"PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}}});
    rt::PixelBuffer p = rt::png::decode(palette.data(), palette.size());
    ASSERT_EQ(p.width, 3);
    ASSERT_EQ(p.channels, 3);
    EXPECT_EQ(std::vector<uint8_t>(p.data.begin(), p.data.begin() + 6), (std::vector<uint8_t>{255, 0, 0, 0, 255, 0}));

    std::vector<uint8_t> grey = {0, 128, 255, 7};
    auto g = writePng(2, 2, 8, 0, 1, grey, cycleFilters);
    rt::PixelBuffer gp = rt::png::decode(g.data(), g.size());
    ASSERT_EQ(gp.width, 2);
    EXPECT_EQ(gp.data[gp.channels], 128);  // the second pixel's red

    std::vector<uint8_t> wide = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC};  // one 16-bit RGB pixel
    auto w16 = writePng(1, 1, 16, 2, 6, wide, sub);
    rt::PixelBuffer wp = rt::png::decode(w16.data(), w16.size());
    ASSERT_EQ(wp.width, 1);
    EXPECT_EQ(wp.data[0], 0x12);
    EXPECT_EQ(wp.data[1], 0x56);

    std::vector<uint8_t> rgb = {10, 20, 30, 1, 2, 3};
    auto keyed = writePng(2, 1, 8, 2, 3, rgb, sub, {{"tRNS", {0, 1, 0, 2, 0, 3}}});
    rt::PixelBuffer kp = rt::png::decode(keyed.data(), keyed.size());
    ASSERT_EQ(kp.channels, 4);
    EXPECT_EQ(kp.data[3], 255);
    EXPECT_EQ(kp.data[7], 0);  // the keyed colour is transparent
}

TEST(PngDecode, DamagedFilesAreErrorsNotCrashes) {
    std::vector<uint8_t> px(8 * 4 * 4, 77);
    auto good = writePng(8, 4, 8, 6, 4, px, cycleFilters);
    ASSERT_NO_THROW(rt::png::decode(good.data(), good.size()));

    auto crc = good;
    crc[40] ^= 0x01;  // inside the first IDAT
    EXPECT_THROW(rt::png::decode(crc.data(), crc.size()), rt::Error);

    auto badFilter = writePng(8, 4, 8, 6, 4, px, [](int y) { return y == 2 ? 5 : 0; });
    EXPECT_THROW(rt::png::decode(badFilter.data(), badFilter.size()), rt::Error);

    auto cut = good;
    cut.resize(good.size() - 30);  // the last IDAT runs past the end
    EXPECT_THROW(rt::png::decode(cut.data(), cut.size()), rt::Error);

    // A header that promises more rows than the data holds, and one that promises fewer.
    auto tall = writePng(8, 4, 8, 6, 4, px, cycleFilters);
    tall[8 + 8 + 7] = 5;  // height 4 -> 5
    uint32_t c = crc32(tall.data() + 12, 17);
    for (int i = 0; i < 4; ++i) tall[29 + i] = uint8_t(c >> (24 - 8 * i));
    EXPECT_THROW(rt::png::decode(tall.data(), tall.size()), rt::Error);
    auto shortImage = writePng(8, 4, 8, 6, 4, px, cycleFilters);
    shortImage[8 + 8 + 7] = 3;
    c = crc32(shortImage.data() + 12, 17);
    for (int i = 0; i < 4; ++i) shortImage[29 + i] = uint8_t(c >> (24 - 8 * i));
    EXPECT_THROW(rt::png::decode(shortImage.data(), shortImage.size()), rt::Error);

    std::vector<uint8_t> huge = good;
    huge[16] = 0x7F;  // width 2^31 and more
    c = crc32(huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i) huge[29 + i] = uint8_t(c >> (24 - 8 * i));
    EXPECT_THROW(rt::png::decode(huge.data(), huge.size()), rt::Error);
}

}  // namespace

namespace {

// Paeth rows unfiltered through the SIMD kernel, on every instruction set this CPU has, give
// the plain byte-at-a-time filter's bytes: three and four bytes a pixel, rows of every length
// up to a few vectors, a first row (nothing above) and noisy rows whose predictor changes from
// pixel to pixel.
TEST(PngKernels, PaethUnfiltersAsThePlainFilterOnEveryInstructionSet) {
    std::mt19937 rng(3);
    const auto names = rt::png::kernels::targets();
    ASSERT_FALSE(names.empty());
    for (int target = 0; target < int(names.size()); ++target) {
        SCOPED_TRACE("kernels for " + names[size_t(target)]);
        rt::png::kernels::useTarget(target);
        for (int bpp : {3, 4})
            for (size_t pixels : {1, 2, 5, 16, 37, 100})
                for (bool firstRow : {true, false}) {
                    const size_t n = pixels * size_t(bpp);
                    std::vector<uint8_t> raw(n + 4), prev(n + 4, 0), want(n + 4), got(n + 4);
                    for (auto& b : raw) b = uint8_t(rng());
                    if (!firstRow)
                        for (auto& b : prev) b = uint8_t(rng() % 3 ? rng() : 255);
                    rt::png::kernels::paethPlain(raw.data(), want.data(), prev.data(), n, bpp);
                    rt::png::kernels::paeth(raw.data(), got.data(), prev.data(), n, bpp);
                    ASSERT_TRUE(std::equal(want.begin(), want.begin() + long(n), got.begin()))
                        << bpp << " bytes a pixel, " << pixels << " pixels" << (firstRow ? ", first row" : "");
                }
    }
    rt::png::kernels::useTarget(-1);
}

}  // namespace
