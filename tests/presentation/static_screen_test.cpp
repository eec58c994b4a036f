// A screen where nothing moves is not drawn again: the benchmark screen and the game's
// scenes without looping animations settle, after which frames run without a redraw until
// something really changes (a photo), and settle again after it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "rt/backend.h"
#include "app/desktop_wiring.h"
#include "game/config.h"
#include "game/register.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/script.h"
#include "rt/world.h"

namespace {

namespace fs = std::filesystem;

struct Headless {
    fs::path dir;
    std::unique_ptr<rt::Engine> engine;
    Headless(const std::string& scene, const fs::path& sceneDir = {}) {
        static bool registered = false;
        if (!registered) {
            game::registerAll(rt::Registry::instance());
            registered = true;
        }
        char tmpl[] = "/tmp/dressup-static-test-XXXXXX";
        dir = ::mkdtemp(tmpl);
        rt::EngineOptions o;
        o.activityClass = game::config::kActivityClass;
        o.headless = true;
        o.scene = scene;
        o.assetsDir = DRESSUP_TEST_ASSETS;
        o.sceneDir = sceneDir;
        o.dataDir = dir / "data";
        o.galleryDir = dir / "gallery";
        o.openUrls = false;
        o.todayYear = 2026, o.todayMonth = 12, o.todayDay = 23;
        engine = std::make_unique<rt::Engine>(o, app::desktopWiring());
        engine->startUp();
    }
    ~Headless() {
        engine.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Runs n frames; returns how many of them were drawn.
    long long frames(int n) {
        long long before = engine->backend().framesDrawn();
        for (int i = 0; i < n && engine->running(); ++i) engine->frame();
        return engine->backend().framesDrawn() - before;
    }
};

TEST(StaticScreen, TheBenchmarkScreenIsDrawnOnceAndAgainOnlyForThePhoto) {
    Headless h("Bench", fs::path(DRESSUP_TEST_ASSETS) / "bench");
    EXPECT_EQ(h.engine->world().sceneName(), "Bench");
    EXPECT_EQ(h.frames(1), 1);
    EXPECT_EQ(h.frames(96), 0);   // four seconds of frames, none drawn
    // The camera: the button hides for the photo, the flash plays, the button comes back.
    rt::SceneObject* camera = h.engine->world().findPath("Canvas/Camera");
    ASSERT_TRUE(camera);
    h.engine->input().pushPointer({rt::PointerEvent::Down, {1660, 990}});
    h.engine->input().pushPointer({rt::PointerEvent::Up, {1660, 990}});
    EXPECT_GT(h.frames(24), 0);
    EXPECT_EQ(h.frames(24), 0);
    EXPECT_EQ(fs::directory_iterator(h.dir / "gallery") != fs::directory_iterator(), true);
}

TEST(StaticScreen, GameScenesWithoutLoopingAnimationsSettle) {
    rt::logging::setQuiet(true);
    for (const char* scene : {"DressUp1", "DressUp2", "Scene4"}) {
        SCOPED_TRACE(scene);
        Headless h(scene);
        h.frames(24 * 12);   // the curtains open, the first message shows and closes
        EXPECT_EQ(h.frames(96), 0);
    }
    rt::logging::setQuiet(false);
}

}  // namespace
