#pragma once
// The random-input soak ("monkey"): plays a game headless with seeded random taps, drags,
// dropdown choices, back keys and waits over every scene, jumps to a random scene now and
// then, and restarts the game over the same data folder with another advert network,
// permission answer and screen size (quitting cleanly, killed, or killed in the middle of
// saving). Disk faults come and go on the settings and the gallery. After every frame and
// every event it runs the game's checks (monkey::Game) and checks that no frame took longer
// than the budget; a watchdog reports a frame that never ends.
//
//   dressup --monkey 7 --events 50000            # 0 when everything held
//   dressup --replay /tmp/dressup-soak-7/failure/soak.play
//
// The runner knows only the runtime; what it needs to know of the game it plays (its scenes,
// its checks, its class-wide state, the platform it was wired with) comes through monkey::Game.
//
// - Every input goes through rt::ScriptRunner, and the run writes them as a play script with
//   its own directives in "#!" comment lines (sessions, quits, faults), so a log replays
//   exactly: through --replay with the checks, or (one session) through --script.
// - A failure prints the seed, the event number and the problems, writes the logs into
//   <work>/failure and makes run() return 1. The last line printed is always the summary.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/atomic_file.h"
#include "rt/engine.h"
#include "rt/script.h"

namespace monkey {

struct Summary;

// What the game's planned input may use: the run's random stream (so that a seed keeps its
// run) and the player's way of tapping.
class Hand {
public:
    virtual double uniform() = 0;  // in [0, 1)
    virtual int between(int lo, int hi) = 0;  // inclusive
    // A tap within the centre part `spread` of r, kept on the screen.
    virtual rt::ScriptCommand tapIn(const rt::Rect& r, double spread) = 0;
    // Played before anything random; dropped once the screen no longer has its target.
    virtual void plan(rt::ScriptCommand c) = 0;

protected:
    ~Hand() = default;
};

// The folders a run's sessions share.
struct GameRun {
    std::filesystem::path data, gallery;
    bool keepPhotos = false;  // leave the photos in the gallery
};

// The game under the soak. One is made for each run; every hook has a default that knows
// nothing of any game, so a plain Game plays the runtime's scenes with no checks of its own.
class Game {
public:
    virtual ~Game() = default;

    // Where scene jumps go unless Options::scenes says, in the order the player meets them
    // (the summary lists the scenes so).
    virtual std::vector<std::string> scenes() const { return {}; }
    // The years a session's "today" may fall in.
    virtual std::pair<int, int> todayYears() const { return {1, 9999}; }

    // Class-wide state as a new process has it (the registry's class fields are the runner's).
    virtual void resetProcess() {}
    // A session's engine is built, not yet started; quit ends the session as the process's
    // end would.
    virtual void sessionOpened(rt::Engine& engine, std::function<void()> quit) {}
    // A fault on the gallery's writes (empty: none).
    virtual void setGalleryFault(rt::FileFault fault) {}

    // --- the checks: the problems found, none when all held ---
    // A new world (a restart): what the checks remember of the last one goes.
    virtual void forgetWorld() {}
    // At the start of every frame.
    virtual std::vector<std::string> checkFrame(rt::World& world) { return {}; }
    // After every event, and after a start-up (settings null then).
    virtual std::vector<std::string> checkEvent(rt::World& world, const rt::Settings* settings) { return {}; }
    // After a session has closed: what it left on disk.
    virtual std::vector<std::string> checkStored() { return {}; }
    // The run's counts the checks keep (photos, advert requests).
    virtual void count(Summary& summary) const {}

    // --- the player ---
    // How often a tap picks this control against the others' 1.
    virtual double tapWeight(const rt::SceneObject& target) const { return 1.0; }
    // Input to plan before the next event (answering a question in order); asked before every
    // event of the player's.
    virtual void planInput(rt::Engine& engine, Hand& hand) {}
    // The screen asks for dropdown choices above all.
    virtual bool wantsChoices(rt::Engine& engine) const { return false; }
    // A scene that a jump from `scene` must go to instead of a random one; empty: any.
    virtual std::string jumpFrom(const std::string& scene) const { return ""; }
    // The first frame after a load from `from` to `to` must take no input.
    virtual bool quietAfterLoad(const std::string& from, const std::string& to) const { return false; }
};

// Makes the game's hooks for one run.
using GameMaker = std::function<std::unique_ptr<Game>(const GameRun& run)>;

struct Options {
    uint64_t seed = 1;
    long long events = 10000;
    rt::EngineOptions base;  // assets, scene folder, log file, today (headless is forced)
    rt::EngineWiring wiring;  // the backend and platform each session's engine is built on
    std::filesystem::path workDir;  // data, gallery and logs; empty: a new temporary folder
    bool keepWorkDir = false;  // keep the temporary folder after a run that held (a failure always does)
    std::filesystem::path replayFile;  // set: replay this log instead of making input
    double frameBudget = 5.0;  // wall seconds a frame (or a start-up) may take
    double hangSeconds = 120.0;  // wall seconds without progress: the game hangs
    long long meanSessionEvents = 2000;
    std::vector<std::string> scenes;  // scene jumps go here; empty: the game's scenes
    bool keepPhotos = false;  // leave the photos in the gallery
    GameMaker game;  // empty: a plain Game
};

struct Summary {
    long long events = 0, frames = 0, restarts = 0, photos = 0, adRequests = 0, adRequestsUnderage = 0;
    std::vector<std::pair<std::string, long long>> scenes;  // events spent per scene
    bool failed = false;
    bool interrupted = false;  // stopped by SIGINT or SIGTERM before the last event
    long long failedEvent = -1;
    std::vector<std::string> problems;
    double seconds = 0;
    std::string line() const;  // the one-line summary
};

// Runs the soak (or the replay); prints progress problems and the summary to stdout. The
// temporary folder goes when every check held, unless keepWorkDir.
Summary run(const Options& options);

}  // namespace monkey
