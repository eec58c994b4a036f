// The game's own scenes, headless at 1920x1080: one frame of each (frame calls and a full
// redraw, and a frame in which nothing visible changed), a scene load, a sprite decode and
// the PNG encode of a real drawn frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <string>

#include "rt/backend.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "support/headless/headless_game.h"

namespace {

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

const char* const kScenes[] = {"MainMenu", "LevelMap", "DressUp1", "DressUp2", "Hunt1", "Scene4"};

// The real game, headless at 1920x1080, started on one scene and run for two seconds of game
// time so that opening animations and first decodes are over before anything is timed.
std::unique_ptr<testsupport::HeadlessGame> settledGame(const char* scene) {
    rt::logging::setQuiet(true);
    auto g = std::make_unique<testsupport::HeadlessGame>(scene);
    g->frames(48);
    return g;
}

// Updates, routines and a full redraw of the scene, as in a frame where everything moved.
void BM_SceneFrame(benchmark::State& state, const char* scene) {
    auto g = settledGame(scene);
    rt::Engine& engine = g->engine();
    for (auto _ : state) {
        engine.world().markDirty();
        engine.frame();
    }
    state.counters["drawn"] = double(engine.backend().framesDrawn());
}

// A frame of the same scene left alone: frame calls and routines; drawing is skipped unless
// something visible changed (a looping animation, a timer showing a message).
void BM_SceneIdleFrame(benchmark::State& state, const char* scene) {
    auto g = settledGame(scene);
    rt::Engine& engine = g->engine();
    long long drawn = engine.backend().framesDrawn();
    for (auto _ : state) engine.frame();
    state.counters["redrawn"] =
        benchmark::Counter(double(engine.backend().framesDrawn() - drawn), benchmark::Counter::kAvgIterations);
}

// Loading a scene while the game runs: the old scene destroyed, the file parsed, the tree
// built, onCreate and onEnabled over it (sprites decode on worker threads afterwards).
void BM_LoadScene(benchmark::State& state, const char* scene) {
    auto g = settledGame("LevelMap");
    rt::Engine& engine = g->engine();
    for (auto _ : state) {
        engine.world().loadSceneNow(scene);
        benchmark::DoNotOptimize(engine.world().sceneRoots().size());
    }
}

void registerSceneBenchmarks() {
    for (const char* s : kScenes) {
        benchmark::RegisterBenchmark((std::string("BM_SceneFrame/") + s).c_str(), BM_SceneFrame, s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_SceneIdleFrame/") + s).c_str(), BM_SceneIdleFrame, s)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* s : {"DressUp1", "Hunt1", "Scene4"})
        benchmark::RegisterBenchmark((std::string("BM_LoadScene/") + s).c_str(), BM_LoadScene, s)
            ->Unit(benchmark::kMillisecond);
}
const bool kRegistered = (registerSceneBenchmarks(), true);

// Decoding one built sprite file into pixels: a character layer, a benchmark sprite and a
// full-screen background.
void BM_DecodeSprite(benchmark::State& state, const char* resource) {
    rt::logging::setQuiet(true);
    std::string file = std::string(DRESSUP_BENCH_ASSETS) + "/" + resource + ".png";
    size_t bytes = 0;
    for (auto _ : state) {
        rt::PixelBuffer p = rt::png::decodeFile(file);
        bytes = p.data.size();
        benchmark::DoNotOptimize(p.data.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK_CAPTURE(BM_DecodeSprite, Body700x1000, "Sprites/Personaj/Body/E-body1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSprite, Bench400x600, "Bench/Sprite01")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeSprite, Background1920x1080, "Backgrounds/DressUp1")->Unit(benchmark::kMillisecond);

// The PNG encode of the photo scene's drawn frame (real art, where the presentation
// benchmark encodes a synthetic one).
void BM_EncodeScenePng(benchmark::State& state) {
    rt::PixelBuffer frame;
    {
        auto g = settledGame("Scene4");  // gone before the timing, with its audio thread
        g->engine().world().markDirty();
        g->engine().frame();
        frame = g->engine().backend().readBack(0, 0, 1920, 1080);
    }
    size_t bytes = 0;
    double cpu0 = processCpuSeconds();
    for (auto _ : state) {
        auto png = rt::png::encode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    // The encode runs on several threads: what they all spent, per encode.
    state.counters["cpu_all_threads_ms"] = (processCpuSeconds() - cpu0) * 1000 / double(state.iterations());
    state.counters["png_bytes"] = double(bytes);
}
BENCHMARK(BM_EncodeScenePng)->Unit(benchmark::kMillisecond);

}  // namespace
