// The window backend: a resizable SDL window showing the canvas scaled to fit. The frame stays
// valid between frames (an unchanged frame is neither drawn nor shown): SDL's software
// renderer draws straight into the window's own surface, which keeps its pixels; an
// accelerated renderer draws into a texture that is copied to the screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "rt/errors.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/sdl_backends.h"
#include "sdl_audio.h"
#include "sdl_backend.h"

namespace rt {

bool isSoftwareGlRenderer(const std::string& renderer) {
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR", "Basic Render Driver"})
        if (renderer.find(soft) != std::string::npos) return true;
    return false;
}

namespace {

bool softwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0) return false;
    std::string name = info.name ? info.name : "";
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    const unsigned char* s = glGetString(0x1F01);  // GL_RENDERER
    std::string renderer = s ? reinterpret_cast<const char*>(s) : "";
    if (!renderer.empty()) log("Window: OpenGL renderer ", renderer);
    return isSoftwareGlRenderer(renderer);
}

// A device that a hardware OpenGL driver could drive: DRM nodes, or the NVIDIA driver's.
// Without one, whatever OpenGL there is renders in software, and asking it (loading Mesa and
// LLVM) would cost a start-up and tens of megabytes for nothing.
bool gpuDevicePresent() {
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec) || std::filesystem::exists("/dev/nvidia0", ec);
}

bool softwareGlForced() {
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

class WindowBackend : public SdlBackend {
public:
    explicit WindowBackend(const BackendOptions& o) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        // Fingers come as fingers and the mouse as the mouse: the pump leaves out the mouse
        // events SDL makes from a touch, and SDL is told not to make touches from the mouse.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw Error(std::string("Window: the video system did not start: ") + SDL_GetError());
        Size s = o.size.w > 0 && o.size.h > 0 ? o.size : Size{1280, 720};
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.w, s.h, flags);
        if (!window_) throw Error(std::string("Window: cannot open it: ") + SDL_GetError());
        chooseRenderer();
        makeTarget();
        setPartialRedraw(o.partialRedraw);
        audio_ = makeMixerAudio(true);  // opens while the scene and its sprites load
    }
    ~WindowBackend() override {
        audio_.reset();
        if (target_) SDL_DestroyTexture(target_);
        setRenderer(nullptr);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool headless() const override { return false; }

    PixelBuffer readBack(int x, int y, int w, int h) override {
        if (!software_ || target_) return SdlBackend::readBack(x, y, w, h);
        // The software renderer draws into the window's surface: run what it has queued, then
        // read the surface itself rather than through SDL's general pixel conversion.
        SDL_RenderFlush(renderer_);
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (!s) return SdlBackend::readBack(x, y, w, h);
        return readSurface(s, x, y, w, h);
    }

    void present() override {
        if (hidden_ || (!painter_.drewThisFrame() && !needPresent_)) return;
        if (target_) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
            SDL_RenderPresent(renderer_);
            SDL_SetRenderTarget(renderer_, target_);
        } else if (software_ && painter_.drewThisFrame() && !painter_.paintedWhole() && !painter_.painted().empty() &&
                   !needPresent_) {
            // Only the regions painted go to the screen; the rest of it shows this frame already.
            SDL_RenderFlush(renderer_);
            std::vector<SDL_Rect> rects;
            for (const PixelBox& b : painter_.painted()) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
            if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size())) != 0)
                SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderPresent(renderer_);
            // An accelerated back buffer is gone after presenting; the software renderer's
            // window surface keeps the frame.
            if (!software_) painter_.forceRedraw();
        }
        needPresent_ = false;
    }

    void pollEvents(Input& input, bool& quit) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit = true; break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                        makeTarget();
                    else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) needPresent_ = true;
                    else if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                        hidden_ = true;
                    else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                             e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                        show();
                    else if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit = true;
                    else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.pushLeftForeground();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                case SDL_APP_DIDENTERBACKGROUND: input.pushLeftForeground(); break;
                case SDL_KEYDOWN: {
                    if (e.key.repeat) break;
                    SDL_Keycode k = e.key.keysym.sym;
                    if (char digit = typedDigit(k)) input.pushTyped(digit);
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) input.pushKey(Key::Escape);
                    else if (k == SDLK_MENU || k == SDLK_APPLICATION) input.pushKey(Key::Menu);
                    else if (k == SDLK_HOME || k == SDLK_AC_HOME) input.pushKey(Key::Home);
                    else if (k == SDLK_F11) {
                        toggleFullscreen();
                        input.pushKey(Key::F11);
                    } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) input.pushKey(Key::Enter);
                    else input.pushKey(Key::Other);
                    break;
                }
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                    input.pushPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Down : PointerEvent::Up,
                                       toPixels(e.button.x, e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    input.pushPointer({PointerEvent::Move, toPixels(e.motion.x, e.motion.y)});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    FingerEvent::Type t = e.type == SDL_FINGERDOWN ? FingerEvent::Down
                                          : e.type == SDL_FINGERUP ? FingerEvent::Up
                                                                   : FingerEvent::Move;
                    input.pushFinger(
                        {t, static_cast<long long>(e.tfinger.fingerId), fingerPixels(e.tfinger.x, e.tfinger.y)});
                    break;
                }
                case SDL_MOUSEWHEEL: {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    float y = float(e.wheel.y) * (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
                    PointerEvent pe{PointerEvent::Scroll, toPixels(mx, my)};
                    pe.scrollY = -y;
                    pe.turn = (SDL_GetModState() & (KMOD_SHIFT | KMOD_CTRL)) != 0;
                    input.pushPointer(pe);
                    break;
                }
                default: break;
            }
        }
    }

    bool waitUntil(double deadline) override {
        for (;;) {
            double left = deadline - clock();
            if (left <= 0) return false;
            // Rounded up: woken a little early, a second wait of a millisecond would wake again.
            if (SDL_WaitEventTimeout(nullptr, std::max(1, int(std::ceil(left * 1000))))) return true;
        }
    }

    bool hidden() const override { return hidden_; }

    void draw(World& world) override {
        if (!hidden_) SdlBackend::draw(world);
    }

