// dressup: the game binary. See the README for the command line.
#include <csignal>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop_wiring.h"
#include "game/ads/age_data.h"
#include "game/config.h"
#include "game/register.h"
#include "game_tooling/soak_game.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/monkey.h"
#include "rt/registry.h"
#include "rt/script.h"
#include "rt/typed_values.h"
#include "rt/ui_services.h"

namespace {

// Declared ahead because the value parsers below call it, while its body needs usage(), which is
// built from the flag table. Being noreturn, it lets them carry on as if the value were good.
[[noreturn]] void usageError(const std::string& what);

// The type named by the caller sets the upper limit, and lo defaults to 0, so a negative count is
// refused. n is returned only when the parser reported no problem.
template <class T>
T whole(const std::string& flag, const std::string& v, T lo = 0, T hi = std::numeric_limits<T>::max()) {
    T n = 0;
    if (std::string problem = rt::parseWholeFor(flag, v, lo, hi, n); !problem.empty()) usageError(problem);
    return n;
}

double seconds(const std::string& flag, const std::string& v, double hi, const std::string& range) {
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // *end is non-zero when text is left over, so "1s" is refused. An empty value parses as 0 and
    // fails d > 0. The range test is negated as a whole so that NaN, for which both comparisons
    // are false, is refused too. hi itself is allowed.
    if (!end || *end || !(d > 0 && d <= hi)) usageError(flag + " takes seconds" + range + ", not \"" + v + "\"");
    return d;
}

// What the command line asks for.
struct Run {
    // The flags write straight into these options, and a soak takes a copy of them as its base.
    rt::EngineOptions o;
    // Read only when soaking is set. --monkey and --replay set it; --events, --soak-dir and the
    // other soak flags fill in values without starting a soak.
    monkey::Options soak;
    bool soaking = false, check = false, help = false, version = false;
};

// The command line, once: the parser, --help and the README's Command line section (a test
// holds it to --help) all come from this table.
struct Flag {
    // Compared with the whole argument, so the value must be an argument of its own: "--size
    // 800x600" matches, "--size=800x600" does not.
    const char* name;
    const char* value;  // what it takes; nullptr: a switch
    const char* help;
    // Gets an empty string for a switch. It may end the program through usageError when the value
    // is bad.
    std::function<void(Run&, const std::string&)> apply;
};

using V = const std::string&;
// Built on the first call and kept, so every call gives the same vector. The option search in main
// relies on that when it takes begin and end from separate calls.
const std::vector<Flag>& flags() {
    static const std::vector<Flag> table = {
        {"--headless", nullptr, "run without a window or sound device (draws into memory)",
         [](Run& r, V) { r.o.headless = true; }},
        {"--size", "WxH", "screen size (headless) or window size (default 1920x1080 / 1280x720)",
         [](Run& r, V v) {
             if (!rt::parseSize(v, r.o.size)) usageError("--size takes WxH (for example 1920x1080), not \"" + v + "\"");
             // Tells the window backend that the size was chosen; without it the window opens at
             // 1280x720 whatever o.size holds.
             r.o.sizeGiven = true;
         }},
        {"--fullscreen", nullptr, "start the window in full screen (F11 toggles)",
         [](Run& r, V) { r.o.fullscreen = true; }},
        {"--scene", "NAME", "start scene (default MainMenu)", [](Run& r, V v) { r.o.scene = v; }},
        {"--data-dir", "DIR",
         "folder of the stored settings (default $XDG_DATA_HOME/dressup or ~/.local/share/dressup)",
         [](Run& r, V v) { r.o.dataDir = v; }},
        {"--gallery-dir", "DIR", "folder that photos are saved into (default: the pictures folder, subfolder DressUp)",
         [](Run& r, V v) { r.o.galleryDir = v; }},
        {"--assets", "DIR", "built assets folder (default: share/dressup of the install, or next to the binary)",
         [](Run& r, V v) { r.o.assetsDir = v; }},
        {"--scene-dir", "DIR", "an extra folder of scenes and prefabs (test fixtures)",
         [](Run& r, V v) { r.o.sceneDir = v; }},
        {"--log", "FILE", "also write the log to FILE", [](Run& r, V v) { r.o.logFile = v; }},
        {"--fixed-dt", "SECONDS", "fixed frame step (headless default 1/24)",
         [](Run& r, V v) { r.o.fixedDt = static_cast<float>(seconds("--fixed-dt", v, 1, " between 0 and 1")); }},
        {"--frames", "N", "stop after N frames", [](Run& r, V v) { r.o.frames = whole<long long>("--frames", v); }},
        {"--script", "FILE", "play the scripted-input file, exit 1 when an expectation fails",
         [](Run& r, V v) { r.o.script = v; }},
        {"--today", "YYYY-MM-DD", "the date the game takes as today",
         [](Run& r, V v) {
             rt::Date d;
             if (!rt::parseDate(v, d.year, d.month, d.day)) usageError("--today takes YYYY-MM-DD, not \"" + v + "\"");
             // The age question lists the years back from today's; before these it has none to list.
             if (d.year < game::AgeData::kFirstTodayYear || d.year > game::AgeData::kLastTodayYear)
                 usageError("--today takes a date in the years " + std::to_string(game::AgeData::kFirstTodayYear) +
                            " to " + std::to_string(game::AgeData::kLastTodayYear) + ", not \"" + v + "\"");
             // The date reaches the options only after both its form and its year have been
             // accepted.
             r.o.today = d;
         }},
        {"--ads", "MODE", "advert network: fill, fail, offline or slow (default fill)",
         [](Run& r, V v) {
             auto mode = rt::parseAdsMode(v);
             if (!mode) usageError("--ads takes fill, fail, offline or slow, not \"" + v + "\"");
             r.o.ads = *mode;
         }},
        {"--ads-log", "FILE", "write one line per advert request to FILE", [](Run& r, V v) { r.o.adsLog = v; }},
        {"--permission", "MODE", "storage permission: grant, deny or ask (default grant)",
         [](Run& r, V v) {
             auto mode = rt::parsePermissionMode(v);
             if (!mode) usageError("--permission takes grant, deny or ask, not \"" + v + "\"");
             r.o.permission = *mode;
         }},
        {"--no-open", nullptr, "record opened links without starting the system's opener",
         [](Run& r, V) { r.o.openUrls = false; }},
        {"--network", "up|down", "take the device as online or offline (default: ask the system)",
         [](Run& r, V v) {
             if (v != "up" && v != "down") usageError("--network takes up or down, not \"" + v + "\"");
             // Any other word has already ended the program, so one comparison is enough: "down"
             // gives false.
             r.o.online = v == "up";
         }},
        {"--check", nullptr, "load every scene, print every problem, exit 1 if any", [](Run& r, V) { r.check = true; }},
        {"--dump-tree", nullptr, "print the live tree when the run ends", [](Run& r, V) { r.o.dumpTree = true; }},
        {"--fps", "N", "target frame rate until the game sets its own",
         [](Run& r, V v) {
             if (rt::parseWhole(v, 1, 1000, r.o.frameRate) != rt::WholeNumber::Ok)
                 usageError("--fps takes a whole number from 1 to 1000, not \"" + v + "\"");
         }},
        {"--full-redraw", nullptr, "draw every frame in full, as if everything had moved",
         [](Run& r, V) { r.o.fullRedraw = true; }},
        {"--uncapped", nullptr, "no frame-rate cap, every frame drawn in full", [](Run& r, V) { r.o.uncapped = true; }},
        {"--whole-frames", nullptr, "paint each drawn frame whole, not only where it changed",
         [](Run& r, V) { r.o.wholeFrames = true; }},
        {"--frame-prints", "FILE", "write a fingerprint of every frame's pixels to FILE, a line a frame",
         [](Run& r, V v) { r.o.framePrints = v; }},
        {"--report-timing", nullptr, "log the start-up time and, at the end, the frames' cost",
         [](Run& r, V) { r.o.reportTiming = true; }},
        {"--seed", "N", "seed the game's random numbers and the advert network's load times",
         [](Run& r, V v) { r.o.seed = whole<uint64_t>("--seed", v); }},
        {"--monkey", "SEED", "random-input soak with checks after every frame (see the README)",
         [](Run& r, V v) {
             r.soak.seed = whole<uint64_t>("--monkey", v);
             r.soaking = true;
         }},
        {"--events", "N", "soak length in input events (default 10000)",
         [](Run& r, V v) { r.soak.events = whole<long long>("--events", v); }},
        {"--replay", "FILE", "replay a soak log with the soak's checks",
         [](Run& r, V v) {
             r.soak.replayFile = v;
             r.soaking = true;
         }},
        {"--soak-dir", "DIR", "the soak's data, gallery and failure logs (default a new temporary folder)",
         [](Run& r, V v) { r.soak.workDir = v; }},
        {"--keep-soak-dir", nullptr, "keep the temporary folder of a soak that held (a failed one is always kept)",
         [](Run& r, V) { r.soak.keepWorkDir = true; }},
        {"--frame-budget", "SECONDS", "the soak fails on a frame that takes longer (default 5)",
         [](Run& r, V v) { r.soak.frameBudget = seconds("--frame-budget", v, HUGE_VAL, ""); }},
        {"--version", nullptr, "print the version", [](Run& r, V) { r.version = true; }},
        {"--help", nullptr, "this text", [](Run& r, V) { r.help = true; }},
    };
    return table;
}

// Made once from the flag table, so a new entry there shows up in --help and in error output with
// no further change.
const std::string& usage() {
    static const std::string text = [] {
        std::string u = "usage: dressup [options]\n";
        for (const Flag& f : flags()) {
            std::string left = std::string(f.name) + (f.value ? std::string(" ") + f.value : "");
            // Pads the name and value to 22 columns: "--size WxH" is 10 characters and gets 12
            // spaces. From 20 characters on the gap is a fixed 2, so the 22 of "--frame-budget
            // SECONDS" push its help text two columns to the right instead of making the count
            // negative.
            u += "  " + left + std::string(left.size() < 20 ? 22 - left.size() : 2, ' ') + f.help + "\n";
        }
        return u;
    }();
    return text;
}

// Exits with 2, which keeps a bad command line apart from the 1 of a failed check or soak. The
// message can quote raw argument text, so it goes through printable first. std::exit does not
// destroy main's local objects.
void usageError(const std::string& what) {
    std::fprintf(stderr, "dressup: %s\n%s", rt::logging::printable(what).c_str(), usage().c_str());
    std::exit(2);
}

}  // namespace

