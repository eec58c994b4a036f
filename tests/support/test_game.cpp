/*
 * Assembles a windowless game from a world, fake screen and audio, and a scene loader, and points
 * the process-wide service tables at them. Because those tables are global, a second TestGame
 * alive at the same time would take them over from the first. Clicks and taps become queued
 * pointer events, which the frame hooks turn into UI events when the next frame runs.
 */
#include "support/test_game.h"

#include <stdexcept>

#include "game/register.h"
#include "rt/platform_services.h"
#include "rt/registry.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"

namespace testsupport {

// Ignores the position. Widening w first keeps the product out of int: 1920 x 1080 x 3 is
// 6,220,800 bytes.
rt::PixelBuffer FakeScreen::readBack(int, int, int w, int h) {
    rt::PixelBuffer pb;
    pb.width = w;
    pb.height = h;
    pb.channels = 3;
    pb.data.assign(static_cast<size_t>(w) * h * 3, 128);
    return pb;
}

// The channel is the index of the new entry, so the first sound gets 0. volumes and playing grow
// together and channels are not reused.
int FakeAudio::play(const rt::AudioClip& clip, float volume, bool) {
    history_.push_back({clip.path(), volume});
    volumes.push_back(volume);
    playing.push_back(true);
    return static_cast<int>(volumes.size()) - 1;
}
void FakeAudio::stop(int channel) {
    if (channel >= 0 && channel < static_cast<int>(playing.size())) playing[static_cast<size_t>(channel)] = false;
}
void FakeAudio::setVolume(int channel, float volume) {
    if (channel >= 0 && channel < static_cast<int>(volumes.size())) volumes[static_cast<size_t>(channel)] = volume;
}
bool FakeAudio::isPlaying(int channel) const {
    return channel >= 0 && channel < static_cast<int>(playing.size()) && playing[static_cast<size_t>(channel)];
}

class TestGame::Hooks : public rt::FrameHooks {
public:
    explicit Hooks(TestGame& g) : g_(g) {}
    void beginFrame(rt::World&) override {
        g_.input.beginFrame();
        for (auto& fn : g_.frameStart) fn();
    }
    void dispatchInput(rt::World& w) override { rt::ui::processPointerEvents(w, g_.input); }

private:
    TestGame& g_;
};

namespace {
bool registered = false;
}

TestGame::TestGame() : resources(DRESSUP_TEST_ASSETS), loader(DRESSUP_TEST_ASSETS) {
    if (!registered) {
        game::registerAll(rt::Registry::instance());
        registered = true;
    }
    rt::Registry::instance().resetClassFields();
    rt::logging::setQuiet(true);
    auto& s = rt::services();
    // Clears whatever an earlier game left before setting this game's pointers.
    s = rt::Services{};
    s.world = &world;
    s.settings = &settings;
    rt::platformServices() = {.app = &app};
    rt::uiServices() = {.resources = &resources, .input = &input, .screen = &screen, .audio = &audio};
    app.setUrlOpener([](const std::string&) { return true; });
    app.setQuitHandler([this] { world.quit(); });
    world.setSceneSource(&loader);
    hooks_ = std::make_unique<Hooks>(*this);
    world.setHooks(hooks_.get());
}

TestGame::~TestGame() {
    // Objects go while the services still point at live members; the tables are emptied afterwards
    // so none is left dangling.
    world.clear();
    rt::services() = rt::Services{};
    rt::uiServices() = rt::UiServices{};
    rt::platformServices() = rt::PlatformServices{};
}

rt::SceneObject& TestGame::obj(const std::string& path) {
    auto* o = world.findPath(path);
    if (!o) throw std::runtime_error("no object at " + path);
    return *o;
}

void TestGame::click(const std::string& path) {
    // Sends coordinates, not the object itself: a rectangle at x 100 and 40 wide is tapped at x
    // 120.
    rt::Rect r = rt::ui::screenRect(obj(path));
    tap(r.x + r.w / 2, r.y + r.h / 2);
}

void TestGame::tap(float x, float y) {
    // Both events are queued before the one frame, which therefore handles press and release
    // together.
    input.pushPointer({rt::PointerEvent::Down, {x, y}});
    input.pushPointer({rt::PointerEvent::Up, {x, y}});
    frame();
}

void TestGame::pressKey(rt::Key key) { input.pushKey(key); }

}  // namespace testsupport