private:
    void chooseRenderer() {
        const char* want = std::getenv("DRESSUP_RENDERER");
        std::string mode = want ? want : "";  // software | accelerated | empty: decide here
        SDL_Renderer* r = nullptr;
        const char* why = "asked for";
        if (mode == "accelerated") {
            r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        } else if (mode != "software") {
            if (softwareGlForced()) {
                why = "OpenGL forced to software";
            } else if (!gpuDevicePresent()) {
                why = "no GPU device";
            } else {
                r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
                if (r && softwareGl(r)) {
                    // The only OpenGL here is a software rasterizer: SDL's own software
                    // renderer does the same work with less overhead.
                    SDL_DestroyRenderer(r);
                    r = nullptr;
                    why = "OpenGL is a software rasterizer";
                }
            }
        }
        if (!r) {
            // The software renderer's frames go straight to the window (X shared memory),
            // not through an OpenGL texture that a software rasterizer would draw again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        } else {
            why = mode == "accelerated" ? "asked for" : "GPU";
        }
        if (!r) throw Error(std::string("Window: no renderer: ") + SDL_GetError());
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(r, &info) == 0) {
            log("Window: renderer ", info.name ? info.name : "?", " (", why, ")");
            software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        setRenderer(r);
        if (SDL_Surface* ws = software_ ? SDL_GetWindowSurface(window_) : nullptr;
            ws && ws->format->BytesPerPixel == 4 && ws->format->Rmask == 0xFF0000u && ws->format->Gmask == 0xFF00u &&
            ws->format->Bmask == 0xFFu)
            canvas_->setSoftwareTarget([this] { return SDL_GetWindowSurface(window_); });
    }

    void makeTarget() {
        painter_.forceRedraw();
        if (software_) return;  // the window surface is the frame (SDL remakes it on resizes)
        int w = 0, h = 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (target_) {
            int tw, th;
            SDL_QueryTexture(target_, nullptr, nullptr, &tw, &th);
            if (tw == w && th == h) {
                SDL_SetRenderTarget(renderer_, target_);
                return;
            }
            SDL_DestroyTexture(target_);
            target_ = nullptr;
        }
        if (w > 0 && h > 0)
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (target_) SDL_SetRenderTarget(renderer_, target_);
    }

    Vec2 toPixels(int x, int y) const {
        int ww = 1, wh = 1, pw = 1, ph = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        if (SDL_GetRenderTarget(renderer_)) {
            SDL_Texture* t = SDL_GetRenderTarget(renderer_);
            SDL_QueryTexture(t, nullptr, nullptr, &pw, &ph);
        }
        return {float(x) * pw / std::max(1, ww), float(y) * ph / std::max(1, wh)};
    }

    // A finger's place comes as a fraction of the window.
    Vec2 fingerPixels(float fx, float fy) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        Vec2 p = toPixels(0, 0);
        Vec2 far = toPixels(ww, wh);
        return {p.x + std::clamp(fx, 0.f, 1.f) * (far.x - p.x), p.y + std::clamp(fy, 0.f, 1.f) * (far.y - p.y)};
    }

    static char typedDigit(SDL_Keycode k) {
        if (k >= SDLK_0 && k <= SDLK_9) return static_cast<char>('0' + (k - SDLK_0));
        if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<char>('1' + (k - SDLK_KP_1));
        if (k == SDLK_KP_0) return '0';
        return 0;
    }

    void toggleFullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        makeTarget();
    }

    // Back on the screen: the whole frame at the next draw, whatever the world did meanwhile.
    void show() {
        if (!hidden_) return;
        hidden_ = false;
        painter_.forceRedraw();
        needPresent_ = true;
    }

    SDL_Window* window_ = nullptr;
    SDL_Texture* target_ = nullptr;
    bool hidden_ = false;
    bool software_ = false;
    bool needPresent_ = true;
};

}  // namespace

std::unique_ptr<Backend> makeWindowBackend(const BackendOptions& options) {
    installSdlServices();
    return std::make_unique<WindowBackend>(options);
}

}  // namespace rt
