// The soak's run: plays the log lines the player and the faults choose (or a log's, in a
// replay) through one path, and checks the game after every frame and every event.
//   soak_input    the player: the next input event
//   soak_faults   session setups, quits and disk faults, chosen and applied
//   soak_session  a session's engine over the shared data folder
//   soak_replay   reading a log back
//   soak_report   progress, the run's log, the failure logs, the summary line
#include "rt/monkey.h"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "rt/log.h"
#include "rt/world.h"
#include "script_commands.h"
#include "soak_dice.h"
#include "soak_faults.h"
#include "soak_input.h"
#include "soak_replay.h"
#include "soak_report.h"
#include "soak_session.h"

namespace monkey {

namespace {

namespace fs = std::filesystem;

// Set by SIGINT or SIGTERM: the run stops after the current event and still reports.
std::atomic<bool> stopRequested{false};
// A signal handler may do little more than store to a lock-free atomic, so the loops in soak and
// replay poll this flag between steps and the run winds down from there.
void requestStop(int) { stopRequested = true; }

// Seconds as a double on the steady clock, so setting the system's date during a long soak neither
// trips the frame budget nor hides a hang. Differences between two calls mean something, single
// values do not.
double wallNow() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Must give the same path each time it is called in one process: the Driver builds its folders
// from it and run() calls it again to remove them. Seed 7 in process 4242 gives
// dressup-soak-7-4242 under the temporary folder.
fs::path workFolder(const Options& o) {
    if (!o.workDir.empty()) return o.workDir;
    return fs::temp_directory_path() / ("dressup-soak-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()));
}

// A maker that returns null counts as no maker, so the Driver can use its game without a null
// check.
std::unique_ptr<Game> makeGame(const Options& o, const GameRun& run) {
    std::unique_ptr<Game> g = o.game ? o.game(run) : nullptr;
    return g ? std::move(g) : std::make_unique<Game>();
}

// Where scene jumps go: the options', else the game's, else the start scene alone.
std::vector<std::string> jumpScenes(const Options& o, const Game& game) {
    if (!o.scenes.empty()) return o.scenes;
    std::vector<std::string> s = game.scenes();
    if (s.empty()) s.push_back(o.base.scene);
    return s;
}

// One run from start to end. Both ways of running end in execute(): soak() chooses a line and
// emit() logs it and reads it back, while replay() takes its lines from a log. The first failure
// is kept by fail() and stops either loop. Frames report back through onFrameStart(), and a second
// thread watches that they keep ending.
class Driver {
public:
    // Members are built in the order they are declared, not the order here. The paths must exist
    // before prepareFolders uses them, and the game before the session and the player, which take
    // it by reference.
    explicit Driver(const Options& o)
        : opt_(o),
          dice_(o.seed),
          work_(workFolder(o)),
          data_(work_ / "data"),
          gallery_(work_ / "gallery"),
          game_(prepareFolders(o)),
          order_(game_->scenes()),
          session_(data_, gallery_, work_ / "session-data", *game_),
          player_(dice_, jumpScenes(o, *game_), sceneEvents_, *game_) {}
    // The watchdog is joined first because it reads this object's members, and a std::thread
    // destroyed while joinable would end the process. The session closes while the game it refers
    // to is still alive.
    ~Driver() {
        stopWatchdog_ = true;
        if (watchdog_.joinable()) watchdog_.join();
        session_.close();
    }

    Summary run() {
        t0_ = wallNow();
        rt::logging::setQuiet(true);
        // Installed before the first engine, so its window library keeps them and an
        // interrupted run still writes its log and summary.
        stopRequested = false;
        // The handlers in place before are kept and put back at the end, so a caller gets its own
        // Ctrl-C behaviour again.
        auto oldInt = std::signal(SIGINT, requestStop);
        auto oldTerm = std::signal(SIGTERM, requestStop);
        watchdog_ = std::thread([this] { watch(); });
        if (!opt_.replayFile.empty()) replay();
        else soak();
        summary_.events = events_;
        summary_.frames = frames_;
        game_->count(summary_);
        for (auto& [name, n] : sceneEvents_) summary_.scenes.emplace_back(name, n);
        // Scenes come in the game's order. One the game did not list gets rank order_.size(),
        // after all the listed ones, and such scenes are sorted among themselves by name.
        std::sort(summary_.scenes.begin(), summary_.scenes.end(), [this](auto& a, auto& b) {
            auto rank = [this](const std::string& s) {
                return std::find(order_.begin(), order_.end(), s) - order_.begin();
            };
            return rank(a.first) != rank(b.first) ? rank(a.first) < rank(b.first) : a.first < b.first;
        });
        // Written whether or not the run held, so that a passing run can be replayed too.
        log_.write(work_ / "soak.play", runName());
        if (failed_) {
            summary_.failed = true;
            summary_.failedEvent = failedEvent_;
            summary_.problems = problems_;
            writeFailure(work_, failureReport(false), log_, opt_.base);
        }
        summary_.seconds = wallNow() - t0_;
        summary_.interrupted = stopRequested;
        std::signal(SIGINT, oldInt);
        std::signal(SIGTERM, oldTerm);
        rt::logging::setQuiet(false);
        return summary_;
    }

private:
    // The run's folders, emptied, before the game's hooks are made over them.
    std::unique_ptr<Game> prepareFolders(const Options& o) {
        // A work folder used before loses its data, gallery and failure folders here, so that no
        // run starts from what another left and the same seed meets the same files. Called while
        // members are still being built, so it may touch the paths but not the session or the
        // player.
        fs::remove_all(data_);
        fs::remove_all(gallery_);
        fs::remove_all(work_ / "failure");
        fs::create_directories(data_);
        fs::create_directories(gallery_);
        return makeGame(o, {.data = data_, .gallery = gallery_, .keepPhotos = o.keepPhotos});
    }

    std::string runName() const {
        return opt_.replayFile.empty() ? "seed " + std::to_string(opt_.seed) : "replay of " + opt_.replayFile.string();
    }

    // --- the two ways of running ----------------------------------------------------------------

    void soak() {
        // The date has its own generator, so a fixed today in the options takes nothing out of the
        // dice's stream and leaves its later draws where they were.
        std::mt19937_64 dates(opt_.seed);
        if (opt_.base.today) {
            year_ = opt_.base.today->year;
            month_ = opt_.base.today->month;
            day_ = opt_.base.today->day;
        } else {
            // A remainder of 0 to 5 gives 2025 to 2030. The day is drawn last because its range
            // depends on the year and month.
            year_ = 2025 + static_cast<int>(dates() % 6);
            month_ = 1 + static_cast<int>(dates() % 12);
            day_ = 1 + static_cast<int>(dates() % static_cast<uint64_t>(rt::daysInMonth(year_, month_)));
        }
        emit(chooseSession(dice_, true, year_, month_, day_).text());
        while (!failed_ && events_ < opt_.events && !stopRequested) {
            // Sessions, quits and faults pass through this loop without adding an event, so the
            // count can stand at 100000 for several turns; lastProgress_ keeps that to one printed
            // line.
            if (events_ > 0 && events_ % kProgressEvery == 0 && events_ != lastProgress_) {
                lastProgress_ = events_;
                printProgress(opt_.seed, events_, frames_, summary_.restarts, wallNow() - t0_);
            }
            // The last command ended the game by itself. The quit is logged as a step of its own
            // so that a replay closes the session at the same point and runs the same checks.
            if (!session_.engine().running()) {
                emit("#! quit ended");
                emit(chooseSession(dice_, false, year_, month_, day_).text());
                continue;
            }
            if (sessionEvents_ >= sessionLength_) {
                emit(chooseQuit(dice_));
                emit(chooseSession(dice_, false, year_, month_, day_).text());
                continue;
            }
            // A fault step is not an event. After it the loop starts over, so its conditions are
            // tested again before any input.
            if (auto f = chooseDiskFault(dice_, faults_)) {
                emit(*f);
                continue;
            }
            // Marks the log before events 1, 1001, 2001 and so on, which helps in finding a
            // failing event by its number.
            if (events_ % 1000 == 0) log_.note("# event " + std::to_string(events_ + 1));
            if (quietFrame()) emit(rt::ScriptCommand{0, "frames", {"1"}});
            else emit(player_.next());
        }
        // The last session is closed through a logged quit as well, so its saved settings and
        // stored files are checked like those of earlier sessions, also after an interrupt.
        if (!failed_ && session_.isOpen() && session_.engine().running()) emit("#! quit clean");
    }

    void replay() {
        replayBase_ = opt_.replayFile.parent_path();
        std::string problem =
            readLog(opt_.replayFile, game_->todayYears(), [this](const Step& s, const std::string& line, int n) {
                // runCommand uses the session's engine without asking whether there is one, so a
                // log that starts with a command is turned away here.
                if (s.kind == Step::Command && !session_.isOpen()) {
                    fail({opt_.replayFile.string() + ":" + std::to_string(n) +
                          ": a command before the first \"#! session\""});
                    return false;
                }
                // Recorded before it runs, as in emit(), so the line that fails or hangs is
                // already the last one in the log.
                log_.record(line);
                execute(s);
                return !failed_ && !stopRequested;
            });
        // Does nothing when a step has already failed, since fail() keeps the first failure.
        if (!problem.empty()) fail({problem});
    }

    // --- executing ------------------------------------------------------------------------------

    // Writes the line to the run's log, then runs it as a replay would.
    void emit(const std::string& line) {
        Step s;
        try {
            // The step that runs is the one read back from the text, not the one that was chosen.
            // Anything lost in writing, such as digits of a coordinate, is then lost in this run
            // too, and a replay of the log does the same.
            s = readStep(line, "soak", static_cast<int>(log_.size() + 1), game_->todayYears());
        } catch (const std::exception& e) {
            fail({std::string("the soak wrote a line it cannot read back: ") + e.what()});
            return;
        }
        log_.record(line);
        execute(s);
    }
    // Turns the command into its script line and hands it to the other emit, so commands and
    // directives share one path.
    void emit(const rt::ScriptCommand& c) {
        std::string line;
        try {
            line = rt::script::formatLine(c);
        } catch (const std::exception& e) {
            fail({std::string("the soak made a command it cannot write: ") + e.what()});
            return;
        }
        emit(line);
    }

    // Runs one step from either source. The player is told the screen changed before the step and,
    // through the destructor of the local struct, after it however the step is left, so targets
    // found earlier are not used on a new screen.
    void execute(const Step& s) {
        player_.screenChanged();
        struct Changed {
            Player& player;
            ~Changed() { player.screenChanged(); }
        } changed{player_};
        // The watchdog counts time only while this is set, so choosing input or reading a log
        // between steps is not taken for a hang.
        busy_ = true;
        progress_ = wallNow();
        switch (s.kind) {
            case Step::Session: startSession(s.session); break;
            case Step::Quit: quitSession(s.words); break;
            case Step::Fault: setFault(s.words); break;
            case Step::Command: runCommand(s.command); break;
            case Step::None: break;
        }
        busy_ = false;
    }

    void startSession(const SessionSetup& setup) {
        // Closed before the data folder is prepared, because the old session works on the same
        // folder.
        session_.close();
        // On a problem no session is opened. The failure stops both loops, so nothing asks for the
        // engine afterwards.
        if (auto problem = session_.prepareData(setup, replayBase_); !problem.empty()) {
            fail({problem});
            return;
        }
        double t = wallNow();
        session_.open(setup, opt_.base, opt_.wiring, [this] { onFrameStart(); });
        rt::Engine& engine = session_.engine();
        // Before the start-up, so that nothing remembered of the last world is held against the
        // new one.
        game_->forgetWorld();
        engine.startUp();
        budget(wallNow() - t, "the start-up");
        // A new session starts without disk faults, and with no scene remembered, which keeps
        // quietFrame() from taking the restart for a scene load.
        faults_ = {};
        sceneAtFrameStart_.clear();
        player_.startSession(engine, setup.size);
        unreachableSince_ = -1;
        sessionEvents_ = 0;
        // Evenly spread from a quarter of the mean to one and three quarters of it: with a mean of
        // 2000, a draw of 0 gives 500, 0.5 gives 2000 and the top is just under 3500. At least 1,
        // so a mean of 0 still plays an event per session. The draw comes from the run's dice, so
        // moving or removing it changes what a seed plays.
        sessionLength_ = std::max<long long>(
            1, opt_.meanSessionEvents / 4 +
                   static_cast<long long>(dice_.uniform() * 1.5 * static_cast<double>(opt_.meanSessionEvents)));
        ++sessions_;
        if (sessions_ > 1) ++summary_.restarts;
        if (!failed_) {
            auto found = game_->checkEvent(engine.world(), nullptr);
            if (!found.empty()) fail(found);
        }
    }

    // The kinds differ in what happens before the close: "clean" asks the engine to quit, "ended"
    // finds it already stopped, "crash-save" arms a fault and then asks, and "kill" goes straight
    // to the close. With no session open the step does nothing.
    void quitSession(const std::vector<std::string>& words) {
        if (!session_.isOpen()) return;
        rt::Engine& engine = session_.engine();
        const std::string& kind = words[0];
        if (kind == "clean" || kind == "ended") {
            if (kind == "clean") engine.requestQuit();
            // With no fault in the way the quit's save holds exactly what the game had.
            if (!faults_.settings && !failed_)
                if (auto problem = session_.checkSavedSettings()) fail({*problem});
        } else if (kind == "crash-save") {
            // Armed before the quit is requested, since the fault is meant for the save that the
            // quit makes.
            if (auto problem = armCrashSave(engine, words); !problem.empty()) {
                fail({problem});
                return;
            }
            engine.requestQuit();
        } else if (kind != "kill") {
            fail({"unknown quit \"" + kind + "\""});
            return;
        }
        session_.close();
        if (!failed_) {
            // After the close, for each kind of quit, so what the game checks is what a next
            // session would find on disk.
            auto found = game_->checkStored();
            if (!found.empty()) fail(found);
        }
    }

    void setFault(const std::vector<std::string>& words) {
        if (!session_.isOpen()) return;
        if (auto problem = faults_.set(session_.engine(), *game_, words); !problem.empty()) fail({problem});
    }

    // Plays one event. The count goes up before the step, so a failure inside it carries this
    // event's number, starting from 1.
    void runCommand(const rt::ScriptCommand& c) {
        rt::Engine& engine = session_.engine();
        ++events_;
        ++sessionEvents_;
        inCommand_ = true;
        framesInCommand_ = 0;
        bool ok = session_.runner().step(c);
        double end = wallNow();
        inCommand_ = false;
        // onFrameStart() times a frame when the next one begins, which leaves the command's last
        // frame to be timed here. With three frames, the second and third starts time the first
        // two and this line the third. A command that ran no frame has nothing to time.
        if (framesInCommand_ > 0)
            budget(end - lastFrameStart_, "frame " + std::to_string(engine.world().frameNumber()));
        if (!ok) problem("the command \"" + c.name + "\" failed: " + session_.runner().failure());
        // The event is counted for the scene it ended in, so a tap that loads a new scene counts
        // for the new one.
        ++sceneEvents_[engine.world().sceneName()];
        if (!failed_) {
            auto found = game_->checkEvent(engine.world(), &engine.settings());
            if (!found.empty()) fail(found);
        }
        if (!failed_ && engine.running()) checkReachable();
    }

    // --- checks ---------------------------------------------------------------------------------

    // A screen the player cannot get out of: no control reachable for this long.
    void checkReachable() {
        rt::World& w = session_.engine().world();
        double now = w.time();
        // Any reachable target ends the spell. Time is the game's, not the wall's: if targets
        // vanish at 40 s, the run fails at the first event that finds none after 55 s.
        if (!player_.targets().empty()) {
            unreachableSince_ = -1;
            return;
        }
        if (unreachableSince_ < 0) unreachableSince_ = now;
        if (now - unreachableSince_ > kUnreachableSeconds)
            fail({"no control could be reached for " + std::to_string(now - unreachableSince_) + " s of game time in " +
                  w.sceneName()});
    }

    // The last frame run ended with a load the game wants the next frame after to be quiet.
    bool quietFrame() {
        // The last frame began in one scene and left the world in another, so a load happened
        // during it. The next frame start stores the new scene, which makes this false again after
        // one quiet frame.
        const std::string& now = session_.engine().world().sceneName();
        return !sceneAtFrameStart_.empty() && now != sceneAtFrameStart_ &&
               game_->quietAfterLoad(sceneAtFrameStart_, now);
    }

    // Called by the session's engine as each frame begins, also in a replay. It times the frame
    // before, tells the watchdog the game is alive and runs the game's frame checks. After a
    // failure it still counts and times but checks no more.
    void onFrameStart() {
        rt::World& w = session_.engine().world();
        double now = wallNow();
        sceneAtFrameStart_ = w.sceneName();
        if (inCommand_ && framesInCommand_ > 0)
            budget(now - lastFrameStart_, "frame " + std::to_string(w.frameNumber()));
        lastFrameStart_ = now;
        progress_ = now;
        ++framesInCommand_;
        ++frames_;
        if (failed_) return;
        std::vector<std::string> found = game_->checkFrame(w);
        if (!found.empty()) {
            // The world's number is still that of the frame that ended, hence the 1 added for the
            // one starting; the budget message above names the ended frame and adds nothing.
            for (auto& f : found) f += " (at the start of frame " + std::to_string(w.frameNumber() + 1) + ")";
            fail(found);
        }
    }

    void budget(double seconds, const std::string& what) {
        // A frame that takes exactly the budget passes.
        if (seconds <= opt_.frameBudget) return;
        char buf[96];
        std::snprintf(buf, sizeof buf, " took %.2f s, over the budget of %g s", seconds, opt_.frameBudget);
        problem(what + buf);
    }

    void problem(const std::string& p) { fail({p}); }

    // Keeps the first failure and drops later ones, which may only follow from it. Scene, frame
    // and object tree are taken at once, because the rest of the step may still change or close
    // the world.
    void fail(std::vector<std::string> found) {
        if (failed_) return;
        failed_ = true;
        failedEvent_ = events_.load();
        problems_ = std::move(found);
        if (session_.isOpen()) {
            failScene_ = session_.engine().world().sceneName();
            failFrame_ = session_.engine().world().frameNumber();
            tree_ = session_.engine().dumpTree();
        }
    }

    // The values must stay in the order of FailureReport's fields, since they are matched by
    // position.
    FailureReport failureReport(bool hung) const {
        return {runName(), failedEvent_.load(), failScene_, failFrame_, problems_, tree_, hung, session_.setup()};
    }

    // A frame that never ends: the main thread cannot report it, so this one does and ends
    // the process.
    void watch() {
        while (!stopWatchdog_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // progress_ moves at the start of each step and of each frame, so a long command with
            // many frames is no hang; one frame or start-up must outlast hangSeconds by itself.
            if (busy_ && wallNow() - progress_ > opt_.hangSeconds) {
                problems_ = {"the game stopped responding: no frame ended for " + std::to_string(opt_.hangSeconds) +
                             " s (event " + std::to_string(events_.load()) + ")"};
                failedEvent_ = events_.load();
                // Uses what is already stored and does not ask the engine for its scene or tree,
                // as the main thread is still inside it.
                writeFailure(work_, failureReport(true), log_, opt_.base);
                std::fflush(stdout);
                // Ends the process without destructors or exit handlers, which could wait for the
                // stuck main thread. It does not flush stdio either, hence the flush before it.
                std::_Exit(1);
            }
        }
    }

    Options opt_;
    Dice dice_;
    // replayBase_ is the replayed log's folder, handed to prepareData with each session's setup;
    // it stays empty in a soak.
    fs::path work_, data_, gallery_, replayBase_;
    std::unique_ptr<Game> game_;
    std::vector<std::string> order_;  // the game's scenes, for the summary
    int year_ = 2026, month_ = 12, day_ = 23;

    std::map<std::string, long long> sceneEvents_;  // before the player, which reads it
    Session session_;
    Player player_;
    DiskFaults faults_;
    long long sessionEvents_ = 0, sessionLength_ = 0, sessions_ = 0;

    // Atomic because the watchdog reads it while the main thread counts.
    std::atomic<long long> events_{0};
    long long frames_ = 0;
    std::string sceneAtFrameStart_;
    static constexpr long long kProgressEvery = 100000;
    long long lastProgress_ = 0;
    static constexpr double kUnreachableSeconds = 15;
    // Game time at which the controls vanished; negative while some control can be reached.
    double unreachableSince_ = -1;
    bool inCommand_ = false;
    long long framesInCommand_ = 0;
    double lastFrameStart_ = 0;
    double t0_ = 0;

    bool failed_ = false;
    std::atomic<long long> failedEvent_{-1};
    std::vector<std::string> problems_;
    std::string failScene_, tree_;
    long long failFrame_ = 0;
    Summary summary_;
    SoakLog log_;

    std::thread watchdog_;
    std::atomic<bool> stopWatchdog_{false}, busy_{false};
    std::atomic<double> progress_{0};
};

}  // namespace

Summary run(const Options& options) {
    Summary s;
    {
        Driver d(options);
        s = d.run();
    }  // its sessions closed, so nothing writes into the folder any more
    // Only a folder this run made up itself is removed. One named by the caller stays, and so does
    // any folder of a failed run, as the failure logs are in it.
    if (options.workDir.empty() && !options.keepWorkDir && !s.failed) {
        std::error_code ec;
        fs::path work = workFolder(options);
        // With an error code the removal does not throw, so a folder that cannot be deleted costs
        // a message and not the run's result.
        fs::remove_all(work, ec);
        if (ec)
            std::fprintf(stderr, "soak: cannot remove the temporary folder %s: %s\n", work.string().c_str(),
                         ec.message().c_str());
    }
    std::printf("%s\n", s.line().c_str());
    std::fflush(stdout);
    return s;
}

}  // namespace monkey
