// A screen where nothing moves is not drawn again: the benchmark screen and the game's
// scenes without looping animations settle (but for the characters' blinks), after which frames run without a redraw until
// something really changes (a photo), and settle again after it.
#include <gtest/gtest.h>

#include <filesystem>

#include "rt/engine.h"
#include "rt/log.h"
#include "rt/world.h"
#include "support/headless/headless_game.h"

namespace {

namespace fs = std::filesystem;

using testsupport::HeadlessGame;

TEST(StaticScreen, TheBenchmarkScreenIsDrawnOnceAndAgainOnlyForThePhoto) {
    HeadlessGame h("Bench", {1920, 1080},
                   [](rt::EngineOptions& o) { o.sceneDir = fs::path(DRESSUP_TEST_ASSETS) / "bench"; });
    rt::Engine& engine = h.engine();
    EXPECT_EQ(engine.world().sceneName(), "Bench");
    EXPECT_EQ(h.frames(1), 1);
    EXPECT_EQ(h.frames(96), 0);  // four seconds of frames, none drawn
    // The camera: the button hides for the photo, the flash plays, the button comes back.
    rt::SceneObject* camera = engine.world().findPath("Canvas/Camera");
    ASSERT_TRUE(camera);
    engine.input().pushPointer({rt::PointerEvent::Down, {1660, 990}});
    engine.input().pushPointer({rt::PointerEvent::Up, {1660, 990}});
    EXPECT_GT(h.frames(24), 0);
    EXPECT_EQ(h.frames(24), 0);
    EXPECT_EQ(fs::directory_iterator(h.dir() / "gallery") != fs::directory_iterator(), true);
}

TEST(StaticScreen, GameScenesWithoutLoopingAnimationsSettle) {
    rt::logging::setQuiet(true);
    struct Case {
        const char* scene;
        int characters;
    };
    for (Case c : {Case{"DressUp1", 1}, Case{"DressUp2", 1}, Case{"Scene4", 2}}) {
        SCOPED_TRACE(c.scene);
        HeadlessGame h(c.scene);
        h.frames(24 * 12);  // the curtains open, the first message shows and closes
        // Only the characters' blinks draw: in four seconds at most two each (eyes shut, open).
        EXPECT_LE(h.frames(96), 4 * c.characters);
    }
    rt::logging::setQuiet(false);
}

}  // namespace
