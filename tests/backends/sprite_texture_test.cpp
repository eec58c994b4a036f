// Sprite textures: a sprite's decoded pixels live only until its texture is made (drawn sprites
// let go of them, are decoded again when a new size or an outline needs them, and are not
// decoded ahead while their texture stands); a texture holds only the part of the image with
// alpha, and draws exactly where the whole image would, turned, mirrored or scaled.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "rt/backend.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

// 80x40: left half red, right half green, opaque; a transparent 20-pixel border around it
// when bordered.
rt::PixelBuffer halves(bool bordered) {
    int pad = bordered ? 20 : 0;
    rt::PixelBuffer p;
    p.width = 80 + 2 * pad;
    p.height = 40 + 2 * pad;
    p.data.assign(p.stride() * p.height, 0);
    for (int y = pad; y < pad + 40; ++y)
        for (int x = pad; x < pad + 80; ++x) {
            uint8_t* d = &p.data[(size_t(y) * p.width + x) * 4];
            (x < pad + 40 ? d[0] : d[1]) = 255;
            d[3] = 255;
        }
    return p;
}

class SpriteMemory : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("dressup-sprite-memory-test-" + std::to_string(::getpid()));
        write(root / "Art/Halves.png", rt::png::encode(halves(false)));
        write(root / "Art/Framed.png", rt::png::encode(halves(true)));
        rt::PixelBuffer clear;
        clear.width = clear.height = 30;
        clear.data.assign(clear.stride() * 30, 0);
        write(root / "Art/Clear.png", rt::png::encode(clear));
        res = std::make_unique<rt::Resources>(root);
        backend = rt::makeHeadlessBackend({{640, 360}});
        rt::uiServices().screen = backend.get();
        canvas = &g.world.createObject("Canvas");
        canvas->editRect().anchorLo = {0, 0};
        canvas->editRect().anchorHi = {1, 1};
        canvas->editRect().size = {0, 0};
    }
    void TearDown() override {
        g.world.clear();
        backend.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void write(const fs::path& f, const std::vector<uint8_t>& bytes) {
        fs::create_directories(f.parent_path());
        std::ofstream(f, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The screen is 640x360, a third of the canvas: canvas units are three pixels.
    rt::Image& image(const std::string& sprite, float x, float y, float w, float h) {
        auto& o = g.world.createObject(sprite, canvas);
        o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
        o.editRect().pivot = {0, 0};
        o.editRect().pos = {x, y};
        o.editRect().size = {w, h};
        auto& img = o.add<rt::Image>();
        img.setSprite(res->sprite(sprite));
        return img;
    }
    std::array<int, 3> pixel(int x, int y) {
        g.world.markDirty();
        backend->draw(g.world);
        auto p = backend->readBack(x, y, 1, 1);
        return {p.data[0], p.data[1], p.data[2]};
    }

    testsupport::TestGame g;
    fs::path root;
    std::unique_ptr<rt::Resources> res;
    std::unique_ptr<rt::Backend> backend;
    rt::SceneObject* canvas = nullptr;
};

using Rgb = std::array<int, 3>;

TEST_F(SpriteMemory, DrawnAtItsOwnSizeThePixelsGoOnceInATexture) {
    auto& img = image("Art/Halves", 30, 30, 240, 120);  // 80x40 screen pixels: its own size
    auto sprite = img.sprite();
    sprite->pixels();
    ASSERT_TRUE(sprite->pixelsInMemory());
    EXPECT_EQ(pixel(15, 15), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(65, 15), (Rgb{0, 255, 0}));
    EXPECT_FALSE(sprite->pixelsInMemory());
    // Later frames draw from the texture; decoding ahead does nothing while it stands.
    sprite->decodeAhead();
    EXPECT_FALSE(sprite->pixelsInMemory());
    EXPECT_EQ(pixel(15, 15), (Rgb{255, 0, 0}));
    EXPECT_FALSE(sprite->pixelsInMemory());
    // The pixels can still be asked for (they are read from the file again).
    EXPECT_EQ(sprite->pixels().width, 80);
}

TEST_F(SpriteMemory, ANewSizeOrAnOutlineDecodesAgainAndLetsGoAgain) {
    auto& img = image("Art/Halves", 30, 30, 240, 120);
    auto sprite = img.sprite();
    EXPECT_EQ(pixel(15, 15), (Rgb{255, 0, 0}));
    ASSERT_FALSE(sprite->pixelsInMemory());
    // Twice as large: a resampled copy, made from pixels decoded for it.
    img.object().editRect().size = {480, 240};
    EXPECT_EQ(pixel(30, 30), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(130, 30), (Rgb{0, 255, 0}));
    EXPECT_FALSE(sprite->pixelsInMemory());

    auto& framed = image("Art/Framed", 300, 300, 360, 240);  // 120x80 pixels: its own size
    EXPECT_EQ(pixel(100 + 30, 100 + 30), (Rgb{255, 0, 0}));
    ASSERT_FALSE(framed.sprite()->pixelsInMemory());
    auto& outline = framed.object().add<rt::Outline>();
    outline.setColor({1, 1, 1, 1});
    outline.setThickness(12);  // 4 screen pixels
    EXPECT_EQ(pixel(100 + 18, 100 + 40), (Rgb{255, 255, 255}));  // just left of the red half
    EXPECT_FALSE(framed.sprite()->pixelsInMemory());
}

TEST_F(SpriteMemory, WhenTheTexturesGoTheSpriteDecodesAheadAgain) {
    auto& img = image("Art/Halves", 30, 30, 240, 120);
    auto sprite = img.sprite();
    EXPECT_EQ(pixel(15, 15), (Rgb{255, 0, 0}));
    ASSERT_FALSE(sprite->pixelsInMemory());
    backend = rt::makeHeadlessBackend({{640, 360}});  // the old canvas and its textures are gone
    rt::uiServices().screen = backend.get();
    sprite->decodeAhead();
    EXPECT_TRUE(sprite->pixelsInMemory());
    EXPECT_EQ(pixel(15, 15), (Rgb{255, 0, 0}));
    EXPECT_FALSE(sprite->pixelsInMemory());
}

// The framed sprite (120x80 pixels, content 80x40 in the middle: red left, green right),
// centred on pixel (300, 180), through the object's own transform.
TEST_F(SpriteMemory, ACroppedTextureDrawsWhereTheWholeImageWould) {
    struct Case {
        const char* what;
        rt::Vec2 size, scale;
        float rotation;
        std::vector<std::pair<std::array<int, 2>, Rgb>> expect;
    };
    const Rgb red{255, 0, 0}, green{0, 255, 0}, none{0, 0, 0};
    const Case cases[] = {
        {"its own size",
         {360, 240},
         {1, 1},
         0,
         {{{270, 180}, red}, {{330, 180}, green}, {{250, 180}, none}, {{300, 150}, none}}},
        {"twice as large",
         {720, 480},
         {1, 1},
         0,
         {{{240, 180}, red}, {{360, 180}, green}, {{200, 180}, none}, {{300, 120}, none}}},
        {"a third smaller",
         {240, 160},
         {1, 1},
         0,
         {{{283, 180}, red}, {{317, 180}, green}, {{265, 180}, none}, {{300, 160}, none}}},
        {"mirrored", {360, 240}, {-1, 1}, 0, {{{270, 180}, green}, {{330, 180}, red}, {{250, 180}, none}}},
        {"turned a quarter",
         {360, 240},
         {1, 1},
         90,
         {{{300, 150}, red}, {{300, 210}, green}, {{270, 180}, none}, {{330, 180}, none}}},
        {"turned and mirrored", {360, 240}, {-1, 1}, 90, {{{300, 150}, green}, {{300, 210}, red}, {{270, 180}, none}}},
    };
    auto& img = image("Art/Framed", 0, 0, 360, 240);
    img.object().editRect().pivot = {0.5f, 0.5f};
    img.object().editRect().pos = {900, 540};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& t = img.object().editRect();
        t.size = c.size;
        t.scale = c.scale;
        t.rotation = c.rotation;
        for (auto& [at, want] : c.expect) EXPECT_EQ(pixel(at[0], at[1]), want) << "at " << at[0] << "," << at[1];
    }
}

TEST_F(SpriteMemory, AWhollyTransparentSpriteDrawsNothing) {
    image("Art/Clear", 30, 30, 90, 90);
    image("Art/Halves", 300, 30, 240, 120);
    EXPECT_EQ(pixel(20, 20), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(105, 15), (Rgb{255, 0, 0}));
}

}  // namespace
