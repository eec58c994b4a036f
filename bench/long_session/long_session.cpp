// A long session's memory and open descriptors, for what a short test cannot see: how they
// stand after many photos or many window sizes in one process.
//
//   dressup_long_session photos [N]    N photos (default 1000) of the real dress-up, exported
//                                      through the bridge as the desktop build wires it
//   dressup_long_session resizes [N]   N window sizes (default 1000) of the real main menu and
//                                      its settings overlay in a window (needs a display: run
//                                      it under xvfb-run)
//
// Prints the resident memory, the open descriptors and (resizes) the open fonts at checkpoints.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fonts.h"
#include "game/photo/screen_shot.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "rt/script.h"
#include "rt/services.h"
#include "support/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

double residentMiB() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

size_t openDescriptors() {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

bool checkpoint(int i, int n) { return i == 0 || i == 10 || i == 100 || i % 250 == 0 || i == n; }

void report(const char* what, int i, bool fonts) {
    std::printf("%s %5d: resident %7.1f MiB, %3zu descriptors open", what, i, residentMiB(), openDescriptors());
    if (fonts) std::printf(", %2zu fonts open", rt::fonts::openCount());
    std::printf("\n");
    std::fflush(stdout);
}

fs::path makeWork() {
    std::string pattern = (fs::temp_directory_path() / "dressup-long-session-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    return pattern;
}

void play(rt::Engine& engine, const std::string& script) {
    rt::ScriptRunner runner(engine, std::vector<rt::ScriptCommand>{}, "long-session");
    for (auto& c : rt::parseScript(script, "long-session"))
        if (!runner.step(c)) throw std::runtime_error(runner.failure());
}

int photos(int n) {
    fs::path work = makeWork();
    rt::EngineOptions o = testsupport::headlessOptions(work, "DressUp1", {1920, 1080});
    auto engine = testsupport::makeHeadlessEngine(o);
    engine->startUp();
    // The painted dress-up, dressed at random, as a photo shows it.
    play(*engine, "wait 1.5\nclick Canvas/QuickTools/Random\nframes 2");
    rt::Texture2D shot(1920, 1080);
    shot.readBack({0, 0, 1920, 1080}, 0, 0);
    for (int i = 0; i <= n; ++i) {
        if (checkpoint(i, n)) report("photos", i, false);
        if (i == n) break;
        if (game::ScreenShot::SaveImageToGallery(shot, "test", "test").empty()) {
            std::fprintf(stderr, "photo %d was not saved\n", i);
            return 1;
        }
        if (i % 100 == 99) fs::remove_all(o.galleryDir);  // the disk, not the process, holds them
    }
    engine.reset();
    fs::remove_all(work);
    return 0;
}

int resizes(int n) {
    fs::path work = makeWork();
    rt::EngineOptions o = testsupport::headlessOptions(work, "MainMenu", {1280, 720});
    o.headless = false;
    fs::create_directories(o.dataDir);
    std::ofstream(o.dataDir / "settings.txt") << "Age = int:20\n";
    auto engine = testsupport::makeHeadlessEngine(o);
    engine->startUp();
    play(*engine, "frames 2\nclick Canvas/Menu/Settings\nframes 2");
    SDL_Window* window = SDL_GetWindowFromID(1);
    if (!window) {
        std::fprintf(stderr, "no window (run under xvfb-run): %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i <= n; ++i) {
        if (checkpoint(i, n)) report("resizes", i, true);
        if (i == n) break;
        // Every size another one: phones' shapes from 4:3 to 21:9, small to large.
        int w = 480 + (i * 37) % 1900, h = w * (9 + i % 4 * 3) / (16 + i % 5 * 4);
        SDL_SetWindowSize(window, w, h);
        engine->frame();
        engine->frame();
    }
    engine.reset();
    fs::remove_all(work);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    rt::logging::setQuiet(true);
    std::string what = argc > 1 ? argv[1] : "";
    int n = argc > 2 ? std::atoi(argv[2]) : 1000;
    try {
        if (what == "photos") return photos(n);
        if (what == "resizes") return resizes(n);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dressup_long_session: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: dressup_long_session photos|resizes [N]\n");
    return 2;
}
