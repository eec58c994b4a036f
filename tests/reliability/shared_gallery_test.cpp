// Two game processes taking photos into one gallery at the same time: every click is a
// photo of its own, none lost and none replaced.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, which the PNG decoding below needs.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SharedGallery, TwoProcessesClickingTheCameraLoseNoPhoto) {
    const int clicks = 80;
    // The process id keeps test runs going on at once apart; clearing the folder first keeps files
    // of an earlier run with the same id out of the count.
    fs::path work = fs::temp_directory_path() / ("dressup-shared-gallery-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "gallery");
    {
        // The inner block closes the script, and so flushes it, before either game reads it.
        std::ofstream script(work / "photos.play");
        script << "scene FixturePhoto\nframes 2\n";
        for (int i = 0; i < clicks; ++i) script << "click Canvas/Camera\n";
        script << "quit\n";
    }
    // Data folder and log are each game's own (data1 and game1.log for 1); the gallery and the
    // script are shared.
    auto game = [&](int n) {
        std::string i = std::to_string(n);
        return std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + DRESSUP_GAME +
               " --headless --size 320x180 --no-open --network up --today 2026-12-23 --scene-dir " +
               DRESSUP_SOURCE_DIR + "/tests/play/scenes --data-dir " + (work / ("data" + i)).string() +
               " --gallery-dir " + (work / "gallery").string() + " --log " + (work / ("game" + i + ".log")).string() +
               " --script " + (work / "photos.play").string() + " >/dev/null 2>&1";
    };
    // Both start together, so their photos fall in the same seconds and race for the same names.
    std::string both = "sh -c '" + game(1) + " & a=$!; " + game(2) + " & b=$!; wait $a; ra=$?; wait $b; rb=$?; " +
                       "exit $((ra | rb))'";
    // Each game is waited for by its process id to get its own exit status. The two are ORed, so 0
    // and 1 give 1, and only two clean exits give 0.
    ASSERT_EQ(std::system(both.c_str()), 0) << both;

    size_t photos = 0;
    for (auto& e : fs::directory_iterator(work / "gallery")) {
        std::string name = e.path().filename().string();
        ASSERT_NE(name[0], '.') << name << " was left in the gallery";
        std::string bytes = readAll(e.path());
        EXPECT_NO_THROW(rt::png::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) << name;
        ++photos;
    }
    // Two games of 80 clicks make 160 files; a photo written over another would leave fewer.
    EXPECT_EQ(photos, 2u * clicks);
    for (const char* log : {"game1.log", "game2.log"}) {
        std::string text = readAll(work / log);
        EXPECT_EQ(text.find("Failed to insert image"), std::string::npos) << log << ":\n" << text;
    }
    // A failed ASSERT returns before this and leaves the folder; a failed EXPECT does not.
    fs::remove_all(work);
}

}  // namespace
