// Sprites recoloured by a hue/saturation/lightness shift: what the shift keeps (alpha, dark
// outlines, the order of lightness), the resource keys that name one, and the cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "rt/atomic_file.h"
#include "rt/log.h"
#include "rt/recolour.h"
#include "rt/resources.h"
#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;

// Twice the HSL lightness, in 8-bit steps (0..510), so no half step is lost.
int lightness2(const uint8_t* p) { return std::max({p[0], p[1], p[2]}) + std::min({p[0], p[1], p[2]}); }
int lightness(const uint8_t* p) { return lightness2(p) / 2; }

// Greys, a pastel pink and a saturated blue from black to white, then random colours; every
// alpha from clear to opaque.
rt::PixelBuffer sampler() {
    rt::PixelBuffer p;
    p.channels = 4;
    auto put = [&](int r, int g, int b, int a) {
        p.data.insert(p.data.end(), {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)});
    };
    for (int v = 0; v <= 255; ++v) {
        put(v, v, v, v);
        put(std::min(255, v + 40), std::min(255, v * 3 / 4 + 30), std::min(255, v * 4 / 5 + 35), 255 - v);
        put(v / 5, v / 3, v, 200);
    }
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) put(int(rng() % 256), int(rng() % 256), int(rng() % 256), int(rng() % 256));
    p.width = int(p.data.size() / 4);
    p.height = 1;
    return p;
}

TEST(Recolour, KeepsAlphaDarkOutlinesAndTheOrderOfLightness) {
    const rt::HslShift shifts[] = {{55, 85, 3, 350, 28},   {135, 85, 4, 150, 24}, {200, 95, 0, 205, 28},
                                   {275, 85, -4, 275, 26}, {180, 400, 14},        {90, 0, -30},
                                   {359, 100, 0, 120, 100}};
    const rt::PixelBuffer before = sampler();
    for (const rt::HslShift& s : shifts) {
        SCOPED_TRACE(rt::recolouredKey("shift", s));
        rt::PixelBuffer after = before;
        ASSERT_TRUE(rt::recolour(after, s));
        const size_t n = before.data.size() / 4;
        std::vector<int> l0(n), l1(n);
        for (size_t i = 0; i < n; ++i) {
            const uint8_t* a = &before.data[i * 4];
            const uint8_t* b = &after.data[i * 4];
            ASSERT_EQ(a[3], b[3]) << "alpha of pixel " << i;
            l0[i] = lightness2(a);
            l1[i] = lightness2(b);
            if (std::max({a[0], a[1], a[2]}) <= 40) {  // an outline: dark in, dark out
                EXPECT_LE(l1[i] - l0[i], 10) << "pixel " << i;  // at most 5 steps of 255 lighter
                EXPECT_LE(std::max({b[0], b[1], b[2]}), 90) << "pixel " << i;
            }
            if (s.lightness >= 0 && l0[i] >= 400) {
                EXPECT_GE(l1[i], l0[i] - 3) << "a light pixel stays light: " << i;
            }
        }
        // One function of lightness for every pixel, rising: darker stays darker (to rounding).
        std::vector<size_t> order;  // clear pixels are left as they are: nothing shows of them
        for (size_t i = 0; i < n; ++i)
            if (before.data[i * 4 + 3] != 0) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return l0[a] < l0[b]; });
        for (size_t k = 1; k < order.size(); ++k)
            ASSERT_LE(l1[order[k - 1]], l1[order[k]] + 2) << "lightness " << l0[order[k]] << "/510";
    }
}

TEST(Recolour, AHueTurnIsNotAMultiply) {
    // A pastel pink turned half round comes out a pastel of the opposite hue, as light as it was.
    rt::PixelBuffer p;
    p.width = p.height = 1;
    p.data = {250, 200, 220, 255};
    rt::recolour(p, {180, 100, 0});
    EXPECT_EQ(lightness(p.data.data()), 225);
    EXPECT_LT(p.data[0], p.data[1]);
    EXPECT_GT(p.data[1], 235);
    EXPECT_NEAR(p.data[2], p.data[1] - 20, 3);
}