// Reads the options, opens the log, registers the game's types, then takes one way to run. A soak
// is tested first and so wins over --check and --script. The script is parsed before --check is
// looked at, so an unreadable one exits with 2 even when only a check was wanted.
int main(int argc, char** argv) {
    // A log pipe whose reader has gone (a closed launcher log, `dressup | head`) makes writes
    // fail with EPIPE, which the log takes quietly, rather than ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    Run run;
    rt::EngineOptions& o = run.o;
    // No flag changes these three, and they are set before the soak copies the options, so every
    // way of running sees the same values.
    o.activityClass = game::config::kActivityClass;
    o.dataName = game::config::kDataName;
    o.moreGamesUrl = game::config::kStoreDeveloperPage;
    for (int i = 1; i < argc; ++i) {
        // -h is the one short form. Turning it into --help here keeps it out of the table and so
        // out of the usage text.
        std::string a = std::strcmp(argv[i], "-h") == 0 ? "--help" : argv[i];
        auto f = std::find_if(flags().begin(), flags().end(), [&](const Flag& x) { return a == x.name; });
        if (f == flags().end()) usageError("unknown option \"" + a + "\"");
        if (f->value && i + 1 >= argc) usageError(a + " needs a value");
        // The next argument is taken as the value whatever it looks like: "--log --help" logs to a
        // file named "--help". The flags run in order, so with "--fps 30 --fps 60" the later 60
        // stands.
        f->apply(run, f->value ? argv[++i] : "");
        // Answered at once, as before any later option is read.
        if (run.help) {
            std::fputs(usage().c_str(), stdout);
            return 0;
        }
        if (run.version) {
            std::printf("dressup %s\n", DRESSUP_APP_VERSION);
            return 0;
        }
    }
    monkey::Options& soak = run.soak;

    // Tried now, so that a log that cannot be written stops the run before it starts.
    if (std::string why; !o.logFile.empty() && !rt::logging::setFile(o.logFile, &why))
        usageError("--log cannot write to " + o.logFile.string() + ": " + why);

    // Done once, ahead of the branches below, so the soak, the check and the ordinary run share
    // the same registered types.
    game::registerAll(rt::Registry::instance());

    if (run.soaking) {
        // Copied after the whole command line has been read, so options given after --monkey count
        // as well.
        soak.base = o;
        soak.wiring = app::desktopWiring();
        soak.game = monkey::dressUpGame;
        return monkey::run(soak).failed ? 1 : 0;
    }

    // Read and parsed before the engine exists, so a bad script ends the run before a window
    // opens. An empty vector later means that there is nothing to play.
    std::vector<rt::ScriptCommand> script;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) usageError("cannot read the script " + o.script.string());
        std::ostringstream text;
        text << in.rdbuf();
        try {
            script = rt::parseScript(text.str(), o.script.string());
        } catch (const std::exception& e) {
            // Prints the parser's message without the usage text that usageError would add, but
            // with the same exit status of 2.
            std::fprintf(stderr, "dressup: %s\n", rt::logging::printable(e.what()).c_str());
            return 2;
        }
    }

    if (run.check) {
        // The check makes no engine, so it opens no window and sets up by hand what the loading
        // needs. Resources and scenes share one root: the --assets folder, or the default when
        // none was given.
        rt::Resources res(o.assetsDir.empty() ? rt::defaultAssetsRoot() : o.assetsDir);
        rt::SceneLoader loader(res.root());
        if (!o.sceneDir.empty()) loader.addSceneDir(o.sceneDir);
        rt::uiServices().resources = &res;  // scene fields and the game's checks look sprites up here
        // Comes after the extra scene folder was added and the resources were published, since the
        // check depends on both.
        auto problems = loader.checkAll();
        for (auto& p : problems) std::printf("%s\n", rt::logging::printable(p).c_str());
        auto names = loader.sceneNames();
        std::printf("%zu scenes checked, %zu problems\n", names.size(), problems.size());
        return problems.empty() ? 0 : 1;
    }

    rt::Engine engine(o, app::desktopWiring());
    // Tests the commands, not the option: a script file that parses to no commands falls through
    // to the ordinary run.
    if (!script.empty()) {
        rt::ScriptRunner runner(engine, std::move(script), o.script.string());
        return runner.run();
    }
    int status = engine.run();
#if !defined(DRESSUP_FULL_TEARDOWN)
    // Only the ordinary run gets here; a scripted one has returned above. Defining
    // DRESSUP_FULL_TEARDOWN leaves this call out, so main returns normally and the engine's
    // destructor runs.
    engine.exitNow(status);
#endif
    return status;
}
