/*
 * Builds the full game on the real engine without a window, keeping its settings and photos in a
 * scratch folder. Options are made first, then adjusted by the caller, then handed to an engine
 * whose components are registered beforehand; class-wide fields are reset just before start-up.
 * The engine is destroyed before its folder is removed, both on normal destruction and when
 * construction fails.
 */
#include "support/headless/headless_game.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "app/desktop_wiring.h"
#include "game/config.h"
#include "game/register.h"
#include "rt/backend.h"
#include "rt/registry.h"

namespace testsupport {

namespace fs = std::filesystem;

fs::path builtAssets() { return DRESSUP_HEADLESS_ASSETS; }

void registerGame() {
    auto& registry = rt::Registry::instance();
    // One known component stands for the whole set: if it is found, registration is skipped.
    if (!registry.find("SoundManager")) game::registerAll(registry);
}

rt::EngineOptions headlessOptions(const fs::path& work, const std::string& scene, rt::Size size) {
    rt::EngineOptions o;
    o.activityClass = game::config::kActivityClass;
    o.dataName = game::config::kDataName;
    o.headless = true;
    o.size = size;
    o.sizeGiven = true;
    o.scene = scene;
    o.assetsDir = builtAssets();
    o.dataDir = work / "data";
    o.galleryDir = work / "gallery";
    o.openUrls = false;
    o.today = rt::Date{2026, 12, 23};
    return o;
}

std::unique_ptr<rt::Engine> makeHeadlessEngine(const rt::EngineOptions& options) {
    registerGame();
    return std::make_unique<rt::Engine>(options, app::desktopWiring());
}

namespace {
fs::path makeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "dressup-headless-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("Could not make a temporary folder from " + pattern + ": " + std::strerror(errno));
    return pattern;
}
}  // namespace

HeadlessGame::HeadlessGame(const std::string& scene, rt::Size size, const Adjust& adjust) : dir_(makeTempDir()) {
    try {
        rt::EngineOptions o = headlessOptions(dir_, scene, size);
        if (adjust) adjust(o);
        engine_ = makeHeadlessEngine(o);
        // Each game starts as a new process would: a game earlier in this process leaves the
        // class-wide fields (the carousel's page, the outfit's ids) where its play left them.
        rt::Registry::instance().resetClassFields();
        engine_->startUp();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder must be removed here.
        // The error_code form keeps a failed removal from replacing the original exception.
        engine_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        throw;
    }
}

HeadlessGame::~HeadlessGame() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

long long HeadlessGame::frames(int n) {
    long long before = engine_->backend().framesDrawn();
    // Stops early once the game quits. The result counts drawn frames, which need not equal the
    // loop's passes.
    for (int i = 0; i < n && engine_->running(); ++i) engine_->frame();
    return engine_->backend().framesDrawn() - before;
}

}  // namespace testsupport
