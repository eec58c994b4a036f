#pragma once
// A camera scene on the test world, with a desktop Java bridge on a fresh gallery folder and
// a permission service, and a screen that shows in its pixels what the last frame drew.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config.h"
#include "game/photo/screen_shot.h"
#include "game/shell/sound_manager.h"
#include "rt/animator.h"
#include "rt/audio.h"
#include "rt/desktop_java_bridge.h"
#include "rt/desktop_permissions.h"
#include "rt/java_bridge.h"
#include "rt/platform_services.h"
#include "rt/screen.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace phototest {

namespace fs = std::filesystem;

// What a frame looked like: whether the hider "Canvas/Hair" was drawn.
inline constexpr uint8_t kWithHider[3] = {200, 40, 40};
inline constexpr uint8_t kWithoutHider[3] = {40, 200, 40};

// Reads back the frame drawn last, as the real screen does: the picture is fixed in the draw
// phase, so a read before drawing gets the frame before.
class DrawnScreen : public rt::Screen {
public:
    rt::Size screenSize{64, 36};
    bool hiderDrawn = true;  // in the frame drawn last
    long long drawnFrame = -1;
    struct Read {
        long long frame, drawnFrame;
        rt::Size size;
    };
    std::vector<Read> reads;
    rt::World* world = nullptr;

    rt::Size size() const override { return screenSize; }
    rt::PixelBuffer readBack(int x, int y, int w, int h) override {
        reads.push_back({world ? world->frameNumber() : -1, drawnFrame, {w, h}});
        rt::PixelBuffer pb;
        pb.width = std::min(w, screenSize.w - x);
        pb.height = std::min(h, screenSize.h - y);
        pb.channels = 3;
        const uint8_t* c = hiderDrawn ? kWithHider : kWithoutHider;
        pb.data.resize(pb.stride() * size_t(pb.height));
        for (size_t i = 0; i < pb.data.size(); i += 3) std::copy(c, c + 3, pb.data.begin() + long(i));
        return pb;
    }
};

// A bridge that makes chosen calls raise, as a phone's Android would.
class FaultyBridge : public rt::DesktopJavaBridge {
public:
    using rt::DesktopJavaBridge::DesktopJavaBridge;
    // Returns an error text to raise for this call, or "" to let it through.
    std::function<std::string(const rt::JavaCall&)> fault;

protected:
    void perform(rt::JavaCall& call) override {
        if (fault) {
            std::string error = fault(call);
            if (!error.empty()) throw rt::JavaError(error);
        }
        rt::DesktopJavaBridge::perform(call);
    }
};

