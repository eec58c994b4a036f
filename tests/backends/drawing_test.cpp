// Drawing headless and reading the frame back: what is read equals what was drawn.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "rt/backend.h"
#include "rt/canvas.h"
#include "rt/controls.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"
#include "rt/text.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "support/test_game.h"

using testsupport::TestGame;
namespace fs = std::filesystem;

namespace {

// One pixel without its alpha. The equality and the stream operator let EXPECT_EQ compare colours
// and print them when they differ.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// Rows lie one after another, so pixel (1, 1) of a 1920-wide, 3-channel buffer starts at byte 1921
// * 3 = 5763. The point must lie inside the buffer, which needs at least three channels.
Rgb at(const rt::PixelBuffer& p, int x, int y) {
    const uint8_t* d = &p.data[(size_t(y) * p.width + x) * p.channels];
    return {d[0], d[1], d[2]};
}

void writeFile(const fs::path& f, const std::vector<uint8_t>& bytes) {
    // An ofstream does not create missing folders, so they are made first.
    fs::create_directories(f.parent_path());
    std::ofstream(f, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 100x100 sprite: a red disc of radius 30 on a transparent square.
rt::PixelBuffer disc() {
    rt::PixelBuffer p;
    p.width = p.height = 100;
    // Four zero bytes per pixel make the square transparent. The channel count is not set here, so
    // the buffer relies on its default being four.
    p.data.assign(100 * 100 * 4, 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if ((x - 50) * (x - 50) + (y - 50) * (y - 50) <= 30 * 30) {
                uint8_t* d = &p.data[(size_t(y) * 100 + x) * 4];
                // Only red and alpha are raised; green and blue stay zero from the fill.
                d[0] = 255, d[3] = 255;
            }
    return p;
}

// Draws into a headless 1920x1080 backend over an opaque blue background. A test adds boxes, calls
// frame() and checks single pixels, so reading pure blue means that nothing was drawn at that
// point.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("dressup-drawing-test-" + std::to_string(::getpid()));
        writeFile(root / "Art/Disc.png", rt::png::encode(disc()));
        res = std::make_unique<rt::Resources>(root);
        backend = rt::makeHeadlessBackend({{1920, 1080}});
        rt::uiServices().screen = backend.get();
        canvas = &g.world.createObject("Canvas");
        // Anchors from 0 to 1 with no extra size stretch the canvas over the whole screen.
        canvas->editRect().anchorLo = {0, 0};
        canvas->editRect().anchorHi = {1, 1};
        canvas->editRect().size = {0, 0};
        auto& bg = g.world.createObject("Background", canvas);
        // The same stretched placement, now relative to the canvas. Being its first child, the
        // background is drawn before the boxes and so lies under them.
        bg.editRect() = canvas->rect();
        bg.add<rt::Panel>().setColor({0, 0, 1, 1});
    }
    void TearDown() override {
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Makes a child of the canvas whose anchors and pivot are all at the top-left corner, so that
    // x and y are that corner and the numbers in a test can be compared directly with the pixels
    // read back.
    rt::SceneObject& box(const std::string& name, float x, float y, float w, float h) {
        auto& o = g.world.createObject(name, canvas);
        o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
        o.editRect().pivot = {0, 0};
        o.editRect().pos = {x, y};
        o.editRect().size = {w, h};
        return o;
    }
    rt::PixelBuffer frame() {
        // A world without changes is not drawn again, so the mark makes each call draw. A test
        // about skipped frames must call draw itself.
        g.world.markDirty();
        backend->draw(g.world);
        return backend->readBack(0, 0, 1920, 1080);
    }

    // Members are destroyed from last to first, so the backend and the resources go before the
    // game whose world they worked with.
    TestGame g;
    fs::path root;
    std::unique_ptr<rt::Resources> res;
    std::unique_ptr<rt::Backend> backend;
    rt::SceneObject* canvas = nullptr;
};

TEST_F(Drawing, TheReadBackHoldsWhatWasDrawnInTreeOrder) {
    // Green covers 100..500 by 100..400 and red 300..700 by 200..500. The point (150, 150) is in
    // green alone, while (350, 250) is in both and shows which came last.
    box("Green", 100, 100, 400, 300).add<rt::Panel>().setColor({0, 1, 0, 1});
    box("Red", 300, 200, 400, 300).add<rt::Panel>().setColor({1, 0, 0, 1});
    box("Half", 1000, 100, 200, 200).add<rt::Panel>().setColor({1, 1, 1, 0.5f});
    auto px = frame();
    EXPECT_EQ(at(px, 150, 150), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(px, 350, 250), (Rgb{255, 0, 0}));  // drawn later, on top
    EXPECT_EQ(at(px, 50, 50), (Rgb{0, 0, 255}));
    Rgb half = at(px, 1100, 200);
    // Half white over blue gives red 0.5 * 255, about 128, while blue stays at 255. The margins
    // allow for rounding.
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 255, 1);
    // Texture2D reads the same pixels, at the offset asked for.
    rt::Texture2D tex(1920, 1080);
    tex.readBack({0, 0, 1920, 1080}, 0, 0);
    EXPECT_EQ(tex.pixels().data, px.data);
    rt::Texture2D part(100, 100);
    // The source starts where the red box has its corner, so the first pixel of the part must be
    // red, not the blue of the screen's own corner.
    part.readBack({300, 200, 100, 100}, 0, 0);
    EXPECT_EQ(at(part.pixels(), 0, 0), (Rgb{255, 0, 0}));
    // A rectangle past the screen is clipped.
    EXPECT_EQ(backend->readBack(1900, 1070, 100, 100).width, 20);
}

TEST_F(Drawing, AnImageWithoutASpriteDrawsNothing) {
    auto& img = box("Empty", 100, 100, 400, 300).add<rt::Image>();
    // The red would show at the centre of the box if the image filled its rectangle when it has no
    // sprite.
    img.setColor({1, 0, 0, 1});
    auto px = frame();
    EXPECT_EQ(at(px, 300, 250), (Rgb{0, 0, 255}));
    img.setSprite(res->sprite("Art/Disc"));
    px = frame();
    EXPECT_EQ(at(px, 300, 250), (Rgb{255, 0, 0}));
}

TEST_F(Drawing, TheOutlineFollowsTheImagesShapeAndGoesWithItsFlag) {
    auto& o = box("Disc", 500, 300, 400, 400);  // scaled 4x: disc radius 120 around (700, 500)
    o.add<rt::Image>().setSprite(res->sprite("Art/Disc"));
    auto& outline = o.add<rt::Outline>();
    outline.setColor({1, 1, 0, 1});
    outline.setThickness(10);
    auto px = frame();
    EXPECT_EQ(at(px, 700, 500), (Rgb{255, 0, 0}));
    // The point is 130 from the centre, 10 beyond the disc's edge, which is as far as the
    // outline's thickness reaches. Only a lower bound is asked, since the edge may be blended.
    Rgb ring = at(px, 700 + 130, 500);  // just outside the disc: the outline
    EXPECT_GT(ring.r, 200);
    EXPECT_GT(ring.g, 200);
    EXPECT_EQ(at(px, 510, 310), (Rgb{0, 0, 255})) << "the box's corner is not outlined: only the shape is";
    // The image itself is untouched; draw skips a disabled outline, so the background returns at
    // the same point.
    outline.setEnabled(false);
    px = frame();
    EXPECT_EQ(at(px, 700 + 130, 500), (Rgb{0, 0, 255}));
}

TEST_F(Drawing, ASpriteTooLargeForAnOutlineMaskDrawsWithoutItsOutline) {
    // With its glow the strip is wider than the largest mask: the outline is left out rather
    // than written past the mask's end.
    rt::PixelBuffer strip;
    strip.width = 8300;
    strip.height = 4;
    strip.data.assign(size_t(strip.width) * strip.height * 4, 255);
    writeFile(root / "Art/Strip.png", rt::png::encode(strip));
    auto& o = box("Strip", 0, 500, 1920, 40);
    o.add<rt::Image>().setSprite(res->sprite("Art/Strip"));
    auto& outline = o.add<rt::Outline>();
    outline.setColor({1, 1, 0, 1});
    outline.setThickness(10);
    auto px = frame();
    // The box covers y 500 to 540, so this point is inside the strip, which must still be drawn.
    EXPECT_EQ(at(px, 960, 520), (Rgb{255, 255, 255}));
    // Five above the box, where an outline of thickness 10 would show if there were one.
    EXPECT_EQ(at(px, 960, 495), (Rgb{0, 0, 255}));
}

TEST_F(Drawing, AnUnchangedFrameIsNotDrawnAgain) {
    auto& p = box("Green", 100, 100, 400, 300).add<rt::Panel>();
    // Draws through the backend directly, because frame() marks the world dirty and would hide a
    // skipped draw.
    auto& b = dynamic_cast<rt::Backend&>(*backend);
    g.world.markDirty();
    b.draw(g.world);
    long long drawn = b.framesDrawn();
    auto before = b.readBack(0, 0, 1920, 1080);
    // Nothing has changed since the last draw, so the count must stand still.
    b.draw(g.world);
    EXPECT_EQ(b.framesDrawn(), drawn);
    EXPECT_EQ(b.readBack(0, 0, 1920, 1080).data, before.data);  // the last frame stands
    p.setColor({1, 0, 0, 1});
    b.draw(g.world);
    EXPECT_EQ(at(b.readBack(0, 0, 1920, 1080), 200, 200), (Rgb{255, 0, 0}));
    // A placement edited in place is seen as well.
    p.object().editRect().size = {600, 300};
    b.draw(g.world);
    EXPECT_EQ(at(b.readBack(0, 0, 1920, 1080), 650, 200), (Rgb{255, 0, 0}));
}

// Every setter of drawn state moves the world's draw version, and an equal value does not: the
// painter's one change signal.
TEST_F(Drawing, EverySetterOfDrawnStateIsSeenAndAnEqualValueIsNot) {
    auto& o = box("Parts", 0, 0, 100, 100);
    auto& img = o.add<rt::Image>();
    auto& outline = o.add<rt::Outline>();
    auto& text = box("Label", 0, 0, 100, 100).add<rt::Text>();
    auto& rich = box("Rich", 0, 0, 100, 100).add<rt::RichText>();
    auto& panel = box("Panel", 0, 0, 100, 100).add<rt::Panel>();
    auto& shape = box("Shape", 0, 0, 100, 100).add<rt::Shape>();
    auto& toggle = box("Toggle", 0, 0, 100, 100).add<rt::Toggle>();
    auto& slider = box("Slider", 0, 0, 100, 100).add<rt::Slider>();
    auto& list = box("List", 0, 0, 100, 100).add<rt::Dropdown>();
    // Two options make index 1 a valid choice for the list value below.
    list.appendOptions({"a", "b"});
    // A full copy with another position, so that the second setRect passes an equal placement.
    rt::Placement moved = o.rect();
    moved.pos = {5, 5};
    // Each entry is run twice in the loop below. Its value must differ from what the object holds
    // when its turn comes, or the first run changes nothing and the check fails; a new setter of
    // drawn state needs an entry here.
    const std::vector<std::pair<std::string, std::function<void()>>> setters = {
        {"colour",
         [&] {
             panel.setColor({1, 0, 1, 1});
         }},
        {"tint",
         [&] {
             panel.setTint({0.5f, 0.5f, 0.5f, 1});
         }},
        {"sprite", [&] { img.setSprite(res->sprite("Art/Disc")); }},
        {"aspect", [&] { img.setKeepAspect(true); }},
        {"outline colour",
         [&] {
             outline.setColor({0, 1, 1, 1});
         }},
        {"outline thickness", [&] { outline.setThickness(2); }},
        {"text", [&] { text.setText("Hello"); }},
        {"font size", [&] { text.setFontSize(12); }},
        {"alignment", [&] { text.setAlignment(rt::TextAlign::Left); }},
        {"wrap", [&] { text.setWrap(false); }},
        {"bold", [&] { text.setBold(true); }},
        {"font", [&] { text.setFont("DejaVuSerif"); }},
        {"rich text", [&] { rich.setText("<b>Hi</b>"); }},
        {"rich font size", [&] { rich.setFontSize(10); }},
        {"corner radius", [&] { panel.setCornerRadius(8); }},
        {"shape", [&] { shape.setKind(rt::Shape::Kind::Cross); }},
        {"interactable", [&] { toggle.setInteractable(false); }},
        {"checked", [&] { toggle.setCheckedQuietly(true); }},
        {"slider value", [&] { slider.setValueQuietly(0.5f); }},
        {"list value", [&] { list.setValueQuietly(1); }},
        {"placement", [&] { o.setRect(moved); }},
        {"active", [&] { o.setActive(false); }},
        {"enabled", [&] { panel.setEnabled(false); }},
    };
    for (const auto& [what, set] : setters) {
        uint64_t v = g.world.drawVersion();
        set();
        EXPECT_NE(g.world.drawVersion(), v) << what << ": seen";
        // Read again after the first run, so that the second is measured alone.
        v = g.world.drawVersion();
        set();
        EXPECT_EQ(g.world.drawVersion(), v) << what << ": the same value again is not";
    }
}

TEST_F(Drawing, AnimationOffsetScaleAndAlphaMoveWhatIsDrawn) {
    auto& o = box("Moved", 100, 100, 200, 200);
    o.add<rt::Panel>().setColor({1, 1, 1, 1});
    // The offset moves the left edge from 100 to 600, and the scale halves the side from 200 to
    // 100.
    o.editRect().animOffset = {500, 0};
    o.editRect().scale = {0.5f, 0.5f};
    auto px = frame();
    // Inside the box's place before the offset, so blue shows that it moved and left no copy
    // behind.
    EXPECT_EQ(at(px, 110, 110), (Rgb{0, 0, 255}));
    // Scaled about the pivot (the top-left corner here): 600..700 by 100..200.
    EXPECT_EQ(at(px, 650, 150), (Rgb{255, 255, 255}));
    // This point and the next lie inside the moved box at its full size of 200, so they would be
    // white if the scale were ignored.
    EXPECT_EQ(at(px, 710, 150), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(px, 650, 210), (Rgb{0, 0, 255}));
    // The panel's own colour stays opaque; the alpha of the placement alone hides it.
    o.editRect().alpha = 0;
    px = frame();
    EXPECT_EQ(at(px, 650, 150), (Rgb{0, 0, 255}));
}

TEST(Png, EncodeThenDecodeGivesThePixelsBack) {
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    struct Case {
        int w, h, channels;
        bool noise;
    };
    // Sizes run from a single pixel to a full screen, with three and four channels. Noise hardly
    // compresses, while the regular pattern does, so both kinds of data pass through the encoder.
    const Case cases[] = {{1, 1, 3, true},        {3, 5, 4, true},       {333, 77, 3, true},
                          {1920, 1080, 3, false}, {1920, 1080, 3, true}, {640, 480, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" + std::to_string(c.channels));
        rt::PixelBuffer p;
        p.width = c.w;
        p.height = c.h;
        p.channels = c.channels;
        p.data.resize(p.stride() * p.height);
        // The pattern without noise is a ramp along rows of 1920 three-byte pixels: column / 8
        // gives 0 to 239, and the row modulo 3 adds up to 2, so it fits a byte. At i = 5760, the
        // start of the second row, it is 0 + 1 = 1.
        for (size_t i = 0; i < p.data.size(); ++i)
            p.data[i] = c.noise ? uint8_t(rng()) : uint8_t((i / 3 % 1920) / 8 + (i / 5760) % 3);
        auto bytes = rt::png::encode(p);
        auto back = rt::png::decode(bytes.data(), bytes.size());
        EXPECT_EQ(back.width, c.w);
        EXPECT_EQ(back.height, c.h);
        EXPECT_EQ(back.channels, c.channels);
        // Compared as one bool, so that a mismatch does not print the contents of the buffers.
        EXPECT_TRUE(back.data == p.data);
    }
}

TEST(Png, BadInputIsAnErrorNotACrash) {
    rt::PixelBuffer empty;
    EXPECT_THROW(rt::png::encode(empty), rt::Error);
    rt::PixelBuffer shortBuf;
    shortBuf.width = shortBuf.height = 10;
    shortBuf.channels = 3;
    // A 10x10 image with three channels needs 300 bytes, so the size claimed and the data held
    // disagree.
    shortBuf.data.resize(10);
    EXPECT_THROW(rt::png::encode(shortBuf), rt::Error);
    // Equal bytes throughout, so there is no PNG signature at the front.
    std::vector<uint8_t> junk(100, 0x42);
    EXPECT_THROW(rt::png::decode(junk.data(), junk.size()), rt::Error);
    EXPECT_THROW(rt::png::decodeFile("/nonexistent/x.png"), rt::Error);
    // A real header on truncated data.
    rt::PixelBuffer p;
    p.width = p.height = 64;
    p.channels = 3;
    p.data.assign(p.stride() * 64, 9);
    auto bytes = rt::png::encode(p);
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(rt::png::decode(bytes.data(), bytes.size()), rt::Error);
}

TEST_F(Drawing, SpritesKnowTheirSizeBeforeDecodingAndBadFilesAreLogged) {
    auto s = res->sprite("Art/Disc");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->width(), 100);
    EXPECT_EQ(s->height(), 100);
    // The pointers are compared, so this asks for the same sprite object and not just an equal
    // one.
    EXPECT_EQ(res->sprite("Art/Disc"), s);  // cached
    EXPECT_TRUE(res->hasSprite("Art/Disc"));
    EXPECT_EQ(res->sprite("Art/Missing"), nullptr);
    writeFile(root / "Art/Junk.png", {1, 2, 3});
    // An unreadable file gives null just as a missing one does; the log line tells them apart.
    EXPECT_EQ(res->sprite("Art/Junk"), nullptr);
    EXPECT_TRUE(g.log.contains("Sprite Art/Junk is not a readable PNG file: " + (root / "Art/Junk.png").string()));
    // A good header over damaged data: the size is known, decoding fails with a log line,
    // and drawing it draws nothing.
    auto good = rt::png::encode(disc());
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 60 keeps the size readable and
    // cuts off the image data.
    good.resize(60);
    writeFile(root / "Art/Cut.png", good);
    auto cut = res->sprite("Art/Cut");
    ASSERT_TRUE(cut);
    cut->prefetch();
    // Failed decoding leaves an empty buffer, though width() still comes from the header.
    EXPECT_EQ(cut->pixels().width, 0);
    box("Cut", 0, 0, 100, 100).add<rt::Image>().setSprite(cut);
    auto px = frame();
    EXPECT_EQ(at(px, 50, 50), (Rgb{0, 0, 255}));
    // The sprite is asked for repeatedly, by prefetch and pixels above and by setSprite on the
    // image, yet the failure must be logged once. Comparing rfind from position 0 with 0 tests
    // that a line starts with the text.
    size_t logged = 0;
    for (auto& l : g.log.lines()) logged += l.rfind("Sprite Art/Cut cannot be decoded", 0) == 0;
    EXPECT_EQ(logged, 1u);
}

// Loads a whole scene through the test game and looks for one component of each type listed, so a
// control that the loader does not know is noticed here.
TEST(SampleScene, EveryControlLoadsFromTheSampleScene) {
    TestGame g;
    g.load("Sample");
    g.frame();
    EXPECT_EQ(g.world.sceneName(), "Sample");
    EXPECT_TRUE(g.world.firstOfType<rt::Button>());
    EXPECT_TRUE(g.world.firstOfType<rt::Slider>());
    EXPECT_TRUE(g.world.firstOfType<rt::Toggle>());
    EXPECT_TRUE(g.world.firstOfType<rt::Dropdown>());
    EXPECT_TRUE(g.world.firstOfType<rt::RichText>());
    EXPECT_TRUE(g.world.firstOfType<rt::Outline>());
    // Checks a value as well as a type: the caption's text must have reached the component at the
    // end of this path.
    EXPECT_EQ(g.obj("Canvas/Year/Caption").require<rt::Text>().text(), "2010");
}

}  // namespace
