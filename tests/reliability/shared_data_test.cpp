// Two game processes over one data folder at the same time (the game started twice on a
// desktop): each keeps the looks and the volume the other stored.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rt/settings.h"

namespace {

namespace fs = std::filesystem;

// Launches the game binary twice from one shell command, each run driven by its own generated play
// script, and checks what the pair left on disk. Settings and scripts are written first, because
// both runs read them at startup. The checks begin only once both runs have exited with status 0,
// so nothing is still writing while the settings, looks and pictures are read.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SharedData, TwoProcessesKeepEachOthersLooksAndVolumes) {
    // The process id keeps simultaneous test runs apart. A failed assertion below returns before
    // the final cleanup, so an old folder of the same name is removed here first.
    fs::path work = fs::temp_directory_path() / ("dressup-shared-data-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    // The temporary stream closes at the end of this statement, so the age is on disk before
    // either game starts.
    std::ofstream(work / "data" / "settings.txt") << "Age = int:20\n";
    // One a volume and the first six slots, the other the other volume and the last six,
    // each a frame apart, so their saves fall among each other's.
    auto script = [&](int n, const char* slider, const char* value) {
        fs::path file = work / ("game" + std::to_string(n) + ".play");
        std::ofstream s(file);
        s << "scene MainMenu\nframes 2\nclick Canvas/Menu/Settings\nslide Canvas/Settings/SettingsPanel/" << slider
          << " " << value << "\nscene DressUp1\nwait 1.5\nclick Canvas/QuickTools/Closet\n";
        // Run 1 covers slots 1 to 6, and run 2 starts at 1 + 1 * 6 = 7 and ends at 12, so the two
        // never store the same slot.
        for (int slot = 1 + (n - 1) * 6; slot <= n * 6; ++slot)
            s << "click Canvas/Closet/Look" << slot << "\nframes 1\n";
        s << "quit\n";
        return file;
    };
    auto game = [&](int n, const fs::path& play) {
        std::string i = std::to_string(n);
        return std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + DRESSUP_GAME +
               " --headless --size 480x270 --no-open --network up --ads offline --today 2026-12-23 --data-dir " +
               (work / "data").string() + " --gallery-dir " + (work / "gallery").string() + " --log " +
               (work / ("game" + i + ".log")).string() + " --script " + play.string() + " >/dev/null 2>&1";
    };
    fs::path one = script(1, "MusicSlider", "0.25"), two = script(2, "SoundSlider", "0.5");
    // Both games go to the background so that they overlap. Each is waited for by its own pid, and
    // the two statuses are ORed, so a failure of either one makes the result nonzero. The single
    // quotes leave $! and $? to the inner shell.
    std::string both = "sh -c '" + game(1, one) + " & a=$!; " + game(2, two) +
                       " & b=$!; wait $a; ra=$?; wait $b; rb=$?; exit $((ra | rb))'";
    ASSERT_EQ(std::system(both.c_str()), 0) << both << "\n"
                                            << readAll(work / "game1.log") << readAll(work / "game2.log");

    rt::Settings settings(work / "data" / "settings.txt");
    EXPECT_EQ(settings.getFloat("MusicVolume", -1), 0.25f);
    EXPECT_EQ(settings.getFloat("SoundVolume", -1), 0.5f);
    EXPECT_EQ(settings.getInt("Age"), 20);
    rt::Settings looks(work / "data" / "looks.txt");
    for (int slot = 1; slot <= 12; ++slot) {
        // Slot numbers are padded to two digits: slot 3 is "Look1.03" here and "look1-03.png"
        // below.
        char key[16];
        std::snprintf(key, sizeof key, "Look1.%02d", slot);
        EXPECT_TRUE(looks.hasKey(key)) << key << " is lost:\n" << readAll(work / "data" / "looks.txt");
        char picture[32];
        std::snprintf(picture, sizeof picture, "look1-%02d.png", slot);
        EXPECT_TRUE(fs::exists(work / "data" / "looks" / picture)) << picture;
    }
    // The iterator also returns dot files but does not descend into subfolders, so this covers the
    // top of the data folder only.
    for (auto& e : fs::directory_iterator(work / "data"))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path() << " was left";
    fs::remove_all(work);
}

}  // namespace
