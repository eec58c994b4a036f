// What loading a scene costs in memory: every allocation of this test binary is counted, so a
// load that copies subtrees per level, or expands a prefab bomb, shows as a peak far above the
// file it read.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/test_game.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};

void* counted(size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    size_t now = liveBytes += malloc_usable_size(p);
    for (size_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {}
    return p;
}

void uncounted(void* p) {
    if (!p) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return counted(n); }
void* operator new[](size_t n) { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

namespace {

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// The most memory in use at once while the scene loads, above what was in use before.
size_t peakWhileLoading(testsupport::TestGame& g, const std::string& scene) {
    size_t before = liveBytes;
    peakBytes = before;
    try {
        g.loader.buildDetached(g.world, scene);
    } catch (const rt::SceneError&) {}
    return peakBytes - before;
}

TEST(SceneLoaderMemory, DeepChildrenCostAboutTheirFile) {
    testsupport::TestGame g;
    // 95 objects one inside the other, each with 4 KB of its own.
    const std::string note = R"(, "comment": ")" + std::string(4096, 'c') + "\"";
    const std::string text = R"({"objects": [)" + repeat(R"({"name": "N")" + note + R"(, "children": [)", 94) +
                             R"({"name": "N"})" + repeat("]}", 94) + "]}";
    g.addScene("Deep", text);
    size_t peak = peakWhileLoading(g, "Deep");
    EXPECT_LT(peak, 10 * text.size()) << "peak " << peak << " bytes for a file of " << text.size();
}

TEST(SceneLoaderMemory, APrefabBombStopsSmall) {
    testsupport::TestGame g;
    for (int i = 0; i < 8; ++i) {
        std::string child = i < 7 ? R"({"prefab": "B)" + std::to_string(i + 1) + "\"}" : R"({"name": "Leaf"})";
        std::string children = child;
        for (int k = 1; k < 12; ++k) children += ", " + child;
        g.addPrefab("B" + std::to_string(i), R"({"object": {"name": "B", "children": [)" + children + "]}}");
    }
    g.addScene("Bomb", R"({"objects": [{"prefab": "B0"}]})");
    size_t peak = peakWhileLoading(g, "Bomb");
    EXPECT_LT(peak, size_t(64) << 20) << "peak " << peak << " bytes";
}

}  // namespace
