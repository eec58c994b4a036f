// The photo on the real engine: the headless backend draws the scene, the engine's own Java
// bridge and permission service take the click through to a file in the gallery folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "rt/desktop_java_bridge.h"
#include "rt/desktop_permissions.h"
#include "rt/engine.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/registry.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "support/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

// Writes an 8x8 opaque picture: 64 rounds of four bytes give 256 bytes, the last of each four
// being full alpha. The folders are made first because the write needs an existing parent. A
// failed ASSERT returns from this helper only, so SetUp carries on, but the fatal failure keeps
// the test body from running.
void writeSolidPng(const fs::path& file, uint8_t r, uint8_t g, uint8_t b) {
    rt::PixelBuffer pb;
    pb.width = pb.height = 8;
    pb.channels = 4;
    for (int i = 0; i < 64; ++i) pb.data.insert(pb.data.end(), {r, g, b, 255});
    auto bytes = rt::png::encode(pb);
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(rt::writeFileAtomically(file, bytes.data(), bytes.size()).ok) << file;
}

// Hair is the only object under "hiders", so it alone should be missing from the photo, while
// Camera stays in it. Hair lies over the full-screen Background, so hiding it turns red pixels
// blue.
const char* kScene = R"({ "objects": [ { "name": "Canvas", "stretch": true, "children": [
  { "name": "Background", "stretch": true, "components": [ { "type": "Image", "sprite": "Fixture/Blue", "takesPointer": false } ] },
  { "name": "Hair", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [0,0], "size": [960,1080] },
    "components": [ { "type": "Image", "sprite": "Fixture/Red", "takesPointer": false } ] },
  { "name": "Flash", "active": false, "stretch": true,
    "components": [ { "type": "Panel", "color": "#ffffff00", "takesPointer": false },
                    { "type": "Animator", "states": [ { "name": "Flash" } ] } ] },
  { "name": "Camera", "rect": { "anchorLo": [1,1], "anchorHi": [1,1], "pivot": [1,1], "pos": [-100,-100], "size": [300,300] },
    "components": [ { "type": "Image", "sprite": "Fixture/Grey" }, { "type": "Button" }, { "type": "AudioSource" },
                    { "type": "ScreenShot", "CameraFlash": "Canvas/Flash", "hiders": ["Canvas/Hair"] } ] } ] } ] })";

class PhotoEngineTest : public ::testing::Test {
protected:
    fs::path work;
    void SetUp() override {
        testsupport::registerGame();
        rt::logging::setQuiet(true);
        // The process id keeps test processes running side by side out of each other's folders.
        work = fs::temp_directory_path() / ("dressup-photo-engine-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, since the tests count the
        // gallery's files.
        fs::remove_all(work);
        writeSolidPng(work / "assets" / "Fixture" / "Red.png", 230, 20, 20);
        writeSolidPng(work / "assets" / "Fixture" / "Blue.png", 20, 20, 230);
        writeSolidPng(work / "assets" / "Fixture" / "Grey.png", 128, 128, 128);
    }
    void TearDown() override {
        std::error_code ec;
        // With an error code passed in, a failed removal is ignored instead of throwing out of the
        // teardown.
        fs::remove_all(work, ec);
    }
    rt::EngineOptions options() const {
        rt::EngineOptions o = testsupport::headlessOptions(work, "PhotoFrame", {192, 108});
        o.assetsDir = work / "assets";  // the fixture sprites only
        // An eighth of a second is exact in binary, so adding up frame times brings in no
        // rounding.
        o.fixedDt = 0.125f;
        return o;
    }
    static std::vector<fs::path> filesIn(const fs::path& dir) {
        std::vector<fs::path> out;
        std::error_code ec;
        // A missing folder sets the error code and yields no entries, so the caller sees an empty
        // list, not an exception.
        for (auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path());
        return out;
    }
    static const uint8_t* at(const rt::PixelBuffer& pb, int x, int y) {
        // Skips y whole rows, then x pixels. With four channels and unpadded rows of 192 pixels,
        // (40, 50) is byte 50 * 768 + 160 = 38560. The point must lie inside the buffer, and the
        // pointer lasts only as long as the buffer's data.
        return pb.data.data() + size_t(y) * pb.stride() + size_t(x) * size_t(pb.channels);
    }
};

TEST_F(PhotoEngineTest, ThePhotoInTheGalleryIsTheDrawnFrameWithoutTheHider) {
    auto engine = testsupport::makeHeadlessEngine(options());
    // The scene text has to be registered under the name given in the options before start-up, as
    // nothing else here supplies it.
    engine->scenes().addSceneText("PhotoFrame", kScene);
    engine->startUp();
    engine->frame();

    rt::Rect cam = rt::ui::screenRect(*engine->world().findPath("Canvas/Camera"));
    rt::Vec2 centre{cam.x + cam.w / 2, cam.y + cam.h / 2};
    engine->input().pushPointer({rt::PointerEvent::Down, centre});
    engine->input().pushPointer({rt::PointerEvent::Up, centre});
    // Press and release are both queued before this one frame, which must carry the click all the
    // way to the saved file.
    engine->frame();

    auto files = filesIn(work / "gallery");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".png");
    rt::PixelBuffer photo = rt::png::decodeFile(files[0].string());
    // Fatal checks, because the pixel reads below rely on these dimensions.
    ASSERT_EQ(photo.width, 192);
    ASSERT_EQ(photo.height, 108);
    // Where the hider is drawn the photo shows the background; the camera button is in it.
    const uint8_t* behindHair = at(photo, 40, 50);
    // Red under 60 with blue over 200 fits the background (20, 20, 230) and rules out the hider
    // (230, 20, 20).
    EXPECT_LT(behindHair[0], 60);
    EXPECT_GT(behindHair[2], 200);
    const uint8_t* camera = at(photo, int(centre.x), int(centre.y));
    EXPECT_NEAR(camera[0], 128, 30);  // grey, perhaps tinted as pressed
    // Near-equal red and blue mean grey at any brightness; the blue background would differ by
    // 210.
    EXPECT_NEAR(camera[2], camera[0], 10);

