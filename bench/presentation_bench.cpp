// The cost of drawing one full 1920x1080 frame headless (a background and 40 layered
// sprites with alpha) and of encoding that frame as PNG.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "rt/backend.h"
#include "rt/log.h"
#include "rt/resources.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace {

namespace fs = std::filesystem;

void writePng(const fs::path& file, const rt::PixelBuffer& px) {
    auto bytes = rt::png::encode(px);
    // The folder has to exist before the stream opens, since ofstream creates files but not
    // directories. A PNG left by an earlier run is overwritten.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A soft vertical gradient with a few bands, like the game's backgrounds.
rt::PixelBuffer background() {
    rt::PixelBuffer p;
    p.width = 1920;
    p.height = 1080;
    p.channels = 3;
    p.data.resize(p.stride() * p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            uint8_t* d = &p.data[(size_t(y) * p.width + x) * 3];
            // Slanted bands 160 pixels wide: on row 0 the colour switches at x = 160, and by row
            // 480 the pattern has moved 160 pixels left, so x = 0 is already in the second band.
            bool band = ((x + y / 3) / 160) % 2 == 0;
            // Integer steps that stay within a byte: from the top row to the bottom, red falls
            // from 250 to 221 and blue rises from 235 to 254.
            d[0] = uint8_t(250 - y * 30 / 1080);
            d[1] = uint8_t(band ? 220 : 205);
            d[2] = uint8_t(235 + y * 20 / 1080);
        }
    return p;
}

// A disc with a soft edge and a stripe: alpha everywhere around the shape.
rt::PixelBuffer item(int size, int hue) {
    rt::PixelBuffer p;
    p.width = p.height = size;
    p.channels = 4;
    p.data.resize(p.stride() * p.height);
    // The disc stops short of the canvas edge: at size 256 the radius is 115.2, which leaves about
    // 13 clear pixels on each side.
    float r = size * 0.45f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x - size / 2.0f, dy = y - size / 2.0f;
            // Coverage falls from 1 to 0 over the last pixel inside the radius.
            float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* d = &p.data[(size_t(y) * size + x) * 4];
            d[0] = uint8_t(hue * 37 % 256);
            d[1] = uint8_t((y * 255) / size);
            d[2] = uint8_t(200 - hue * 13 % 100);
            // Alpha peaks at 230, not 255, so even the middle of a disc has to be blended with
            // what lies under it.
            d[3] = uint8_t(a * 230);
        }
    return p;
}

// Holds what one benchmark draws. The global services point at its members, so only one may be
// alive at a time. `dir` is declared before `resources`, which is initialised from it.
struct Scene {
    fs::path dir = fs::temp_directory_path() / "dressup-presentation-bench";
    rt::Resources resources{dir};
    rt::World world;
    std::unique_ptr<rt::Backend> backend;

    Scene() {
        rt::logging::setQuiet(true);
        writePng(dir / "Bench/Background.png", background());
        for (int i = 0; i < 4; ++i) writePng(dir / ("Bench/Item" + std::to_string(i) + ".png"), item(256 + 64 * i, i));
        rt::services().world = &world;
        backend = rt::makeHeadlessBackend({});
        rt::uiServices().resources = &resources;
        rt::uiServices().screen = backend.get();
        auto& canvas = world.createObject("Canvas");
        canvas.editRect().anchorLo = {0, 0};
        canvas.editRect().anchorHi = {1, 1};
        canvas.editRect().size = {0, 0};
        auto& bg = world.createObject("Background", &canvas);
        bg.editRect() = canvas.rect();
        bg.add<rt::Image>().setSprite(resources.sprite("Bench/Background"));
        for (int i = 0; i < 40; ++i) {
            auto& o = world.createObject("Item" + std::to_string(i), &canvas);
            o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
            o.editRect().pivot = {0, 0};
            // The multipliers scatter the items the same way on every run: item 10 lands at (510,
            // 570).
            o.editRect().pos = {float((i * 211) % 1600), float((i * 137) % 800)};
            // Sizes run 220, 290, 360, 430, 500 against art of 256, 320, 384 and 448, so there is
            // scaling both ways: item 0 shrinks from 256 to 220, item 4 grows from 256 to 500.
            float size = 220.0f + (i % 5) * 70.0f;  // most are scaled, as item art is
            o.editRect().size = {size, size};
            auto& img = o.add<rt::Image>();
            img.setSprite(resources.sprite("Bench/Item" + std::to_string(i % 4)));
            // Items 7, 15, 23, 31 and 39, all of them using Item3.
            if (i % 8 == 7) img.setColor({1, 1, 1, 0.7f});  // a few fade, most are drawn as they are
        }
        // The results are dropped; asking for the pixels here keeps that work in the set-up.
        for (int i = 0; i < 4; ++i) resources.sprite("Bench/Item" + std::to_string(i))->pixels();
        resources.sprite("Bench/Background")->pixels();
        world.markDirty();
        backend->draw(world);  // textures made once, outside the timing
    }
    // The world is emptied while the services are still set; then the globals are reset, so that
    // they don't point at members about to be destroyed.
    ~Scene() {
        world.clear();
        rt::services() = rt::Services{};
        rt::uiServices() = rt::UiServices{};
    }
};

void BM_DrawFullFrame40Sprites(benchmark::State& state) {
    Scene s;
    for (auto _ : state) {
        // Without this mark the loop would measure the same thing as BM_UnchangedFrame.
        s.world.markDirty();
        s.backend->draw(s.world);
    }
}
BENCHMARK(BM_DrawFullFrame40Sprites)->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
    Scene s;
    // The frame that stands is the one the Scene constructor drew.
    for (auto _ : state) s.backend->draw(s.world);  // nothing changed: the last frame stands
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

void BM_EncodeFramePng(benchmark::State& state) {
    Scene s;
    rt::PixelBuffer frame = s.backend->readBack(0, 0, 1920, 1080);
    size_t bytes = 0;
    for (auto _ : state) {
        auto png = rt::png::encode(frame);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = double(bytes);
    // Throughput counts the raw pixels going in, not the PNG bytes coming out.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.data.size()));
}
BENCHMARK(BM_EncodeFramePng)->Unit(benchmark::kMillisecond);

void BM_ReadBackFrame(benchmark::State& state) {
    // Not named again, but it must outlive the loop: its constructor drew the frame and set the
    // global screen.
    Scene s;
    for (auto _ : state) {
        // Made anew each time, so the texture's allocation is part of the measured cost.
        rt::Texture2D tex(1920, 1080);
        tex.readBack({0, 0, 1920, 1080}, 0, 0);
        benchmark::DoNotOptimize(tex.pixels().data.data());
    }
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond);

}  // namespace
