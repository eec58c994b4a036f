// The headless backend: draws into memory with SDL's software renderer and mixes audio on
// SDL's dummy driver, so it needs neither a display nor a sound card.
#include <cstdlib>
#include <cstring>

#include "rt/errors.h"
#include "rt/log.h"
#include "rt/sdl_backends.h"
#include "sdl_audio.h"
#include "sdl_backend.h"

namespace rt {

namespace {

class HeadlessBackend : public SdlBackend {
public:
    explicit HeadlessBackend(const BackendOptions& o) {
        // Chosen here, not left to the environment: left alone SDL may pick an EGL renderer
        // or fail to open ALSA on a machine without a display or a sound card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint("SDL_VIDEODRIVER", "dummy");
        SDL_SetHint("SDL_AUDIODRIVER", "dummy");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        // The event queue takes SIGTERM and SIGINT as a quit (unless the process handles
        // them itself), which pollEvents passes on to the application's quit.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) events_ = true;
        else log("Headless: no event queue (", SDL_GetError(), "); SIGTERM and SIGINT end the process unsaved");
        Size s = o.size;
        if (s.w <= 0 || s.h <= 0) s = {1920, 1080};
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, s.w, s.h, 32, SDL_PIXELFORMAT_RGB888);
        if (!surface_)
            throw Error(std::string("Headless screen of ") + std::to_string(s.w) + "x" + std::to_string(s.h) + ": " +
                        SDL_GetError());
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
        if (!r) throw Error(std::string("Headless renderer: ") + SDL_GetError());
        setRenderer(r);
        canvas_->setSoftwareTarget([this] { return surface_; });
        setPartialRedraw(o.partialRedraw);
        audio_ = makeMixerAudio();
    }
    ~HeadlessBackend() override {
        audio_.reset();
        setRenderer(nullptr);
        if (surface_) SDL_FreeSurface(surface_);
        if (events_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    // Input comes from scripted play; the queue holds only what SDL posts itself.
    void pollEvents(Input&, bool& quit) override {
        if (!events_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit = true;
    }
    void present() override {}
    bool waitUntil(double) override { return false; }  // fixed steps run as fast as they can
    bool headless() const override { return true; }
    Size size() const override { return {surface_->w, surface_->h}; }

    PixelBuffer readBack(int x, int y, int w, int h) override { return readSurface(surface_, x, y, w, h); }

private:
    SDL_Surface* surface_ = nullptr;
    bool events_ = false;
};

}  // namespace

std::unique_ptr<Backend> makeHeadlessBackend(const BackendOptions& options) {
    installSdlServices();
    return std::make_unique<HeadlessBackend>(options);
}

}  // namespace rt