    // Half a second on, the hider is drawn again, so the photo's blue was no accident.
    for (int i = 0; i < 5; ++i) engine->frame();
    // Five frames of 0.125 s make 0.625 s, past the half second.
    rt::PixelBuffer now = rt::screen().readBack(0, 0, 192, 108);
    EXPECT_GT(at(now, 40, 50)[0], 200);
    EXPECT_LT(at(now, 40, 50)[2], 60);
    EXPECT_EQ(filesIn(work / "gallery").size(), 1u);
}

TEST_F(PhotoEngineTest, TheEngineInstallsTheBridgeOnItsGalleryFolderAndThePermissionModeItWasGiven) {
    struct Case {
        const char* mode;
        rt::DesktopPermissions::Mode expected;
    };
    for (Case c : {Case{"grant", rt::DesktopPermissions::Mode::Grant}, Case{"deny", rt::DesktopPermissions::Mode::Deny},
                   Case{"ask", rt::DesktopPermissions::Mode::Ask}}) {
        rt::EngineOptions o = options();
        // The result is dereferenced unchecked, so each string in the table must be a mode the
        // parser knows.
        o.permission = *rt::parsePermissionMode(c.mode);
        auto engine = testsupport::makeHeadlessEngine(o);
        ASSERT_NE(rt::platformServices().java, nullptr) << c.mode;
        ASSERT_NE(rt::platformServices().permissions, nullptr) << c.mode;
        auto* permissions = dynamic_cast<rt::DesktopPermissions*>(rt::platformServices().permissions);
        ASSERT_NE(permissions, nullptr) << c.mode;
        EXPECT_EQ(permissions->mode(), c.expected) << c.mode;
        auto* desktop = dynamic_cast<rt::DesktopJavaBridge*>(rt::platformServices().java);
        ASSERT_NE(desktop, nullptr);
        EXPECT_EQ(desktop->galleryDir(), work / "gallery");
        EXPECT_EQ(engine->galleryDir(), work / "gallery");
    }
    // Without a folder given: the user's pictures folder.
    rt::EngineOptions o = options();
    o.galleryDir.clear();
    auto engine = testsupport::makeHeadlessEngine(o);
    EXPECT_EQ(engine->galleryDir(), rt::defaultGalleryDir());
    // A cast to a reference throws on a wrong type, which also fails the test, so no null check is
    // needed.
    EXPECT_EQ(dynamic_cast<rt::DesktopJavaBridge&>(rt::java()).galleryDir(), rt::defaultGalleryDir());
}

TEST_F(PhotoEngineTest, TheEnginePumpsThePermissionServiceEachFrame) {
    auto engine = testsupport::makeHeadlessEngine(options());
    engine->scenes().addSceneText("PhotoFrame", kScene);
    engine->startUp();
    int granted = 0;
    // The callback ignores its text, so the counter shows how many answers came, not what they
    // said.
    rt::permissions().request("android.permission.WRITE_EXTERNAL_STORAGE", [&](const std::string&) { ++granted; });
    EXPECT_EQ(granted, 0);  // never inside the request itself
    engine->frame();
    EXPECT_EQ(granted, 1);
    engine->frame();
    // A further frame must not deliver the same answer again.
    EXPECT_EQ(granted, 1);
}

}  // namespace
