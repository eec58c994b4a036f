// dressup: the game binary. See the README for the command line.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "app/desktop_wiring.h"
#include "game/ads/age_data.h"
#include "game/config.h"
#include "game/register.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/monkey.h"
#include "rt/registry.h"
#include "rt/script.h"
#include "rt/services.h"
#include "rt/typed_values.h"

namespace {

const char* kUsage =
    "usage: dressup [options]\n"
    "  --headless            run without a window or sound device (draws into memory)\n"
    "  --size WxH            screen size (headless) or window size (default 1920x1080 / 1280x720)\n"
    "  --fullscreen          start the window in full screen (F11 toggles)\n"
    "  --scene NAME          start scene (default MainMenu)\n"
    "  --data-dir DIR        folder of the stored settings (default $XDG_DATA_HOME/dressup or ~/.local/share/dressup)\n"
    "  --gallery-dir DIR     folder that photos are saved into (default: the pictures folder, subfolder DressUp)\n"
    "  --assets DIR          built assets folder (default: share/dressup of the install, or next to the binary)\n"
    "  --scene-dir DIR       an extra folder of scenes and prefabs (test fixtures)\n"
    "  --log FILE            also write the log to FILE\n"
    "  --fixed-dt SECONDS    fixed frame step (headless default 1/24)\n"
    "  --frames N            stop after N frames\n"
    "  --script FILE         play the scripted-input file, exit 1 when an expectation fails\n"
    "  --today YYYY-MM-DD    the date the game takes as today\n"
    "  --ads MODE            advert network: fill, fail, offline or slow (default fill)\n"
    "  --ads-log FILE        write one line per advert request to FILE\n"
    "  --permission MODE     storage permission: grant, deny or ask (default grant)\n"
    "  --no-open             record opened links without starting the system's opener\n"
    "  --network up|down     take the device as online or offline (default: ask the system)\n"
    "  --check               load every scene, print every problem, exit 1 if any\n"
    "  --dump-tree           print the live tree when the run ends\n"
    "  --fps N               target frame rate until the game sets its own\n"
    "  --full-redraw         draw every frame in full, as if everything had moved\n"
    "  --uncapped            no frame-rate cap, every frame drawn in full\n"
    "  --whole-frames        paint each drawn frame whole, not only where it changed\n"
    "  --frame-prints FILE   write a fingerprint of every frame's pixels to FILE, a line a frame\n"
    "  --report-timing       log the start-up time and, at the end, the frames' cost\n"
    "  --seed N              seed the game's random numbers and the advert network's load times\n"
    "  --monkey SEED         random-input soak with checks after every frame (see the README)\n"
    "  --events N            soak length in input events (default 10000)\n"
    "  --replay FILE         replay a soak log with the soak's checks\n"
    "  --soak-dir DIR        the soak's data, gallery and failure logs (default a new temporary folder)\n"
    "  --keep-soak-dir       keep the temporary folder of a soak that held (a failed one is always kept)\n"
    "  --frame-budget SECONDS  the soak fails on a frame that takes longer (default 5)\n"
    "  --version             print the version\n"
    "  --help                this text\n";

[[noreturn]] void usageError(const std::string& what) {
    std::fprintf(stderr, "dressup: %s\n%s", rt::logging::printable(what).c_str(), kUsage);
    std::exit(2);
}

template <class T>
T whole(const std::string& flag, const std::string& v, T lo = 0, T hi = std::numeric_limits<T>::max()) {
    T n = 0;
    if (std::string problem = rt::readWhole(flag, v, lo, hi, n); !problem.empty()) usageError(problem);
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    // A log pipe whose reader has gone (a closed launcher log, `dressup | head`) makes writes
    // fail with EPIPE, which the log takes quietly, rather than ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    rt::EngineOptions o;
    o.activityClass = game::config::kActivityClass;
    o.moreGamesUrl = game::config::kStoreDeveloperPage;
    bool check = false;
    monkey::Options soak;
    bool soaking = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usageError(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--version") {
            std::printf("dressup %s\n", DRESSUP_APP_VERSION);
            return 0;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--size") {
            std::string v = value();
            if (!rt::parseSize(v, o.size)) usageError("--size takes WxH (for example 1920x1080), not \"" + v + "\"");
            o.sizeGiven = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--scene") {
            o.scene = value();
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--gallery-dir") {
            o.galleryDir = value();
        } else if (a == "--assets") {
            o.assetsDir = value();
        } else if (a == "--scene-dir") {
            o.sceneDir = value();
        } else if (a == "--log") {
            o.logFile = value();
        } else if (a == "--fixed-dt") {
            std::string v = value();
            char* end = nullptr;
            double d = std::strtod(v.c_str(), &end);
            if (!end || *end || !(d > 0 && d <= 1))
                usageError("--fixed-dt takes seconds between 0 and 1, not \"" + v + "\"");
            o.fixedDt = static_cast<float>(d);
        } else if (a == "--frames") {
            o.frames = whole<long long>(a, value());
        } else if (a == "--script") {
            o.script = value();
        } else if (a == "--today") {
            std::string v = value();
            if (!rt::parseDate(v, o.todayYear, o.todayMonth, o.todayDay))
                usageError("--today takes YYYY-MM-DD, not \"" + v + "\"");
            // The age question lists the years back from today's; before these it has none to list.
            if (o.todayYear < game::AgeData::kFirstTodayYear || o.todayYear > game::AgeData::kLastTodayYear)
                usageError("--today takes a date in the years " + std::to_string(game::AgeData::kFirstTodayYear) +
                           " to " + std::to_string(game::AgeData::kLastTodayYear) + ", not \"" + v + "\"");
        } else if (a == "--ads") {
            o.ads = value();
            if (o.ads != "fill" && o.ads != "fail" && o.ads != "offline" && o.ads != "slow")
                usageError("--ads takes fill, fail, offline or slow, not \"" + o.ads + "\"");
        } else if (a == "--ads-log") {
            o.adsLog = value();
        } else if (a == "--permission") {
            o.permission = value();
            if (o.permission != "grant" && o.permission != "deny" && o.permission != "ask")
                usageError("--permission takes grant, deny or ask, not \"" + o.permission + "\"");
        } else if (a == "--no-open") {
            o.openUrls = false;
        } else if (a == "--network") {
            std::string v = value();
            if (v != "up" && v != "down") usageError("--network takes up or down, not \"" + v + "\"");
            o.network = v == "up" ? 1 : 0;
        } else if (a == "--check") {
            check = true;
        } else if (a == "--dump-tree") {
            o.dumpTree = true;
        } else if (a == "--fps") {
            std::string v = value();
            if (rt::parseWhole(v, 1, 1000, o.frameRate) != rt::WholeNumber::Ok)
                usageError("--fps takes a whole number from 1 to 1000, not \"" + v + "\"");
        } else if (a == "--full-redraw") {
            o.fullRedraw = true;
        } else if (a == "--uncapped") {
            o.uncapped = true;
        } else if (a == "--whole-frames") {
            o.wholeFrames = true;
        } else if (a == "--frame-prints") {
            o.framePrints = value();
        } else if (a == "--report-timing") {
            o.reportTiming = true;
        } else if (a == "--seed") {
            o.seed = whole<uint64_t>(a, value());
        } else if (a == "--monkey") {
            soak.seed = whole<uint64_t>(a, value());
            soaking = true;
        } else if (a == "--events") {
            soak.events = whole<long long>(a, value());
        } else if (a == "--replay") {
            soak.replayFile = value();
            soaking = true;
        } else if (a == "--soak-dir") {
            soak.workDir = value();
        } else if (a == "--keep-soak-dir") {
            soak.keepWorkDir = true;
        } else if (a == "--frame-budget") {
            std::string v = value();
            char* end = nullptr;
            soak.frameBudget = std::strtod(v.c_str(), &end);
            if (!end || *end || !(soak.frameBudget > 0)) usageError("--frame-budget takes seconds, not \"" + v + "\"");
        } else {
            usageError("unknown option \"" + a + "\"");
        }
    }

