// The cost of the frame loop and of building scenes, without drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "game/register.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/resources.h"
#include "rt/scene_loader.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/world.h"

namespace {

// About the least work a component can do in a frame, so the loop around it dominates. At 24
// frames a second the angle grows by 3.75 a frame.
class Spinner : public rt::Component {
    RT_COMPONENT(Spinner)
public:
    float angle = 0;
    void onFrame() override { angle += rt::frameDelta() * 90.0f; }
    // Ties the "angle" key in the scene text to the member, so each loaded Spinner starts at 1.5.
    static void reflect(rt::ClassBuilder<Spinner>& b) { b.field("angle", &Spinner::angle); }
};

std::string sceneOf(int count) {
    std::string s = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < count; ++i) {
        // A comma goes before each object but the first, as JSON allows no trailing one.
        if (i) s += ",";
        s += R"({"name": "O)" + std::to_string(i) + R"(", "rect": {"pos": [1, 2], "size": [10, 10]},
               "components": [{"type": "Spinner", "angle": 1.5}]})";
    }
    return s + "]}]}";
}

struct Fixture {
    rt::Resources resources{DRESSUP_BENCH_ASSETS};
    rt::SceneLoader loader{DRESSUP_BENCH_ASSETS};
    rt::World world;
    Fixture() {
        rt::logging::setQuiet(true);
        // The scene text names Spinner by type, so it is registered before any load.
        rt::Registry::instance().add<Spinner>();
        rt::services().world = &world;
        rt::uiServices().resources = &resources;
        world.setSceneSource(&loader);
        loader.addSceneText("Thousand", sceneOf(1000));
    }
};

void BM_FrameWith1000Updates(benchmark::State& state) {
    Fixture f;
    f.world.loadSceneNow("Thousand");
    // One frame outside the timing takes the work of a first frame.
    f.world.runFrame(1.0f / 24);
    for (auto _ : state) f.world.runFrame(1.0f / 24);
    // One item is one Spinner update, a thousand a frame.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Updates);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        // From the second pass on, this also replaces the previous thousand objects, so their
        // teardown is timed too.
        f.world.loadSceneNow("Thousand");
        benchmark::DoNotOptimize(f.world.sceneRoots().size());
    }
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
