// The camera button: permission, the capture's timeline, the photo in the gallery, and what
// happens when the export fails.
#include <cerrno>

#include "photo_fixture.h"
#include "rt/log.h"
#include "rt/platform_services.h"

namespace phototest {
namespace {

// Drives the ScreenShot component through a simulated camera click and checks what shows from
// outside: which images are on, what was read from the screen, the log, the sounds, the flash
// animator and the files in the gallery. Most tests load a scene, click, then step frames by
// kStep, because the hidden images return only half a second after the click. The export tests put
// a fault on the file write or on a Java call before the click and clear it afterwards, to see the
// next photo land. decodeOnly gives an empty buffer when there is no file, so callers assert on
// the data before reading pixels.
rt::PixelBuffer decodeOnly(const std::vector<fs::path>& files) {
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? rt::PixelBuffer{} : rt::png::decodeFile(files[0].string());
}

// Finds the pixel at y rows of stride() bytes plus x pixels of channels bytes: with three channels
// and a stride of 192, pixel (63, 35) starts at 35 * 192 + 63 * 3 = 6909. Only the first three
// bytes are compared, so an alpha channel plays no part. The caller must pass a filled buffer and
// a position inside it.
bool sameColour(const rt::PixelBuffer& pb, int x, int y, const uint8_t (&c)[3]) {
    const uint8_t* p = pb.data.data() + size_t(y) * pb.stride() + size_t(x) * size_t(pb.channels);
    return p[0] == c[0] && p[1] == c[1] && p[2] == c[2];
}

TEST_F(PhotoTest, OneClickRunsTheTimelineAndStoresTheFrameDrawnWithoutTheHiders) {
    // A quarter volume rather than full, so that the check on the shutter sound shows this setting
    // was really used.
    game::SoundManager::SoundVolume = 0.25f;
    loadCamera();
    // If the image were off from the start, the later checks that the click hides it would pass
    // without proving anything.
    ASSERT_TRUE(imageOn("Canvas/Hair"));

    clickCamera();
    long long clickFrame = g.world.frameNumber();
    // In the click's frame: images off, the frame drawn without them read back at its end.
    EXPECT_FALSE(imageOn("Canvas/Hair"));
    EXPECT_FALSE(imageOn("Canvas/Arrows"));
    EXPECT_TRUE(g.obj("Canvas/Hair").active());  // only the images go
    // Asserted, not just expected, because the next lines index the first read.
    ASSERT_EQ(screen.reads.size(), 1u);
    EXPECT_EQ(screen.reads[0].frame, clickFrame);
    // The read and the drawing fall in the same frame, so the pixels come from a picture drawn
    // after the images went off and not from the one before.
    EXPECT_EQ(screen.reads[0].drawnFrame, clickFrame);
    EXPECT_EQ(screen.reads[0].size.w, 64);
    EXPECT_EQ(screen.reads[0].size.h, 36);
    EXPECT_EQ(g.log.count("OK"), 1u);

    // The export, the shutter at the sound volume, the flash.
    rt::PixelBuffer photo = decodeOnly(galleryEntries());
    EXPECT_EQ(photo.width, 64);
    EXPECT_EQ(photo.height, 36);
    ASSERT_FALSE(photo.data.empty());
    // Two opposite corners of the 64 by 36 picture; 63 and 35 are the last valid column and row.
    EXPECT_TRUE(sameColour(photo, 0, 0, kWithoutHider));
    EXPECT_TRUE(sameColour(photo, 63, 35, kWithoutHider));
    ASSERT_EQ(g.audio.history().size(), 1u);
    EXPECT_EQ(g.audio.history()[0].clip, "Sounds/Shutter");
    EXPECT_FLOAT_EQ(g.audio.history()[0].volume, 0.25f);
    EXPECT_TRUE(g.obj("Canvas/Flash").active());
    EXPECT_EQ(g.obj("Canvas/Flash").require<rt::Animator>().currentState(), "Flash");

    // Half a second later, and not a frame before, the images come back.
    for (int i = 1; i <= 3; ++i) {
        // Three steps still fall short of the half second; the fourth, after this loop, reaches
        // it.
        g.frame(kStep);
        EXPECT_FALSE(imageOn("Canvas/Hair")) << "frame " << i << " after the click";
    }
    g.frame(kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_TRUE(imageOn("Canvas/Arrows"));
    // Runs well past the return of the images, so that a capture repeating itself would show up in
    // the counts below.
    g.frames(8, kStep);
    EXPECT_EQ(g.log.count("OK"), 1u);
    EXPECT_EQ(galleryEntries().size(), 1u);
    EXPECT_EQ(screen.reads.size(), 1u);
}

TEST_F(PhotoTest, WithoutPermissionTheClickAsksAndTakesNoPhotoAndTheNextClickAfterAllowingDoes) {
    setPermissionMode(rt::DesktopPermissions::Mode::Ask);
    loadCamera();

    clickCamera();
    EXPECT_EQ(permissions->requests(), std::vector<std::string>{"android.permission.WRITE_EXTERNAL_STORAGE"});
    // The permission comes before the hiding: a click without it leaves the images alone and never
    // reaches the "OK" line.
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_EQ(g.log.count("OK"), 0u);
    g.frame(kStep);  // the prompt comes up at the next frame's start
    ASSERT_TRUE(permissions->promptShown());
    ASSERT_TRUE(permissions->answerPrompt(true));
    g.frames(6, kStep);  // the answer arrives; it takes no photo by itself
    EXPECT_TRUE(galleryEntries().empty());
    EXPECT_EQ(g.log.count("OK"), 0u);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_EQ(shutterSounds(), 0u);

    clickCamera();
    EXPECT_FALSE(imageOn("Canvas/Hair"));
    EXPECT_EQ(g.log.count("OK"), 1u);
    EXPECT_EQ(galleryEntries().size(), 1u);
    EXPECT_EQ(permissions->requests().size(), 1u);  // granted now: not asked again
}

TEST_F(PhotoTest, ARefusedPermissionIsAskedForAgainAtEachClick) {
    setPermissionMode(rt::DesktopPermissions::Mode::Deny);
    loadCamera();
    clickCamera();
    g.frames(2, kStep);
    clickCamera();
    g.frames(2, kStep);
    // One request for each of the two clicks: an earlier refusal does not stop the component from
    // asking again.
    EXPECT_EQ(permissions->requests().size(), 2u);
    EXPECT_TRUE(galleryEntries().empty());
    EXPECT_EQ(g.log.count("OK"), 0u);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_EQ(shutterSounds(), 0u);
}

TEST_F(PhotoTest, AnEmptyHidersListTakesThePhotoWithNothingHidden) {
    // An explicit empty list, unlike the empty string in the next test, which leaves "hiders" out
    // and keeps the component's default slots.
    loadCamera("[]");
    clickCamera();
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    rt::PixelBuffer photo = decodeOnly(galleryEntries());
    ASSERT_FALSE(photo.data.empty());
    EXPECT_TRUE(sameColour(photo, 10, 10, kWithHider));
    EXPECT_EQ(shutterSounds(), 1u);
    g.frames(5, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
}

TEST_F(PhotoTest, UnsetHiderSlotsAreLoggedAndTheOthersStillHideAndReturn) {
    // No "hiders" in the scene: the five empty slots the component starts with.
    loadCamera("");
    clickCamera();
    EXPECT_EQ(galleryEntries().size(), 1u);
    // Slots 0 and 4 are the two ends of the five, so these lines show that the walk over the list
    // goes on after an unset slot.
    EXPECT_EQ(g.log.count("ScreenShot on \"Canvas/Camera\": hider 0 is not set or its object is gone."), 1u);
    EXPECT_EQ(g.log.count("ScreenShot on \"Canvas/Camera\": hider 4 is not set or its object is gone."), 1u);

    // A broken entry between two good ones: both good ones go and come back.
    g.addScene("Camera2", cameraScene(R"(["Canvas/Hair", "Canvas/Flash", "Canvas/Arrows"])"));
    g.load("Camera2");
    // This scene is loaded without loadCamera, so the test sets the shutter clip itself before
    // clicking.
    g.obj("Canvas/Camera").require<rt::AudioSource>().clip = shutterClip;
    g.frame(kStep);
    clickCamera();
    EXPECT_FALSE(imageOn("Canvas/Hair"));
    EXPECT_FALSE(imageOn("Canvas/Arrows"));
    EXPECT_EQ(g.log.count("ScreenShot on \"Canvas/Camera\": hider \"Canvas/Flash\" carries no Image."), 1u);
    g.frames(4, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_TRUE(imageOn("Canvas/Arrows"));
}

TEST_F(PhotoTest, TwoQuickClicksStoreTwoPhotosAndEachCaptureBringsTheImagesBackOnItsOwnTime) {
    loadCamera();
    clickCamera();
    auto& flash = g.obj("Canvas/Flash").require<rt::Animator>();
    g.frame(kStep);
    // The animation must have moved on from 0 first, or the check for a restart after the second
    // click would prove nothing.
    EXPECT_GT(flash.currentStateTime(), 0.0f);
    clickCamera();  // two frames after the first
    EXPECT_EQ(flash.currentState(), "Flash");
    EXPECT_FLOAT_EQ(flash.currentStateTime(), 0.0f);  // restarted
    EXPECT_EQ(galleryEntries().size(), 2u);
    EXPECT_EQ(g.log.count("OK"), 2u);
    EXPECT_EQ(shutterSounds(), 2u);
    EXPECT_EQ(screen.reads.size(), 2u);

    // The frame between the clicks, the one the second click runs, and these two make four steps
    // since the first click.
    g.frame(kStep);
    g.frame(kStep);  // the first capture's half second is up
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    // Now the second capture's time is up too. It found the images already off at its click; if it
    // put back the state it found, they would go dark here and stay so.
    g.frames(2, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    // The second photo was taken with the images already off.
    for (auto& f : galleryEntries()) {
        rt::PixelBuffer pb = rt::png::decodeFile(f.string());
        EXPECT_TRUE(sameColour(pb, 5, 5, kWithoutHider)) << f;
    }
}

TEST_F(PhotoTest, TheNextPhotoFollowsANewScreenSize) {
    loadCamera();
    clickCamera();
    g.frames(5, kStep);
    screen.screenSize = {48, 80};  // turned to portrait
    clickCamera();
    auto files = galleryEntries();
    ASSERT_EQ(files.size(), 2u);
    std::vector<std::pair<int, int>> sizes;
    for (auto& f : files) {
        rt::PixelBuffer pb = rt::png::decodeFile(f.string());
        sizes.push_back({pb.width, pb.height});
    }
    // Sorting makes the check independent of the order in which the gallery lists its files; (48,
    // 80) comes before (64, 36) because 48 is less than 64.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{48, 80}, {64, 36}}));
}

TEST_F(PhotoTest, TestFSGivesTheFeedbackAloneWithoutAPhoto) {
    loadCamera();
    const rt::ClassInfo* info = rt::Registry::instance().find("ScreenShot");
    ASSERT_TRUE(info && info->op("TestFS"));
    // Calls the operation by its registered name with an empty argument list, without a click, so
    // neither the permission nor the capture is involved.
    info->op("TestFS")->call(*g.obj("Canvas/Camera").componentNamed("ScreenShot"), {});
    EXPECT_EQ(shutterSounds(), 1u);
    EXPECT_TRUE(g.obj("Canvas/Flash").active());
    EXPECT_TRUE(galleryEntries().empty());
    EXPECT_EQ(g.log.count("OK"), 0u);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
}

TEST_F(PhotoTest, ABrokenFeedbackIsLoggedAndTheImagesStillComeBack) {
    // No CameraFlash: the photo is saved, the flash step fails.
    std::string scene = cameraScene(R"(["Canvas/Hair"])");
    // The leading comma is cut along with the entry, which keeps the scene valid JSON. If
    // cameraScene no longer held this exact text, find would return npos and replace would throw,
    // so the test could not pass on an unchanged scene.
    scene.replace(scene.find(R"(, "CameraFlash": "Canvas/Flash")"),
                  std::string(R"(, "CameraFlash": "Canvas/Flash")").size(), "");
    g.addScene("NoFlash", scene);
    g.load("NoFlash");
    g.obj("Canvas/Camera").require<rt::AudioSource>().clip = shutterClip;
    g.frame(kStep);
    clickCamera();
    EXPECT_EQ(galleryEntries().size(), 1u);
    // The shutter is heard although the flash step fails, so the sound has to come before the
    // flash.
    EXPECT_EQ(shutterSounds(), 1u);
    bool logged = false;
    for (auto& l : g.log.lines()) logged = logged || l.find("reference is not set") != std::string::npos;
    EXPECT_TRUE(logged);
    g.frames(4, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
}

TEST_F(PhotoTest, DeactivatingTheCameraWhileTheImagesAreHiddenBringsThemBack) {
    loadCamera();
    clickCamera();
    ASSERT_FALSE(imageOn("Canvas/Hair"));
    g.obj("Canvas/Camera").setActive(false);  // its capture routine stops
    // No frame has run since setActive, so the images return within that call and not through the
    // stopped routine.
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_TRUE(imageOn("Canvas/Arrows"));
    g.frames(6, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
}

// --- a failing export ------------------------------------------------------------------------

struct ExportFailure {
    const char* name;
    // Returns an errno value to fail a step, or 0 to let it through; left empty in the cases that
    // raise on the bridge.
    rt::FileFault fault;  // on the gallery's file write
    // Returns the text of the Java exception to raise, or an empty string to let the call go on.
    std::function<std::string(const rt::JavaCall&)> raise;  // on a bridge call
    const char* logged;  // the game's line
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it the
// struct would appear as raw bytes.
void PrintTo(const ExportFailure& f, std::ostream* os) { *os << f.name; }

class FailingExportTest : public PhotoTest, public ::testing::WithParamInterface<ExportFailure> {};

TEST_P(FailingExportTest, TheImagesComeBackTheFailureIsLoggedAndNothingIsLeftInTheFolder) {
    const ExportFailure& f = GetParam();
    if (f.fault) java->setGalleryFault(f.fault);
    java->fault = f.raise;
    loadCamera();
    clickCamera();
    // "OK" appears although the export fails, so it stands for the capture and says nothing about
    // a stored photo.
    EXPECT_EQ(g.log.count("OK"), 1u);
    EXPECT_EQ(g.log.count(f.logged), 1u) << "the log has:\n"
                                         << [&] {
                                                // The lambda is called on the spot to join the log
                                                // into one text, and it runs only when the check
                                                // fails.
                                                std::string s;
                                                for (auto& l : g.log.lines()) s += l + "\n";
                                                return s;
                                            }();
    EXPECT_TRUE(galleryEntries().empty());  // no photo and no temporary file
    EXPECT_EQ(shutterSounds(), 0u);  // no photo, no shutter
    EXPECT_FALSE(g.obj("Canvas/Flash").active());
    // A failure does not cut the hiding short; the images wait for their usual time.
    EXPECT_FALSE(imageOn("Canvas/Hair"));
    g.frames(4, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    EXPECT_TRUE(imageOn("Canvas/Arrows"));
    // Only the kept activity and its player class are still held.
    EXPECT_EQ(java->liveHandles(), 2u);

    // The next photo, once the fault is gone, lands.
    java->setGalleryFault({});
    java->fault = {};
    // The same component is clicked again without reloading the scene, so anything the failed
    // export left behind would show here.
    clickCamera();
    EXPECT_EQ(galleryEntries().size(), 1u);
    EXPECT_EQ(shutterSounds(), 1u);
}

// The first three cases fail one file step each and share a message, since the media store then
// reports no image; the last two raise on a bridge call, and the exception's text ends the
// message. The name of each case becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Photo, FailingExportTest,
    ::testing::Values(
        ExportFailure{"DiskFull",
                      [](rt::FileStep s) { return s == rt::FileStep::Write ? ENOSPC : 0; },
                      {},
                      "The photo could not be saved to the gallery: the media store stored no image."},
        ExportFailure{"ReadOnlyFolder",
                      [](rt::FileStep s) { return s == rt::FileStep::Open ? EROFS : 0; },
                      {},
                      "The photo could not be saved to the gallery: the media store stored no image."},
        ExportFailure{"RenameFails",
                      [](rt::FileStep s) { return s == rt::FileStep::Rename ? EACCES : 0; },
                      {},
                      "The photo could not be saved to the gallery: the media store stored no image."},
        ExportFailure{"InsertImageThrows",
                      {},
                      [](const rt::JavaCall& c) {
                          return c.member == "insertImage" ? "java.lang.SecurityException: Permission Denial" : "";
                      },
                      "The photo could not be saved to the gallery: java.lang.SecurityException: Permission Denial"},
        ExportFailure{"DecodeThrows",
                      {},
                      [](const rt::JavaCall& c) {
                          return c.member == "decodeByteArray" ? "java.lang.OutOfMemoryError: Failed to allocate" : "";
                      },
                      "The photo could not be saved to the gallery: java.lang.OutOfMemoryError: Failed to allocate"}),
    [](const ::testing::TestParamInfo<ExportFailure>& p) { return std::string(p.param.name); });

TEST_F(PhotoTest, WithoutAJavaBridgeThePhotoFailsAloudAndTheImagesStillComeBack) {
    loadCamera();
    rt::platformServices().java = nullptr;
    clickCamera();
    bool logged = false;
    // rfind with position 0 can match only at the start of the line, so this tests for a prefix
    // and leaves the reason after it open.
    for (auto& l : g.log.lines()) logged = logged || l.rfind("The photo could not be saved to the gallery: ", 0) == 0;
    EXPECT_TRUE(logged);
    g.frames(4, kStep);
    EXPECT_TRUE(imageOn("Canvas/Hair"));
    // Puts the fixture's bridge back, because the services are shared and outlive this test body.
    rt::platformServices().java = java.get();
}

}  // namespace
}  // namespace phototest
