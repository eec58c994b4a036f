// The game's own scenes, headless at 1920x1080: one frame of each (frame calls and a full
// redraw, and a frame in which nothing visible changed), a scene load, a sprite decode and
// the PNG encode of a real drawn frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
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

// The first second of a scene, from the scene before it in a fresh game, so that nothing of
// the new scene is decoded yet: "worst_ms" is the slowest of those 25 frames (the load and a
// second of the scene), "worst_at" which one (0 loads it), "first_ms" the loading one and
// "mean_ms" their mean. The player feels the worst one. With `leave` the scene is entered as a
// leave enters it: prepared ahead when the curtains start and loaded 1.1 s later; without,
// loaded cold (as every scene was before the leaves prepared them).
void BM_SceneFirstSecond(benchmark::State& state, const char* from, const char* scene, bool leave) {
    double worst = 0, first = 0, sum = 0;
    int worstAt = 0;
    long long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = settledGame(from);
        rt::Engine& engine = g->engine();
        if (leave) {
            engine.world().prepareAhead(scene);
            for (int i = 0; i < 26; ++i) engine.frame();
        }
        engine.world().loadScene(scene);
        state.ResumeTiming();
        for (int i = 0; i < 25; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            engine.frame();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > worst) worst = ms, worstAt = i;
            if (i == 0) first = std::max(first, ms);
            sum += ms;
            ++frames;
        }
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["first_ms"] = first;
    state.counters["worst_at"] = worstAt;  // which frame: 0 loads the scene
    state.counters["mean_ms"] = frames ? sum / double(frames) : 0;
}

void registerSceneBenchmarks() {
    const std::pair<const char*, const char*> entered[] = {
        {"MainMenu", "LevelMap"}, {"LevelMap", "DressUp1"}, {"DressUp1", "DressUp2"}, {"DressUp2", "Hunt1"},
        {"Hunt1", "Scene4"},      {"Scene4", "MainMenu"},   {"MainMenu", "Album"}};
    for (bool leave : {false, true})
        for (auto [from, to] : entered)
            benchmark::RegisterBenchmark(
                (std::string("BM_SceneFirstSecond/") + to + (leave ? "/leave" : "/cold")).c_str(), BM_SceneFirstSecond,
                from, to, leave)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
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
