// How hard the hunt is for a newcomer who taps at random: the real Hunt1 scene, headless, taps
// spread evenly over the screen until all six things are found. A tap finds a thing only where
// the thing is the topmost target, so what lies in front of it (and takes the press) hides it.
// The counter "taps" is the mean number of taps a random searcher needs, "median" the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "rt/engine.h"
#include "rt/log.h"
#include "rt/ui_events.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

// Taps until the six are found (at most `limit`), each thing leaving once it is hit.
int searchOnce(rt::World& world, rt::Size screen, std::mt19937& rng, int limit) {
    std::vector<rt::SceneObject*> things;
    for (int n = 1; n <= 6; ++n) things.push_back(world.findPath("Canvas/Picture/Find" + std::to_string(n)));
    std::uniform_real_distribution<float> x(0, float(screen.w)), y(0, float(screen.h));
    int left = 6, taps = 0;
    while (left > 0 && taps < limit) {
        ++taps;
        rt::SceneObject* hit = rt::ui::topmostTargetAt(world, {x(rng), y(rng)});
        for (rt::SceneObject*& t : things)
            if (t && hit == t) {
                t->setActive(false);
                t = nullptr;
                --left;
            }
    }
    for (int n = 1; n <= 6; ++n) world.findPath("Canvas/Picture/Find" + std::to_string(n))->setActive(true);
    return taps;
}

void BM_HuntRandomSearcher(benchmark::State& state) {
    rt::logging::setQuiet(true);
    const rt::Size screen{int(state.range(0)), int(state.range(1))};
    testsupport::HeadlessGame g("Hunt1", screen);
    g.frames(150);  // the opening bands and the first message are gone
    std::mt19937 rng(7);
    std::vector<int> taps;
    for (auto _ : state) taps.push_back(searchOnce(g.engine().world(), screen, rng, 1000000));
    double sum = 0;
    for (int t : taps) sum += t;
    std::sort(taps.begin(), taps.end());
    state.counters["taps"] = sum / double(taps.size());
    state.counters["median"] = double(taps[taps.size() / 2]);
}

BENCHMARK(BM_HuntRandomSearcher)->Args({1920, 1080})->Args({1440, 1080})->Args({2520, 1080})->Iterations(400);

}  // namespace
