/*
 * Runs a game from set-up to exit: the constructor turns the options into settings, an application
 * object, a backend and a wired world, then run() loads the scene and calls frame() until the
 * frame count or a quit ends the loop. Each frame() picks a time step and hands it to the world,
 * which calls back through Hooks to poll input, draw and present; frame() then paces or sleeps.
 * The published service pointers refer to objects the engine holds, so set-up and teardown order
 * matter. requestQuit() does the saving on the way out.
 */
#include "rt/engine.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "rt/backend.h"
#include "rt/hash.h"
#include "rt/home_folder.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace rt {
namespace {
double clockSeconds(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Seconds since this process started (/proc/self/stat, to the kernel's clock tick); -1 when
// it cannot be read.
double secondsSinceProcessStart() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Searching from the end also copes with a ')' inside the command name.
    auto close = stat.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return -1;
    // Skips the ')' and the space after it, so the stream begins at field 3, the process state.
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    // Reads away fields 3 to 21, which leaves field 22, the start time in clock ticks since boot,
    // as the next one.
    for (int i = 3; i < 22 && fields >> f; ++i) {}
    unsigned long long start = 0;
    if (!(fields >> start)) return -1;
    // The start time counts from boot with suspended time included, so it has to be subtracted
    // from CLOCK_BOOTTIME rather than CLOCK_MONOTONIC. At 100 ticks a second, a start of 12345
    // means 123.45 s after boot.
    return clockSeconds(CLOCK_BOOTTIME) - double(start) / double(sysconf(_SC_CLK_TCK));
}
}  // namespace

namespace {

// A name's position is its enum value: parseMode casts the index to the enum and modeName indexes
// with the enum, so these tables and the enums must change together.
constexpr const char* kAdsModes[] = {"fill", "fail", "offline", "slow"};
constexpr const char* kPermissionModes[] = {"grant", "deny", "ask"};

// The match is exact, case included. "offline" is found at index 2 and becomes the AdsMode with
// value 2; text that matches no name gives nullopt, which leaves the error message to the caller.
template <class E, size_t N>
std::optional<E> parseMode(std::string_view text, const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace

std::optional<AdsMode> parseAdsMode(std::string_view text) { return parseMode<AdsMode>(text, kAdsModes); }
std::optional<PermissionMode> parsePermissionMode(std::string_view text) {
    return parseMode<PermissionMode>(text, kPermissionModes);
}
// There is no range check, so every mode passed in needs an entry in its table.
const char* modeName(AdsMode mode) { return kAdsModes[static_cast<size_t>(mode)]; }
const char* modeName(PermissionMode mode) { return kPermissionModes[static_cast<size_t>(mode)]; }
std::span<const char* const> adsModeNames() { return kAdsModes; }
std::span<const char* const> permissionModeNames() { return kPermissionModes; }

// What --report-timing collects: every frame after the first (which builds the textures).
struct Engine::Timing {
    long long frames = 0;
    bool first = true;
    // wallSum adds up only the work inside frames, while wallStart is a point in time; the span
    // since then also holds the waits between frames.
    double cpuStart = 0, wallStart = 0, wallSum = 0, slowest = 0;
    long long slowestFrame = 0, drawnStart = 0;
    Backend::RedrawCounts redrawStart;
};

class Engine::Hooks : public FrameHooks {
public:
    explicit Hooks(Engine& e) : e_(e) {}
    void beginFrame(World&) override {
        bool quit = false;
        // Skipped during the catch-up step that frame() runs after a sleep, so the events that
        // ended the sleep wait for the ordinary step that follows.
        if (!e_.holdInput_) e_.backend_->pollEvents(e_.input_, quit);
        if (e_.input_.takeLeftForeground()) e_.app_->leftForeground();
        e_.settings_->saveIfDue();
        e_.input_.beginFrame();
        for (auto& fn : e_.frameStartCallbacks) fn();
        // Acted on last, so the frame-start callbacks still run in the frame that received the
        // quit.
        if (quit) e_.app_->quit();
    }
    void dispatchInput(World& w) override { ui::processPointerEvents(w, e_.input_); }
    void draw(World& w) override { e_.backend_->draw(w); }
    void present(World&) override { e_.backend_->present(); }

private:
    Engine& e_;
};

// The order counts: log file first so later messages reach it, fixed date and seed before the app
// and backend are made, and the platform wiring last, when the services it may use are filled in.
Engine::Engine(EngineOptions options, const EngineWiring& wiring) : options_(std::move(options)) {
    services().world = &world_;  // what the constructor's own steps reach through rt::world()
    if (std::string why; !options_.logFile.empty() && !logging::setFile(options_.logFile, &why))
        logLine("Log: cannot open the log file " + options_.logFile.string() + ": " + why);
    if (options_.today) setFixedToday(options_.today->year, options_.today->month, options_.today->day);
    // A seed of 0 means none was given, and the generator is left alone.
    if (options_.seed) seedRandom(options_.seed);

    resources_.setRoot(options_.assetsDir.empty() ? defaultAssetsRoot() : options_.assetsDir);
    // An explicit folder wins, then the default one for the game's data name. The path stays empty
    // when there is no name or no home folder, and the settings then live in memory.
    dataDir_ = !options_.dataDir.empty()   ? options_.dataDir
               : options_.dataName.empty() ? std::filesystem::path()
                                           : defaultDataDir(options_.dataName);
    galleryDir_ = options_.galleryDir;
    if (dataDir_.empty()) {
        logLine("No data folder: " +
                (options_.dataName.empty() ? std::string("the game names none") : homeFolderProblem()) +
                " (give one with --data-dir); the stored settings are kept in memory and not saved.");
        settings_ = std::make_unique<Settings>();
    } else {
        // The error_code form reports a failure without throwing, so the game still starts when
        // the folder cannot be made.
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        if (ec) logLine("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
        settings_ = std::make_unique<Settings>(dataDir_ / "settings.txt");
    }
    // Game time, so a fixed-step run coalesces its saves at the same frames every time.
    settings_->setClock([this] { return world_.time(); });
    app_ = wiring.app ? wiring.app(options_) : std::make_unique<App>();
    // Links are swallowed but reported as opened, so the game carries on as if the opener had
    // worked.
    if (!options_.openUrls) app_->setUrlOpener([](const std::string&) { return true; });
    if (options_.online)
        app_->setReachabilityOverride(*options_.online ? Reachability::LocalNetwork : Reachability::None);
    app_->setQuitHandler([this] { requestQuit(); });
    if (options_.frameRate > 0) app_->setFrameRate(options_.frameRate);
    // Set before the backend is made, because the wiring receives these options; frame() then
    // marks the world dirty every time.
    if (options_.uncapped) options_.fullRedraw = true;
    if (options_.reportTiming) timing_ = std::make_unique<Timing>();
    if (!options_.framePrints.empty()) {
        prints_ = std::fopen(options_.framePrints.c_str(), "w");
        if (!prints_) logLine("Frame prints: cannot open " + options_.framePrints.string() + " for writing");
    }

    if (!wiring.backend) throw Error("The engine needs a backend: its wiring gives none.");
    backend_ = wiring.backend(options_);
    scenes_ = std::make_unique<SceneLoader>(resources_.root());
    if (!options_.sceneDir.empty()) scenes_->addSceneDir(options_.sceneDir);
    world_.setSceneSource(scenes_.get());
    // The hooks keep a reference to this engine, and the world keeps a bare pointer to the hooks.
    hooks_ = std::make_unique<Hooks>(*this);
    world_.setHooks(hooks_.get());

    auto& s = services();
    s.world = &world_;
    s.settings = settings_.get();
    platformServices().app = app_.get();
    auto& ui = uiServices();
    ui.resources = &resources_;
    ui.input = &input_;
    ui.screen = backend_.get();
    ui.audio = &backend_->audio();
    if (wiring.platform) wiring.platform(*this);
}

Engine::~Engine() {
    // Reported first, since the figures come from the backend.
    if (timing_) reportFrames();
    timing_.reset();
    if (prints_) std::fclose(prints_);
    // Cleared while the services are still published, so objects being torn down can reach them.
    world_.clear();
    auto& s = services();
    // The services are global. If another engine has published its own world since, its pointers
    // must not be wiped.
    if (s.world == &world_) {
        s = Services{};
        uiServices() = UiServices{};
        platformServices() = PlatformServices{};
    }
    // Released after the service pointers are reset, so none of those still points at an object
    // freed here.
    owned.clear();
}

// Does its work once: later calls find running_ false and return. The settings are saved before
// the onQuit handlers run, and the stored files again after them to catch what they wrote.
void Engine::requestQuit() {
    if (!running_) return;
    if (settings_ && !settings_->save()) logLine("The stored settings could not be saved on quit.");
    world_.quit();  // components' onQuit may still write
    saveStoredFiles();  // a failure logs itself
    running_ = false;
}

void Engine::startUp() {
    if (started_) return;
    started_ = true;
    world_.loadSceneNow(options_.scene);
    // Read after the scene has loaded, so loading time does not count towards the first frame's
    // step.
    lastClock_ = backend_->clock();
    nextFrameAt_ = lastClock_;
}

namespace {
// The longest a still screen sleeps (under two wake-ups a second): frame handlers that count
// time down see it in steps this long.
constexpr double kStillWait = 0.75;
}  // namespace

// Asked anew for each use, so a changed frame rate takes effect at once. 0 means no cap; 50 gives
// 0.02 s.
double Engine::frameInterval() const {
    int fps = app_->frameRate();
    return fps > 0 ? 1.0 / fps : 0.0;
}

// The step comes from the first that applies: the fixed step, 1/24 s when headless, or the
// measured time since the last frame began. The first two make game time independent of how fast
// the machine runs.
void Engine::frame() {
    float dt;
    double now = backend_->clock();
    if (options_.fixedDt > 0) {
        dt = options_.fixedDt;
    } else if (options_.headless) {
        dt = 1.0f / 24.0f;
    } else {
        double gap = std::max(0.0, now - lastClock_);
        // The exchange clears the flag, so one wake-up causes at most one catch-up step. At 50
        // frames a second, input that arrives 0.5 s after the last frame gives a step of 0.48 s
        // without input, then an ordinary one of 0.02 s.
        if (std::exchange(wokeByInput_, false) && gap > frameInterval()) {
            // The sleep's game time first, with the input held back: countdowns see all of it,
            // and whatever the input starts begins with an ordinary step.
            holdInput_ = true;
            world_.runFrame(static_cast<float>(std::min(kStillWait, gap - frameInterval())));
            holdInput_ = false;
            gap = frameInterval();
        }
        // A stall is cut to 0.25 s so the game does not leap ahead, but a planned sleep may count
        // in full. A 3 s stall steps 0.25 s; after a 0.6 s sleep, a gap of 0.61 s steps 0.6 s.
        dt = static_cast<float>(std::min(std::max(0.25, stillWaited_), gap));
        stillWaited_ = 0;
    }
    lastClock_ = now;
    if (options_.fullRedraw) world_.markDirty();
    // Taken after markDirty and before the step, so a different value afterwards means the step
    // itself changed the picture.
    uint64_t version = world_.drawVersion();
    double wall0 = timing_ ? clockSeconds(CLOCK_MONOTONIC) : 0;
    world_.runFrame(dt);
    if (prints_) writeFramePrint();
    if (timing_) {
        double wall = clockSeconds(CLOCK_MONOTONIC) - wall0;
        // The baselines are read after the first frame, which keeps its texture building out of
        // the averages.
        if (timing_->first) {
            timing_->first = false;
            reportStartUp();
            timing_->cpuStart = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
            timing_->wallStart = clockSeconds(CLOCK_MONOTONIC);
            timing_->drawnStart = backend_->framesDrawn();
            timing_->redrawStart = backend_->redrawCounts();
        } else {
            ++timing_->frames;
            timing_->wallSum += wall;
            if (wall > timing_->slowest) {
                timing_->slowest = wall;
                timing_->slowestFrame = world_.frameNumber();
            }
        }
    }
    // Nothing to pace or wait for after the run's last frame, or once the game is quitting.
    if (!options_.headless && !options_.uncapped && !lastFrame_ && !world_.quitRequested()) {
        double interval = frameInterval();
        double after = backend_->clock();
        // Adding to the old deadline keeps small delays from piling up, and the lower bound limits
        // the debt to one interval. With 0.02 s frames, a deadline of 9.50 at time 10.00 becomes
        // 9.98 rather than 9.52, so a long stall is not followed by a burst of frames.
        nextFrameAt_ = std::max(nextFrameAt_ + interval, after - interval);
        // A real-time screen on which nothing changed and nothing is due sleeps until input
        // comes or the next routine is due; hidden, it sleeps whatever it does.
        bool still = options_.fixedDt <= 0 && !options_.fullRedraw &&
                     (backend_->hidden() || (world_.drawVersion() == version && !backend_->redrawPending()));
        double due = still ? std::min(kStillWait, world_.secondsUntilDue()) : 0;
        // A wait no longer than one interval is left to the normal pacing below.
        if (still && due > interval) {
            wokeByInput_ = backend_->waitUntil(after + due);
            // Raises the next frame's step limit to the length of this sleep; the deadline then
            // restarts from the moment of waking.
            stillWaited_ = due;
            nextFrameAt_ = backend_->clock();
        } else if (interval > 0) {
            backend_->waitUntil(nextFrameAt_);
        }
    }
}

// The frame on the screen after this frame's draw, drawn or not: its size and a hash of its pixels.
void Engine::writeFramePrint() {
    Size s = backend_->size();
    PixelBuffer pb = backend_->readBack(0, 0, s.w, s.h);
    HashMix h;
    // Only the pixel bytes are hashed; the size is printed beside the hash, so compare both.
    h.mixBytes(pb.data.data(), pb.data.size());
    std::fprintf(prints_, "%lld %s %dx%d %016llx\n", world_.frameNumber(), world_.sceneName().c_str(), pb.width,
                 pb.height, static_cast<unsigned long long>(h.h));
}

void Engine::reportStartUp() {
    char line[160];
    std::snprintf(line, sizeof line,
                  "Start-up: first frame presented at %.6f s (wall clock), %.0f ms after the process started",
                  clockSeconds(CLOCK_REALTIME), secondsSinceProcessStart() * 1000);
    logLine(line);
}

void Engine::reportFrames() {
    const Timing& t = *timing_;
    // Also keeps the averages below from dividing by zero.
    if (t.frames <= 0) return;
    // Processor time of all the process's threads, so it can exceed the work time per frame.
    double cpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - t.cpuStart;
    double wall = clockSeconds(CLOCK_MONOTONIC) - t.wallStart;
    char line[320];
    std::snprintf(line, sizeof line,
                  "Timing: %lld frames after the first, %lld drawn; CPU %.3f ms per frame, work %.3f ms per frame, "
                  "%.2f frames per second; slowest frame %.3f ms (frame %lld)",
                  t.frames, backend_->framesDrawn() - t.drawnStart, cpu * 1000 / double(t.frames),
                  t.wallSum * 1000 / double(t.frames), double(t.frames) / wall, t.slowest * 1000, t.slowestFrame);
    logLine(line);
    Backend::RedrawCounts r = backend_->redrawCounts();
    long long whole = r.whole - t.redrawStart.whole, partial = r.partial - t.redrawStart.partial;
    // partialShare is a running sum, so its growth is divided by the number of partial frames: 10
    // frames that add 0.5 give 5.0%.
    double share = partial > 0 ? (r.partialShare - t.redrawStart.partialShare) / double(partial) : 0;
    std::snprintf(line, sizeof line,
                  "Redraw: %lld frames painted whole, %lld only where they changed (%.1f%% of the screen on average)",
                  whole, partial, share * 100);
    logLine(line);
}

int Engine::run() {
    startUp();
    long long n = 0;
    while (running_ && !world_.quitRequested()) {
        // A negative count means no limit; 0 loads the scene and runs no frame.
        if (options_.frames >= 0 && n >= options_.frames) break;
        // With a count of 3 this turns true at n = 2, and frame() then skips the wait that nothing
        // would follow.
        lastFrame_ = options_.frames >= 0 && n + 1 >= options_.frames;
        frame();
        ++n;
    }
    // Reached with running_ still true when the count ran out or the world asked to quit by
    // itself, so the saving still has to happen here.
    if (running_) requestQuit();
    if (options_.dumpTree) std::fputs(dumpTree().c_str(), stdout);
    return 0;
}

// _Exit runs no destructors or exit handlers and need not flush streams, so the saves, the timing
// report, the prints file and the flush are done by hand first.
void Engine::exitNow(int status) {
    if (running_) requestQuit();
    if (timing_) reportFrames();
    timing_.reset();
    if (prints_) std::fclose(std::exchange(prints_, nullptr));
    std::fflush(nullptr);
    std::_Exit(status);
}

std::string Engine::dumpTree() const {
    std::ostringstream out;
    // A std::function, because the lambda has to call itself for the children. A line reads like "
    // Panel (inactive) [Image sprite=none]", indented two spaces per level.
    std::function<void(const SceneObject&, int)> walk = [&](const SceneObject& o, int depth) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << (o.active() ? "" : " (inactive)");
        out << " [";
        bool first = true;
        for (auto& c : o.components()) {
            out << (first ? "" : ", ") << c->typeName() << (c->enabled() ? "" : " (disabled)");
            if (auto* img = dynamic_cast<const Image*>(c.get()))
                out << " sprite=" << (img->sprite() ? img->sprite()->path() : "none");
            first = false;
        }
        out << "]\n";
        for (auto& ch : o.children()) walk(*ch, depth + 1);
    };
    out << "scene " << world_.sceneName() << "\n";
    for (auto& r : world_.survivors()) walk(*r, 1);
    for (auto& r : world_.sceneRoots()) walk(*r, 1);
    return out.str();
}

}  // namespace rt
