#pragma once
// The engine: owns the world, the backend and the platform services, and runs the frame loop.
// The game binary fills EngineOptions from its command line, registers its components and
// calls run().
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/app.h"
#include "rt/geometry.h"
#include "rt/input.h"
#include "rt/resources.h"
#include "rt/scene_loader.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"

namespace rt {

class Backend;
class Engine;
struct EngineOptions;

// What the engine is built from, given by the binary that hosts it: the presentation backend
// and the platform's services. The engine itself knows only their interfaces.
struct EngineWiring {
    // The window or headless backend for these options (required).
    std::function<std::unique_ptr<Backend>(const EngineOptions&)> backend;
    // The application services; empty: a plain rt::App.
    std::function<std::unique_ptr<App>(const EngineOptions&)> app;
    // Installs the rest of the platform (Java bridge, permissions, advertising SDK) into
    // rt::platformServices(), keeping what it makes in Engine::owned and its per-frame pumps in
    // Engine::frameStartCallbacks; sets the gallery folder it writes photos into.
    std::function<void(Engine&)> platform;
};

// How the platform's stand-in advert network answers requests (the desktop's).
enum class AdsMode { Fill, Fail, Offline, Slow };
// How the platform's stand-in permission prompt answers (the desktop's).
enum class PermissionMode { Grant, Deny, Ask };

// The command line's words for them ("fill", "grant", ...), both ways.
std::optional<AdsMode> parseAdsMode(std::string_view text);
std::optional<PermissionMode> parsePermissionMode(std::string_view text);
const char* modeName(AdsMode mode);
const char* modeName(PermissionMode mode);
// Every word of each, in the enum's order, for messages that list what may be given.
std::span<const char* const> adsModeNames();
std::span<const char* const> permissionModeNames();

struct Date {
    int year = 0, month = 0, day = 0;
};

struct EngineOptions {
    bool headless = false;
    Size size{1920, 1080};  // headless screen; window: initial window size (1280x720 default)
    bool sizeGiven = false;
    std::string scene = "MainMenu";
    std::filesystem::path assetsDir;  // empty: next to the binary
    std::filesystem::path sceneDir;  // an extra folder of scenes (test fixtures)
    std::filesystem::path dataDir;  // empty: the per-user data folder named dataName
    std::string dataName;  // the game's folder under the system's data home; empty: none
    std::filesystem::path galleryDir;  // empty: the user's pictures folder
    std::string activityClass;  // the game's Android activity class, for the Java bridge
    std::filesystem::path logFile;
    float fixedDt = 0;  // 0: the clock (headless: 1/24 unless given)
    long long frames = -1;  // stop after this many frames; -1: run until quit
    std::filesystem::path script;
    std::optional<Date> today;  // empty: the system's date
    bool dumpTree = false;
    AdsMode ads = AdsMode::Fill;
    std::filesystem::path adsLog;
    std::string moreGamesUrl;  // opened by a click on the ad network's house advert
    PermissionMode permission = PermissionMode::Grant;
    bool fullscreen = false;
    bool openUrls = true;  // false: record URLs without starting the system opener
    std::optional<bool> online;  // empty: ask the system
    uint64_t seed = 0;  // > 0: seeds the game's random numbers and the ad network's load times
    // Measuring (tools/perf.sh):
    int frameRate = 0;  // > 0: the target frame rate until the game sets its own
    bool fullRedraw = false;  // draw every frame in full, as if everything had moved
    bool uncapped = false;  // no frame-rate cap (and every frame drawn in full)
    // Frames drawn as usual (only when something changed) but each painted whole rather than
    // only where it changed.
    bool wholeFrames = false;
    // A fingerprint of every frame's pixels, one line a frame, to compare two ways of drawing.
    std::filesystem::path framePrints;
    bool reportTiming = false;  // log the start-up time and, at the end, the frames' cost
};

class Engine {
public:
    Engine(EngineOptions options, const EngineWiring& wiring);
    ~Engine();

    // Loads the start scene and runs frames until quit, the frame limit or the script's end.
    int run();
    // Ends the process at once after run(): the settings are saved by then and photos are
    // written as they are taken, so what is left (textures, sprites, the tree, the window
    // and audio device) is the system's to free. Reports and files are flushed first.
    // Builds with sanitizers tear everything down instead, so that leaks still show.
    [[noreturn]] void exitNow(int status);
    // Loads the start scene (once); run() does it itself.
    void startUp();
    // Runs one frame (dt from the fixed step or the clock) and sleeps to the frame rate.
    void frame();
    bool running() const { return running_; }
    void requestQuit();

    World& world() { return world_; }
    Settings& settings() { return *settings_; }
    App& app() { return *app_; }
    Resources& resources() { return resources_; }
    Input& input() { return input_; }
    Backend& backend() { return *backend_; }
    SceneLoader& scenes() { return *scenes_; }
    const EngineOptions& options() const { return options_; }
    std::filesystem::path galleryDir() const { return galleryDir_; }
    void setGalleryDir(std::filesystem::path dir) { galleryDir_ = std::move(dir); }
    std::filesystem::path dataDir() const { return dataDir_; }

    // The live tree as text: names, active flags, components, sprites.
    std::string dumpTree() const;

private:
    class Hooks;
    EngineOptions options_;
    std::filesystem::path dataDir_, galleryDir_;
    World world_;
    Resources resources_;
    Input input_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<App> app_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<SceneLoader> scenes_;
    std::unique_ptr<Hooks> hooks_;
    bool running_ = true;
    bool started_ = false;
    double lastClock_ = -1;
    double nextFrameAt_ = 0;
    // A still screen's sleep: how long it was allowed, and whether input ended it.
    double stillWaited_ = 0;
    bool wokeByInput_ = false;
    bool lastFrame_ = false;  // the run's last frame: it ends without a wait
    bool holdInput_ = false;  // a catch-up frame leaves the queued input for the next one
    double frameInterval() const;
    struct Timing;
    std::unique_ptr<Timing> timing_;  // with reportTiming
    void reportStartUp();
    void reportFrames();
    void writeFramePrint();
    std::FILE* prints_ = nullptr;  // with framePrints

public:
    // Services owned by the engine but defined elsewhere (Java bridge, permissions, ads).
    std::vector<std::shared_ptr<void>> owned;
    // Run at the start of every frame, after input is polled (permission answers, SDK pumps).
    std::vector<std::function<void()>> frameStartCallbacks;
};

}  // namespace rt