TEST(Recolour, AMaskKeepsTheRecolouringToItsOpaquePart) {
    rt::PixelBuffer p, mask;
    p.width = mask.width = 3;
    p.height = mask.height = 1;
    p.data = {200, 60, 60, 255, 200, 60, 60, 255, 200, 60, 60, 255};
    mask.data = {0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 255};
    ASSERT_TRUE(rt::recolour(p, {120, 100, 0}, &mask));
    EXPECT_EQ(std::vector<uint8_t>(p.data.begin(), p.data.begin() + 4), (std::vector<uint8_t>{200, 60, 60, 255}));
    EXPECT_EQ(std::vector<uint8_t>(p.data.begin() + 8, p.data.end()), (std::vector<uint8_t>{60, 200, 60, 255}));
    EXPECT_NEAR(p.data[4], 130, 2);  // half way
    EXPECT_NEAR(p.data[5], 130, 2);
    rt::PixelBuffer wrong = mask;
    wrong.width = 2;
    EXPECT_FALSE(rt::recolour(p, {120, 100, 0}, &wrong));
}

TEST(Recolour, KeysReadBackAndBadOnesSayWhatIsWrong) {
    struct Case {
        rt::HslShift shift;
        const char* mask;
        const char* key;
    };
    for (const Case& c : {Case{{0, 100, 0}, "", "A/b"}, Case{{-90, 120, -5}, "", "A/b~hsl:270:120:-5"},
                          Case{{30, 500, 50, 400, 7}, "", "A/b~hsl:30:400:14:40:7"},
                          Case{{10, 100, 0}, "M/a", "A/b~hsl:10:100:0~in:M/a"}}) {
        std::string key = rt::recolouredKey("A/b", c.shift, c.mask);
        EXPECT_EQ(key, c.key);
        auto back = rt::parseRecolouredKey(key);
        if (key == "A/b") {
            EXPECT_FALSE(back);
            continue;
        }
        ASSERT_TRUE(back) << key;
        EXPECT_EQ(back->path, "A/b");
        EXPECT_EQ(back->shift, rt::clamped(c.shift));
        EXPECT_EQ(back->mask, c.mask);
    }
    struct Bad {
        const char* key;
        const char* error;
    };
    for (const Bad& b :
         {Bad{"A/b~hsl:1:x:0", "the shift \"hsl:1:x:0\" of \"A/b~hsl:1:x:0\" is not whole numbers H:S:L[:TH:T]"},
          Bad{"A/b~hsl:1:2", "the shift of \"A/b~hsl:1:2\" has 2 numbers, not 3 or 5"},
          Bad{"A/b~hsl:1:2:3~in:", "the mask of \"A/b~hsl:1:2:3~in:\" names no sprite"}}) {
        std::string error;
        EXPECT_FALSE(rt::parseRecolouredKey(b.key, &error));
        EXPECT_EQ(error, b.error);
    }
}