    // Tried now, so that a log that cannot be written stops the run before it starts.
    if (std::string why; !o.logFile.empty() && !rt::logging::setFile(o.logFile, &why))
        usageError("--log cannot write to " + o.logFile.string() + ": " + why);

    game::registerAll(rt::Registry::instance());

    if (soaking) {
        soak.base = o;
        soak.wiring = app::desktopWiring();
        return monkey::run(soak).failed ? 1 : 0;
    }

    std::vector<rt::ScriptCommand> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) usageError("cannot read the script " + o.script.string());
        std::ostringstream text;
        text << in.rdbuf();
        try {
            script = rt::parseScript(text.str(), o.script.string());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "dressup: %s\n", rt::logging::printable(e.what()).c_str());
            return 2;
        }
    }

    if (check) {
        rt::Resources res(o.assetsDir.empty() ? rt::defaultAssetsRoot() : o.assetsDir);
        rt::SceneLoader loader(res.root(), res);
        if (!o.sceneDir.empty()) loader.addSceneDir(o.sceneDir);
        rt::services().resources = &res;  // the game's scene checks look sprites up here
        auto problems = loader.checkAll();
        for (auto& p : problems) std::printf("%s\n", rt::logging::printable(p).c_str());
        auto names = loader.sceneNames();
        std::printf("%zu scenes checked, %zu problems\n", names.size(), problems.size());
        return problems.empty() ? 0 : 1;
    }

    rt::Engine engine(o, app::desktopWiring());
    if (!script.empty()) {
        rt::ScriptRunner runner(engine, std::move(script), o.script.string());
        return runner.run();
    }
    int status = engine.run();
#if !defined(DRESSUP_FULL_TEARDOWN)
    engine.exitNow(status);
#endif
    return status;
}
