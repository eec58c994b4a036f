#pragma once
// The random-input soak ("monkey"): plays the real game headless with seeded random taps,
// drags, dropdown choices, back keys and waits over every scene, jumps to a random scene
// now and then, and restarts the game over the same data folder with another advert
// network, permission answer and screen size (quitting cleanly, killed, or killed in the
// middle of saving). Disk faults come and go on the settings and the gallery. After every
// frame and every event it checks monkey::Invariants and that no frame took longer than
// the budget; a watchdog reports a frame that never ends.
//
//   dressup --monkey 7 --events 50000            # 0 when everything held
//   dressup --replay /tmp/dressup-soak-7/failure/soak.play
//
// - Every input goes through rt::ScriptRunner, and the run writes them as a play script with
//   its own directives in "#!" comment lines (sessions, quits, faults), so a log replays
//   exactly: through --replay with the checks, or (one session) through --script.
// - A failure prints the seed, the event number and the problems, writes the logs into
//   <work>/failure and makes run() return 1. The last line printed is always the summary.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/engine.h"

namespace monkey {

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

// The game's scenes, in the order the player meets them.
const std::vector<std::string>& gameScenes();

}  // namespace monkey