inline std::string cameraScene(const std::string& hidersJson) {
    std::string hiders = hidersJson.empty() ? "" : R"(, "hiders": )" + hidersJson;
    return R"({ "objects": [ { "name": "Canvas", "stretch": true, "children": [
      { "name": "Hair", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [0,0], "size": [400,400] },
        "components": [ { "type": "Image" } ] },
      { "name": "Arrows", "rect": { "anchorLo": [0,0], "anchorHi": [0,0], "pivot": [0,0], "pos": [500,0], "size": [400,400] },
        "components": [ { "type": "Image" } ] },
      { "name": "Flash", "active": false, "stretch": true,
        "components": [ { "type": "Panel", "color": "#ffffff00", "takesPointer": false },
                        { "type": "Animator", "defaultState": "Idle",
                          "states": [ { "name": "Idle", "clip": "Animations/Fixture/Idle" },
                                      { "name": "Flash", "clip": "Animations/Fixture/Flash", "next": "Idle" } ] } ] },
      { "name": "Camera", "rect": { "anchorLo": [1,1], "anchorHi": [1,1], "pivot": [1,1], "pos": [-40,-40], "size": [200,200] },
        "components": [ { "type": "Image" }, { "type": "Button" }, { "type": "AudioSource" },
                        { "type": "ScreenShot", "CameraFlash": "Canvas/Flash")" +
           hiders + R"( } ] } ] } ] })";
}

class PhotoTest : public ::testing::Test {
protected:
    // Frame hooks as the engine's: permission answers at the frame's start, then input; the
    // draw phase fixes what the screen shows.
    class Hooks : public rt::FrameHooks {
    public:
        explicit Hooks(PhotoTest& t) : t_(t) {}
        void beginFrame(rt::World&) override {
            t_.g.input.beginFrame();
            if (t_.permissions) t_.permissions->pump();
        }
        void dispatchInput(rt::World& w) override { rt::ui::processPointerEvents(w, t_.g.input); }
        void draw(rt::World& w) override {
            t_.screen.drawnFrame = w.frameNumber();
            rt::SceneObject* hair = w.findPath("Canvas/Hair");
            auto* image = hair ? hair->get<rt::Image>() : nullptr;
            t_.screen.hiderDrawn = image && image->enabledInTree();
        }

    private:
        PhotoTest& t_;
    };

    testsupport::TestGame g;
    DrawnScreen screen;
    Hooks hooks{*this};
    fs::path gallery;
    std::unique_ptr<FaultyBridge> java;
    std::unique_ptr<rt::DesktopPermissions> permissions;
    rt::AudioClipPtr shutterClip = std::make_shared<rt::AudioClip>("Sounds/Shutter", "Sounds/Shutter.wav");

    void SetUp() override {
        static std::atomic<int> counter{0};
        gallery = fs::temp_directory_path() /
                  ("dressup-photo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)) / "DressUp";
        fs::remove_all(gallery.parent_path());
        rt::DesktopJavaBridge::Config config;
        config.activityClass = game::config::kActivityClass;
        config.galleryDir = gallery;
        config.app = &g.app;
        java = std::make_unique<FaultyBridge>(config);
        java->recordCalls(true);
        setPermissionMode(rt::DesktopPermissions::Mode::Grant);
        rt::platformServices().java = java.get();
        screen.world = &g.world;
        rt::uiServices().screen = &screen;
        g.world.setHooks(&hooks);
        game::ScreenShot::forgetActivity();
    }
    void TearDown() override {
        g.world.clear();
        game::ScreenShot::forgetActivity();
        std::error_code ec;
        fs::remove_all(gallery.parent_path(), ec);
    }

    void setPermissionMode(rt::DesktopPermissions::Mode mode) {
        permissions = std::make_unique<rt::DesktopPermissions>(mode);
        rt::platformServices().permissions = permissions.get();
    }

    // Loads a camera scene and runs the first frame (the starts).
    void loadCamera(const std::string& hidersJson = R"(["Canvas/Hair", "Canvas/Arrows"])") {
        g.addScene("Camera", cameraScene(hidersJson));
        g.load("Camera");
        g.obj("Canvas/Camera").require<rt::AudioSource>().clip = shutterClip;
        g.frame(kStep);
    }

    static constexpr float kStep = 0.125f;  // exact in binary, so 0.5 s is four frames

    void clickCamera() {
        rt::Rect r = rt::ui::screenRect(g.obj("Canvas/Camera"));
        g.input.pushPointer({rt::PointerEvent::Down, {r.x + r.w / 2, r.y + r.h / 2}});
        g.input.pushPointer({rt::PointerEvent::Up, {r.x + r.w / 2, r.y + r.h / 2}});
        g.frame(kStep);
    }

    bool imageOn(const std::string& path) { return g.obj(path).require<rt::Image>().enabled(); }

    // Every entry of the gallery folder (temporary files included).
    std::vector<fs::path> galleryEntries() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(gallery, ec)) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    size_t shutterSounds() const {
        size_t n = 0;
        for (auto& p : g.audio.history()) n += p.clip == "Sounds/Shutter";
        return n;
    }
    std::vector<rt::JavaCall> callsNamed(const std::string& member) const {
        std::vector<rt::JavaCall> out;
        for (auto& c : java->calls())
            if (c.member == member) out.push_back(c);
        return out;
    }
};

}  // namespace phototest
