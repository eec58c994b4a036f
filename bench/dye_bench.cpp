// Drawing a dyed sprite against drawing the same sprite plain: once made, a recoloured
// sprite is a sprite like any other, so the two frames should cost the same. Also the one-off
// cost of recolouring a character-sized layer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "rt/backend.h"
#include "rt/log.h"
#include "rt/recolour.h"
#include "rt/resources.h"
#include "rt/screen.h"
#include "rt/sdl_backends.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace {

namespace fs = std::filesystem;

// A 700x1000 garment-like layer: a soft-edged shape with shading, a dark outline and a lot
// of clear canvas around it, as the character's layers are.
rt::PixelBuffer layer() {
    rt::PixelBuffer p;
    p.width = 700;
    p.height = 1000;
    p.channels = 4;
    p.data.assign(p.stride() * p.height, 0);
    for (int y = 380; y < 760; ++y)
        for (int x = 180; x < 520; ++x) {
            float dx = (x - 350) / 170.0f, dy = (y - 570) / 190.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            uint8_t* px = &p.data[(size_t(y) * p.width + x) * 4];
            bool edge = d > 0.96f;
            float shade = 1 - 0.25f * float(x - 180) / 340;
            px[0] = edge ? 70 : uint8_t(240 * shade);
            px[1] = edge ? 50 : uint8_t(190 * shade);
            px[2] = edge ? 60 : uint8_t(215 * shade);
            px[3] = uint8_t(std::clamp((1 - d) * 400, 0.0f, 255.0f));
        }
    return p;
}

void writePng(const fs::path& file, const rt::PixelBuffer& px) {
    auto bytes = rt::png::encode(px);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

const rt::HslShift kShift{200, 95, 0, 205, 28};

struct Frame {
    fs::path dir = fs::temp_directory_path() / "dressup-dye-bench";
    rt::Resources resources{dir};
    rt::World world;
    std::unique_ptr<rt::Backend> backend;

    explicit Frame(bool dyed) {
        rt::logging::setQuiet(true);
        writePng(dir / "Bench/Layer.png", layer());
        rt::services().world = &world;
        backend = rt::makeHeadlessBackend({});
        rt::uiServices().resources = &resources;
        rt::uiServices().screen = backend.get();
        auto& canvas = world.createObject("Canvas");
        canvas.editRect().anchorLo = {0, 0};
        canvas.editRect().anchorHi = {1, 1};
        canvas.editRect().size = {0, 0};
        std::string key = dyed ? rt::recolouredKey("Bench/Layer", kShift) : "Bench/Layer";
        // Six characters' worth of the layer: three at the sprite's size, three scaled.
        for (int i = 0; i < 6; ++i) {
            auto& o = world.createObject("Layer" + std::to_string(i), &canvas);
            o.editRect().anchorLo = o.editRect().anchorHi = {0, 0};
            o.editRect().pivot = {0, 0};
            o.editRect().pos = {float(i * 200), float((i % 2) * 40)};
            o.editRect().size = i < 3 ? rt::Vec2{700, 1000} : rt::Vec2{602, 860};
            o.add<rt::Image>().setSprite(resources.sprite(key));
        }
        // Made, resampled and in textures outside the timing (a copy at a new size is made
        // once the size has been drawn in more than one frame).
        for (int i = 0; i < 3; ++i) {
            world.markDirty();
            backend->draw(world);
        }
    }
    ~Frame() {
        world.clear();
        rt::services() = rt::Services{};
        rt::uiServices() = rt::UiServices{};
    }
};

void BM_DrawLayers(benchmark::State& state) {
    Frame f(state.range(0) != 0);
    const uint64_t made = rt::recolourCount();
    for (auto _ : state) {
        f.world.markDirty();
        f.backend->draw(f.world);
    }
    state.counters["recoloured_while_drawing"] = double(rt::recolourCount() - made);
    state.SetLabel(state.range(0) ? "dyed" : "plain");
}
BENCHMARK(BM_DrawLayers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RecolourLayer(benchmark::State& state) {
    const rt::PixelBuffer plain = layer();
    for (auto _ : state) {
        rt::PixelBuffer p = plain;
        rt::recolour(p, kShift);
        benchmark::DoNotOptimize(p.data.data());
    }
}
BENCHMARK(BM_RecolourLayer)->Unit(benchmark::kMillisecond);

}  // namespace
