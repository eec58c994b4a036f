/*
 * Assembles the runtime from its options, drives the frame loop and takes everything down again.
 * The constructor builds the subsystems and publishes raw pointers to them through services(),
 * while the engine keeps ownership. A frame hands a time step to the World, which calls back
 * through Hooks for input, drawing and presenting. run() starts the first scene, repeats frames
 * until a quit or the frame limit, and then makes sure the quit steps have run.
 */
#include "rt/engine.h"

#include <sstream>
#include <thread>

#include "backend.h"
#include "rt/ads.h"
#include "rt/graphic.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/permissions.h"
#include "rt/ui_events.h"

namespace rt {
namespace {
// A function-local static is built on first use, so the hook can be set even during static
// initialisation of another source file.
std::function<void(Engine&)>& installHook() {
    static std::function<void(Engine&)> hook;
    return hook;
}
}  // namespace

// Has to be called before an Engine is constructed to affect it; a later call replaces the earlier
// hook.
void Engine::setInstallHook(std::function<void(Engine&)> hook) { installHook() = std::move(hook); }

class Engine::Hooks : public FrameHooks {
public:
    explicit Hooks(Engine& e) : e_(e) {}
    // Events are polled before the input's own frame step, and the callbacks follow, so they see
    // this frame's input. A quit found while polling is acted on last, once the callbacks have
    // run.
    void beginFrame(World&) override {
        bool quit = false;
        e_.backend_->pollEvents(e_.input_, quit);
        e_.input_.beginFrame();
        for (auto& fn : e_.frameStartCallbacks) fn();
        if (quit) e_.app_->quit();
    }
    void dispatchInput(World& w) override { ui::processPointerEvents(w, e_.input_); }
    void draw(World& w) override { e_.backend_->draw(w); }
    void present(World&) override { e_.backend_->present(); }

private:
    Engine& e_;
};

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    World::setCurrent(&world_);
    if (!options_.logFile.empty()) logging::setFile(options_.logFile);
    if (options_.todayYear) setFixedToday(options_.todayYear, options_.todayMonth, options_.todayDay);

    resources_.setRoot(options_.assetsDir.empty() ? defaultAssetsRoot() : options_.assetsDir);
    dataDir_ = options_.dataDir.empty() ? defaultDataDir("dressup") : options_.dataDir;
    std::error_code ec;
    // The error_code overload reports failure without throwing, so an unusable folder is logged
    // and the engine still comes up. This must precede Settings, which reads its file on
    // construction.
    std::filesystem::create_directories(dataDir_, ec);
    if (ec) logLine("Cannot create the data folder " + dataDir_.string() + ": " + ec.message());
    settings_ = std::make_unique<Settings>(dataDir_ / "settings.txt");
    app_ = std::make_unique<App>();
    // This opener reports success without opening anything.
    if (!options_.openUrls) app_->setUrlOpener([](const std::string&) { return true; });
    app_->setQuitHandler([this] { requestQuit(); });

    BackendOptions bo;
    bo.fullscreen = options_.fullscreen;
    if (options_.headless) {
        bo.size = options_.size;
        backend_ = makeHeadlessBackend(bo);
    } else {
        // The window falls back to 1280x720 unless a size was given; the headless branch takes the
        // option's size as it stands.
        bo.size = options_.sizeGiven ? options_.size : Size{1280, 720};
        backend_ = makeWindowBackend(bo);
    }
    scenes_ = std::make_unique<SceneLoader>(resources_.root(), resources_);
    if (!options_.sceneDir.empty()) scenes_->addSceneDir(options_.sceneDir);
    world_.setSceneSource(scenes_.get());
    hooks_ = std::make_unique<Hooks>(*this);
    world_.setHooks(hooks_.get());

    auto& s = services();
    s.world = &world_;
    s.settings = settings_.get();
    s.app = app_.get();
    s.resources = &resources_;
    s.input = &input_;
    s.screen = backend_.get();
    s.audio = &backend_->audio();
    galleryDir_ = options_.galleryDir.empty() ? defaultGalleryDir() : options_.galleryDir;
    DesktopJavaBridge::Config bridge;
    bridge.galleryDir = galleryDir_;
    bridge.app = app_.get();
    auto java = std::make_shared<DesktopJavaBridge>(std::move(bridge));
    s.java = java.get();
    // services() holds a bare pointer, so this list is what keeps the bridge alive; the
    // permissions and advert objects are held the same way.
    owned.push_back(java);
    auto mode = Permissions::parseMode(options_.permission);
    if (!mode) logLine("Unknown permission mode \"" + options_.permission + "\" (grant, deny or ask); granting.");
    auto permissions = std::make_shared<Permissions>(mode.value_or(Permissions::Mode::Grant));
    s.permissions = permissions.get();
    owned.push_back(permissions);
    // The raw capture is valid as long as the owned list holds the object.
    frameStartCallbacks.push_back([p = permissions.get()] { p->pump(); });
    AdSdkConfig adConfig;
    auto fill = AdSdk::parseFill(options_.ads);
    if (!fill) logLine("Unknown advert mode \"" + options_.ads + "\" (fill, fail, offline or slow); filling.");
    adConfig.fill = fill.value_or(AdFill::Fill);
    adConfig.clock = options_.headless ? AdClock::Frames : AdClock::Wall;   // headless runs stay frame-exact
    adConfig.logFile = options_.adsLog;
    adConfig.moreGamesUrl = options_.moreGamesUrl;
    auto ads = std::make_shared<AdSdk>(std::move(adConfig));
    s.ads = ads.get();
    owned.push_back(ads);
    frameStartCallbacks.push_back([a = ads.get()] { a->pump(); });
    // Runs last, so the hook finds every service above already in place.
    if (installHook()) installHook()(*this);
}

