#pragma once
// A small game world for tests: the runtime's objects and services without a window.
//
//   TestGame g;                                  // fresh class-wide state, empty settings
//   g.addScene("Fixture", R"({"objects": [...]})");
//   g.load("Fixture");
//   g.frame();                                   // one frame of 1/24 s
//   g.click("Canvas/Panel/Item3");               // a press and release at its centre, one frame
//   EXPECT_TRUE(g.log.contains("ID 3 IdRecent 3"));
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/audio.h"
#include "rt/desktop_app.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/object.h"
#include "rt/resources.h"
#include "rt/scene_loader.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"

namespace testsupport {

// A screen of a given size whose read-back is a flat grey picture.
class FakeScreen : public rt::Screen {
public:
    rt::Size screenSize{1920, 1080};
    rt::Size size() const override { return screenSize; }
    rt::PixelBuffer readBack(int x, int y, int w, int h) override;
};

// Records what was played; channels stay "playing" until stopped or the clip's length passes.
class FakeAudio : public rt::Audio {
public:
    int play(const rt::AudioClip& clip, float volume, bool loop) override;
    void stop(int channel) override;
    void setVolume(int channel, float volume) override;
    bool isPlaying(int channel) const override;
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    const std::vector<Played>& history() const override { return history_; }
    std::vector<float> volumes;  // current volume per channel
    std::vector<bool> playing;

private:
    std::vector<Played> history_;
    bool paused_ = false;
};

class TestGame {
public:
    TestGame();
    ~TestGame();

    void addScene(const std::string& name, const std::string& json) { loader.addSceneText(name, json); }
    void addPrefab(const std::string& name, const std::string& json) { loader.addPrefabText(name, json); }
    void load(const std::string& name) { world.loadSceneNow(name); }
    void frame(float dt = 1.0f / 24.0f) { world.runFrame(dt); }
    void frames(int n, float dt = 1.0f / 24.0f) {
        for (int i = 0; i < n; ++i) frame(dt);
    }
    // A press and a release at the centre of the object's screen rectangle, then one frame.
    void click(const std::string& path);
    void tap(float x, float y);
    void pressKey(rt::Key key);  // queued, seen in the next frame
    rt::SceneObject& obj(const std::string& path);

    rt::LogCapture log;
    rt::World world;
    rt::Settings settings;
    rt::DesktopApp app;  // reachability from this machine unless a test overrides it; links only recorded
    rt::Resources resources;
    rt::Input input;
    FakeScreen screen;
    FakeAudio audio;
    rt::SceneLoader loader;
    // Run at the start of every frame, after input (as the engine's frame-start callbacks:
    // an advertising SDK's or the permission service's pump).
    std::vector<std::function<void()>> frameStart;

private:
    class Hooks;
    std::unique_ptr<Hooks> hooks_;
};

}  // namespace testsupport
