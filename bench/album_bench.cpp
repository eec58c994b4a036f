// The album over a gallery of 500 full-screen photos, headless at 1920x1080: the frames from
// opening it until the thumbnails on screen are made, and frames while a finger scrolls
// through all of it. The thumbnails are made on worker threads, so what counts is the worst
// frame on the main thread ("worst_ms" in wall time, "worst_cpu_ms" in the main thread's CPU
// time), not the time until they are all there.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/photo/album.h"
#include "rt/engine.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

// Copies of a real photo of Scene4, the newest first by name and file time.
std::unique_ptr<testsupport::HeadlessGame> albumGame(int photos) {
    rt::logging::setQuiet(true);
    auto g = std::make_unique<testsupport::HeadlessGame>("Scene4");
    g->frames(48);
    rt::Engine& e = g->engine();
    e.world().markDirty();
    e.frame();
    rt::PixelBuffer shot = rt::screen().readBack(0, 0, 1920, 1080);
    auto bytes = rt::png::encode(shot);
    fs::path dir = e.galleryDir();
    fs::create_directories(dir);
    auto now = fs::file_time_type::clock::now();
    for (int n = 0; n < photos; ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "photo-20261225-%06d-%03d.png", 100000 + n % 60, n);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        fs::last_write_time(dir / name, now - std::chrono::seconds(n));
    }
    return g;
}

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// One frame's wall time; its main-thread CPU time goes into `cpu` (a loaded machine stretches
// the wall time, not the work).
double timedFrame(rt::Engine& e, double& cpu) {
    double c0 = threadCpuMs();
    auto t0 = std::chrono::steady_clock::now();
    e.frame();
    cpu = std::max(cpu, threadCpuMs() - c0);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Opening the album and running frames until the rows on screen have their thumbnails (or,
// with no photos, for a second). The first frame after the load starts the scene and draws
// it whole, as any scene's does; "first_ms" is that frame, "worst_ms" the worst of the rest.
void BM_AlbumOpen(benchmark::State& state) {
    const int photos = int(state.range(0));
    auto g = albumGame(photos);
    rt::Engine& e = g->engine();
    double first = 0, worst = 0, total = 0, firstCpu = 0, worstCpu = 0;
    long frames = 0;
    for (auto _ : state) {
        e.world().loadSceneNow("Album");
        first = std::max(first, timedFrame(e, firstCpu));
        auto* album = e.world().firstOfType<game::Album>();
        for (int i = 0; i < (photos ? 2000 : 24) && (!photos || album->thumbnailsHeld() < 12); ++i) {
            double ms = timedFrame(e, worstCpu);
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
    }
    state.counters["first_ms"] = first;
    state.counters["first_cpu_ms"] = firstCpu;
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["frame_ms"] = total / double(std::max(1L, frames));
    state.counters["frames_to_fill"] = double(frames) / double(state.iterations());
}

// A finger dragging the grid up and down over all 500 photos, one move a frame.
void BM_AlbumScrollFrame(benchmark::State& state) {
    auto g = albumGame(500);
    rt::Engine& e = g->engine();
    e.world().loadSceneNow("Album");
    for (int i = 0; i < 48; ++i) e.frame();
    double worst = 0, worstCpu = 0;
    int step = 0;
    bool down = false;
    for (auto _ : state) {
        // Strokes of 20 frames, 700 pixels each: down the grid, then back up now and then.
        if (!down) {
            e.input().pushPointer({rt::PointerEvent::Down, {960, 900}});
            down = true;
            step = 0;
        }
        float y = 900 - 35.0f * float(++step);
        e.input().pushPointer({rt::PointerEvent::Move, {960, y}});
        if (step == 20) {
            e.input().pushPointer({rt::PointerEvent::Up, {960, y}});
            down = false;
        }
        worst = std::max(worst, timedFrame(e, worstCpu));
    }
    auto* album = e.world().firstOfType<game::Album>();
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["scrolled_rows"] = album ? double(album->scroll()) / 260.0 : 0;
}

BENCHMARK(BM_AlbumOpen)->Arg(0)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AlbumScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
