// The platform side of one photo: the bridge decodes the PNG into a bitmap and the media
// store writes it into the gallery folder (the PNG encode itself is measured with the
// presentation benchmarks).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "game/config.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/screen.h"

namespace {

// A 1920x1080 frame with flat areas and soft shapes, like the game's art.
rt::PixelBuffer gameLikeFrame() {
    rt::PixelBuffer p;
    p.width = 1920;
    p.height = 1080;
    p.channels = 3;
    p.data.resize(size_t(p.width) * p.height * 3);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* px = &p.data[(size_t(y) * p.width + x) * 3];
            int dx = x - 960, dy = y - 540;
            // An ellipse around the centre: dividing the square of dx by 4 makes it twice as wide
            // as high, reaching about 800 pixels to each side and 400 up and down.
            bool figure = dx * dx / 4 + dy * dy < 400 * 400;
            // The shifts keep every sum within a byte: in the background y = 1079 gives 90 + 134 =
            // 224, and in the figure y = 939 gives 200 + 29 = 229.
            px[0] = figure ? uint8_t(200 + (y >> 5)) : uint8_t(90 + (y >> 3));
            px[1] = figure ? 120 : uint8_t(160 + (x >> 5));
            px[2] = figure ? uint8_t(150 + (x & 7)) : 220;
        }
    return p;
}

void BM_GalleryExportThroughTheBridge(benchmark::State& state) {
    rt::logging::setQuiet(true);
    // mkdtemp writes the finished name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/dressup-bench-XXXXXX";
    std::filesystem::path dir = ::mkdtemp(tmpl);
    rt::DesktopJavaBridge::Config config;
    config.activityClass = game::config::kActivityClass;
    config.galleryDir = dir / "DressUp";
    rt::DesktopJavaBridge java(config);
    const rt::JavaBytes png = rt::png::encode(gameLikeFrame());
    // The classes, the activity and the resolver are looked up once, before the loop, so the
    // timing holds only the decode, the insert and the clean-up of each pass.
    rt::JavaObject media = java.findClass("android.provider.MediaStore$Images$Media");
    rt::JavaObject activity =
        java.getStaticObjectField(java.findClass(game::config::kActivityClass), "currentActivity");
    rt::JavaObject resolver = java.callObject(activity, "getContentResolver");
    rt::JavaObject factory = java.findClass("android.graphics.BitmapFactory");
    for (auto _ : state) {
        rt::JavaObject bitmap =
            java.callStaticObject(factory, "decodeByteArray", {png, int32_t{0}, static_cast<int32_t>(png.size())});
        std::string uri = java.callStaticString(media, "insertImage", {resolver, bitmap, "test", "test"});
        benchmark::DoNotOptimize(uri);
        java.release(bitmap);
        java.clearCalls();
    }
    state.counters["png_bytes"] = double(png.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GalleryExportThroughTheBridge)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The decode half of BM_GalleryExportThroughTheBridge, with the same frame and the same call; the
// difference between the two results is roughly the cost of the insert.
void BM_BitmapFactoryDecode(benchmark::State& state) {
    rt::logging::setQuiet(true);
    // Nothing is inserted here, so the gallery folder need not exist. Designated initialisers have
    // to keep the order in which Config declares its fields.
    rt::DesktopJavaBridge java(
        rt::DesktopJavaBridge::Config{.galleryDir = "/nonexistent", .activityClass = game::config::kActivityClass});
    const rt::JavaBytes png = rt::png::encode(gameLikeFrame());
    rt::JavaObject factory = java.findClass("android.graphics.BitmapFactory");
    for (auto _ : state) {
        rt::JavaObject bitmap =
            java.callStaticObject(factory, "decodeByteArray", {png, int32_t{0}, static_cast<int32_t>(png.size())});
        java.release(bitmap);
        java.clearCalls();
    }
}
BENCHMARK(BM_BitmapFactoryDecode)->Unit(benchmark::kMillisecond);

}  // namespace