Engine::~Engine() {
    // The world goes first, while the services are still installed, so teardown code can reach
    // them. The table is reset only if it still points at this engine's world, which spares one
    // installed later by another engine.
    world_.clear();
    auto& s = services();
    if (s.world == &world_) s = Services{};
    owned.clear();
}

// Once a quit has completed, further calls return at the first test. A failed save is logged and
// does not hold up the quit.
void Engine::requestQuit() {
    if (!running_) return;
    if (settings_ && !settings_->save()) logLine("The stored settings could not be saved on quit.");
    world_.quit();
    running_ = false;
}

void Engine::startUp() {
    if (started_) return;
    started_ = true;
    if (!scenes_->hasScene(options_.scene)) {
        logLine("Scene '" + options_.scene + "' couldn't be loaded because it has not been added to the build settings.");
    }
    world_.loadSceneNow(options_.scene);
    // The clock is read after the scene has loaded, so loading time is not counted in the first
    // frame's step.
    lastClock_ = backend_->clock();
    nextFrameAt_ = lastClock_;
}

void Engine::frame() {
    float dt;
    double now = backend_->clock();
    if (options_.fixedDt > 0) {
        dt = options_.fixedDt;
    } else if (options_.headless) {
        dt = 1.0f / 24.0f;
    } else {
        // Clamped to 0..0.25 s: a 3 s stall advances the game by 0.25, and a clock that steps back
        // gives 0.
        dt = static_cast<float>(std::min(0.25, std::max(0.0, now - lastClock_)));
    }
    lastClock_ = now;
    world_.runFrame(dt);
    if (!options_.headless) {
        int fps = app_->targetFrameRate();
        double interval = fps > 0 ? 1.0 / fps : 0.0;
        // Deadlines advance by a fixed interval, so small delays do not add up. At 50 fps with the
        // last deadline at 1.00 and the clock at 1.005, the next is max(1.02, 0.985) = 1.02. After
        // a stall to 2.00 it is 1.98, already past, so the loop does not race through the missed
        // frames.
        nextFrameAt_ = std::max(nextFrameAt_ + interval, backend_->clock() - interval);
        if (interval > 0) backend_->waitUntil(nextFrameAt_);
    }
}

int Engine::run() {
    startUp();
    long long n = 0;
    while (running_ && !world_.quitRequested()) {
        // A negative limit means no limit; zero runs no frames, though the scene has been loaded.
        if (options_.frames >= 0 && n >= options_.frames) break;
        frame();
        ++n;
    }
    // Covers leaving by the frame limit or by the world's own quit flag, where requestQuit may not
    // have run yet.
    if (running_) requestQuit();
    if (options_.dumpTree) std::fputs(dumpTree().c_str(), stdout);
    return 0;
}

// Inactive objects and disabled components are listed too. A root prints as two spaces, then for
// example: Menu (inactive) [Image sprite=none, Outline (disabled)]. The walk is a std::function so
// that the lambda can call itself.
std::string Engine::dumpTree() const {
    std::ostringstream out;
    std::function<void(const GameObject&, int)> walk = [&](const GameObject& o, int depth) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << (o.activeSelf() ? "" : " (inactive)");
        out << " [";
        bool first = true;
        for (auto& c : o.components()) {
            out << (first ? "" : ", ") << c->typeName() << (c->enabled() ? "" : " (disabled)");
            if (auto* img = dynamic_cast<const Image*>(c.get())) out << " sprite=" << (img->sprite() ? img->sprite()->path() : "none");
            first = false;
        }
        out << "]\n";
        for (auto& ch : o.children()) walk(*ch, depth + 1);
    };
    out << "scene " << world_.activeSceneName() << "\n";
    for (auto& r : world_.survivors()) walk(*r, 1);
    for (auto& r : world_.sceneRoots()) walk(*r, 1);
    return out.str();
}

}  // namespace rt