class RecolouredSprite : public ::testing::Test {
protected:
    fs::path root;
    rt::PixelBuffer plain;
    void SetUp() override {
        root = fs::temp_directory_path() / ("dressup-recolour-" + std::to_string(::getpid()));
        fs::remove_all(root);
        plain = sampler();
        plain.width = 64;
        plain.height = int(plain.data.size() / 4 / 64);
        plain.data.resize(size_t(plain.width) * plain.height * 4);
        auto bytes = rt::png::encode(plain);
        fs::create_directories(root / "Art");
        ASSERT_TRUE(rt::writeFileAtomically(root / "Art" / "Dress.png", bytes.data(), bytes.size()).ok);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

TEST_F(RecolouredSprite, IsMadeOnceFromThePlainArtAndCachedUnderItsKey) {
    rt::Resources resources(root);
    const rt::HslShift shift{200, 90, 4};
    const std::string key = rt::recolouredKey("Art/Dress", shift);
    const uint64_t before = rt::recolourCount();
    rt::SpritePtr s = resources.sprite(key);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->path(), key);
    EXPECT_EQ(resources.sprite(key), s);
    EXPECT_NE(resources.sprite("Art/Dress"), s);
    EXPECT_TRUE(resources.hasSprite(key));
    rt::PixelBuffer expected = plain;
    rt::recolour(expected, shift);
    EXPECT_EQ(s->pixels().data, expected.data);
    // Small enough to keep its pixels once a texture has them: drawn at another size, it is
    // not made again.
    s->releasePixels();
    EXPECT_EQ(s->pixels().data, expected.data);
    EXPECT_EQ(rt::recolourCount() - before, 2u);  // the sprite once, the expected pixels once
}

TEST_F(RecolouredSprite, ABadKeyOrAMissingMaskIsLoggedAndGivesNoSprite) {
    rt::Resources resources(root);
    rt::LogCapture log;
    EXPECT_FALSE(resources.sprite("Art/Dress~hsl:1:2"));
    EXPECT_FALSE(resources.sprite("Art/Dress~hsl:1:2:3~in:Art/None"));
    EXPECT_FALSE(resources.sprite("Art/None~hsl:1:2:3"));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Sprite Art/Dress~hsl:1:2: the shift of \"Art/Dress~hsl:1:2\" has 2 numbers, not 3 or 5");
    EXPECT_EQ(lines[1], "Sprite Art/Dress~hsl:1:2:3~in:Art/None: no mask sprite " + (root / "Art/None.png").string());
}

// A key of keys recolours in order, each step within its own mask: what a skin tone and an eye
// colour on one body layer are.
TEST_F(RecolouredSprite, AKeyOfKeysRecoloursStepByStepWithinEachMask) {
    // Masks: the left half, then the top half.
    auto half = [&](bool left) {
        rt::PixelBuffer m = plain;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                m.data[(size_t(y) * m.width + x) * 4 + 3] = (left ? x < m.width / 2 : y < m.height / 2) ? 255 : 0;
        return m;
    };
    for (auto [name, left] : {std::pair{"Left", true}, std::pair{"Top", false}}) {
        auto bytes = rt::png::encode(half(left));
        ASSERT_TRUE(
            rt::writeFileAtomically(root / "Art" / (std::string(name) + ".png"), bytes.data(), bytes.size()).ok);
    }
    rt::Resources resources(root);
    const rt::HslShift a{120, 80, -20}, b{240, 120, 10};
    const std::string key = rt::recolouredKey(rt::recolouredKey("Art/Dress", a, "Art/Left"), b, "Art/Top");
    rt::SpritePtr s = resources.sprite(key);
    ASSERT_TRUE(s);
    EXPECT_TRUE(resources.hasSprite(key));
    rt::PixelBuffer expected = plain, left = half(true), top = half(false);
    rt::recolour(expected, a, &left);
    rt::recolour(expected, b, &top);
    EXPECT_EQ(s->pixels().data, expected.data);

    // Nested past four, or with a missing mask on an inner step: logged, no sprite.
    rt::LogCapture log;
    std::string deep = "Art/Dress";
    for (int i = 0; i < 6; ++i) deep = rt::recolouredKey(deep, {10 * (i + 1), 100, 0});
    EXPECT_FALSE(resources.sprite(deep));
    EXPECT_FALSE(resources.sprite(rt::recolouredKey(rt::recolouredKey("Art/Dress", a, "Art/None"), b)));
    auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Sprite " + deep + ": more than 4 recolourings");
    EXPECT_NE(lines[1].find(": no mask sprite " + (root / "Art/None.png").string()), std::string::npos) << lines[1];
}

}  // namespace
