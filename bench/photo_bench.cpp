// The whole stall of one photo in the frame of the capture: the game's export of a
// 1920x1080 texture (PNG encode, the bitmap decode and the gallery write behind the bridge),
// into an empty gallery and into one that already holds 100,000 files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "game/config.h"
#include "game/photo/screen_shot.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/screen.h"

namespace {

// A frame with flat areas and a soft figure, like a dressed character on a background.
rt::Texture2D photoLikeTexture() {
    rt::Texture2D t(1920, 1080);
    auto& p = t.pixels();
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = &p.data[(size_t(y) * p.width + x) * 3];
            int dx = x - 960, dy = y - 540;
            bool figure = dx * dx / 4 + dy * dy < 420 * 420;
            px[0] = figure ? uint8_t(210 + (y >> 6)) : uint8_t(100 + (y >> 3));
            px[1] = figure ? uint8_t(130 + (x & 3)) : uint8_t(150 + (x >> 5));
            px[2] = figure ? 160 : 225;
        }
    return t;
}

void BM_PhotoSaveImageToGallery(benchmark::State& state) {
    rt::logging::setQuiet(true);
    char tmpl[] = "/tmp/dressup-photo-bench-XXXXXX";
    std::filesystem::path dir = ::mkdtemp(tmpl);
    std::filesystem::create_directories(dir / "DressUp");
    for (int64_t n = 0; n < state.range(0); ++n) {
        char name[64];
        std::snprintf(name, sizeof name, "photo-20260101-%06d-%03d.png", int(n / 1000), int(n % 1000));
        std::ofstream(dir / "DressUp" / name);
    }
    rt::DesktopJavaBridge::Config config;
    config.activityClass = game::config::kActivityClass;
    config.galleryDir = dir / "DressUp";
    rt::DesktopJavaBridge java(config);
    rt::JavaBridge* before = rt::platformServices().java;
    rt::platformServices().java = &java;
    game::ScreenShot::forgetActivity();
    const rt::Texture2D photo = photoLikeTexture();
    for (auto _ : state) {
        std::string uri = game::ScreenShot::SaveImageToGallery(photo, "test", "test");
        benchmark::DoNotOptimize(uri);
        java.clearCalls();
    }
    game::ScreenShot::forgetActivity();
    rt::platformServices().java = before;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhotoSaveImageToGallery)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
