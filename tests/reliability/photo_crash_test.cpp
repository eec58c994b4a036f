// A photo cut short at any step of its write, by the fault hook or by the process dying
// there: the gallery never shows a partial picture, the next start takes photos again and
// clears what the dead write left behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>

#include "game/config.h"
#include "game/photo/photo_fixture.h"
#include "rt/atomic_file.h"
#include "rt/desktop_java_bridge.h"
#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;

using phototest::PhotoTest;

std::string stepName(rt::FileStep s) {
    static const char* const names[] = {"CreateFolder", "Open", "Write", "Sync", "Rename", "SyncFolder"};
    return names[static_cast<int>(s)];
}

class PhotoCrash : public PhotoTest, public ::testing::WithParamInterface<rt::FileStep> {
protected:
    // Every visible file of the gallery is a whole PNG; returns how many there are.
    size_t wholePhotos() {
        size_t n = 0;
        for (auto& p : galleryEntries()) {
            std::string name = p.filename().string();
            if (name[0] == '.') continue;
            std::ifstream in(p, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NO_THROW(rt::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
                << name << " is not a whole picture";
            ++n;
        }
        return n;
    }
    size_t hiddenFiles() {
        size_t n = 0;
        for (auto& p : galleryEntries()) n += p.filename().string()[0] == '.';
        return n;
    }
    // What a later start of the game finds: a new bridge on the same gallery, and whatever
    // the dead write left there, from a photo named for an earlier time.
    void restartLater() {
        int n = 0;
        for (auto& p : galleryEntries()) {
            fs::path earlier = p;
            if (p.filename().string()[0] == '.') {
                earlier =
                    rt::atomicTempPath(p.parent_path() / ("photo-20260101-120000-00" + std::to_string(++n) + ".png"));
                fs::rename(p, earlier);
            }
            fs::last_write_time(earlier, fs::last_write_time(earlier) - std::chrono::minutes(10));
        }
        rt::DesktopJavaBridge::Config config;
        config.activityClass = game::config::kActivityClass;
        config.galleryDir = gallery;
        config.app = &g.app;
        java = std::make_unique<phototest::FaultyBridge>(config);
        rt::platformServices().java = java.get();
        game::ScreenShot::forgetActivity();
    }
};

TEST_P(PhotoCrash, StoppedAtAWriteStepLeavesNoPartialPictureAndTheNextStartCleansUp) {
    rt::FileStep at = GetParam();
    java->setGalleryFault([at](rt::FileStep s) { return s == at ? rt::kCrashHere : 0; });
    loadCamera();
    clickCamera();
    g.frames(6, kStep);
    // Only a write stopped after its rename shows a picture, and that one is whole.
    bool renamed = at == rt::FileStep::SyncFolder;
    EXPECT_EQ(wholePhotos(), renamed ? 1u : 0u);
    EXPECT_TRUE(imageOn("Canvas/Hair"));

    restartLater();
    clickCamera();
    g.frames(6, kStep);
    EXPECT_EQ(wholePhotos(), renamed ? 2u : 1u);
    EXPECT_EQ(hiddenFiles(), 0u) << "the dead write's temporary file is still in the gallery";
}

INSTANTIATE_TEST_SUITE_P(Steps, PhotoCrash,
                         ::testing::Values(rt::FileStep::CreateFolder, rt::FileStep::Open, rt::FileStep::Write,
                                           rt::FileStep::Sync, rt::FileStep::Rename, rt::FileStep::SyncFolder),
                         [](const auto& info) { return stepName(info.param); });

TEST_P(PhotoCrash, AProcessKilledAtAWriteStepLeavesNoPartialPicture) {
    rt::FileStep at = GetParam();
    loadCamera();
    // The "fast" style forks without re-running the test, so the child writes to this gallery.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            java->setGalleryFault([at](rt::FileStep s) {
                if (s == at) ::_exit(3);  // no destructors, no clean-up
                return 0;
            });
            clickCamera();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(wholePhotos(), at == rt::FileStep::SyncFolder ? 1u : 0u);

    restartLater();
    clickCamera();
    g.frames(6, kStep);
    EXPECT_GE(wholePhotos(), 1u);
    EXPECT_EQ(hiddenFiles(), 0u) << "the dead write's temporary file is still in the gallery";
}

}  // namespace
