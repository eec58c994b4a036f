#pragma once
// The real game on the real engine with the desktop wiring, headless, on the built assets.
//
//   testsupport::HeadlessGame h("DressUp1");      // 1920x1080, a temporary folder of its own
//   h.frames(48);
//   h.engine().world().sceneName();
//
// Tests that keep their own folder, restart the game or add scenes before it starts take the
// parts: headlessOptions() and makeHeadlessEngine().
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "rt/engine.h"

namespace testsupport {

// The assets folder this build tree built.
std::filesystem::path builtAssets();

// The game's components in the registry, once per process.
void registerGame();

// The game headless on the built assets at this size and start scene, its stored settings in
// `work`/data and its photos in `work`/gallery, links recorded rather than opened, and a fixed
// today (2026-12-23) so dated content is the same on every run.
rt::EngineOptions headlessOptions(const std::filesystem::path& work, const std::string& scene = "MainMenu",
                                  rt::Size size = {1920, 1080});

// The engine for those options on the desktop wiring, not started yet (scenes may still be
// added). Registers the game's components first.
std::unique_ptr<rt::Engine> makeHeadlessEngine(const rt::EngineOptions& options);

// The game headless in a new temporary folder, removed again with it; started on its scene.
class HeadlessGame {
public:
    using Adjust = std::function<void(rt::EngineOptions&)>;
    // `adjust` changes the options before the engine is built (a scene folder, say).
    explicit HeadlessGame(const std::string& scene, rt::Size size = {1920, 1080}, const Adjust& adjust = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    rt::Engine& engine() { return *engine_; }
    // The folder holding data/ and gallery/.
    const std::filesystem::path& dir() const { return dir_; }
    // Runs up to n frames (fewer once the game quits); returns how many of them were drawn.
    long long frames(int n);

private:
    std::filesystem::path dir_;
    std::unique_ptr<rt::Engine> engine_;
};

}  // namespace testsupport
