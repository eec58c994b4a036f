// The window's event pump: a lost focus and a move to the background reach the input as one
// notice, which the engine turns into a save of anything unsaved; fingers and the mouse reach
// it as one pointer, each touch once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "rt/backend.h"
#include "rt/sdl_backends.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace {

// Each case pushes one SDL event, polls, then takes the notice twice: the first take must match
// passedOn and the second must be false, since taking the notice clears it. The two returning
// events must raise no notice at all.
TEST(WindowEvents, LosingTheFocusOrGoingToTheBackgroundIsPassedOn) {
    rt::BackendOptions o;
    o.size = {320, 180};
    std::unique_ptr<rt::Backend> backend = rt::makeWindowBackend(o);
    rt::Input input;
    bool quit = false;
    backend->pollEvents(input, quit);
    // A notice left over from here would let the first case, which expects true, pass without its
    // own event doing anything.
    input.takeLeftForeground();  // whatever the window's opening said

    struct Case {
        const char* what;
        SDL_Event event;
        bool passedOn;
    };
    auto windowEvent = [](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        return e;
    };
    auto appEvent = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    const Case cases[] = {
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
        {"going to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), true},
        {"in the background", appEvent(SDL_APP_DIDENTERBACKGROUND), true},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), false},
        {"back in the foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), false},
    };
    for (const Case& c : cases) {
        // SDL_PushEvent wants a pointer to a non-const event and the cases are const, so a copy is
        // pushed.
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        backend->pollEvents(input, quit);
        EXPECT_EQ(input.takeLeftForeground(), c.passedOn) << c.what;
        EXPECT_FALSE(input.takeLeftForeground()) << c.what << ": taken once";
        EXPECT_FALSE(quit) << c.what;
    }
}

// Hidden or minimised, the window draws nothing however the world changes; shown again, it draws
// the whole frame at the next draw.
TEST(WindowEvents, AHiddenWindowDrawsNothingAndDrawsAtOnceWhenShown) {
    testsupport::TestGame g;
    rt::BackendOptions o;
    o.size = {320, 180};
    std::unique_ptr<rt::Backend> backend = rt::makeWindowBackend(o);
    rt::Input input;
    bool quit = false;
    auto& panel = g.world.createObject("Box").add<rt::Panel>();
    // Queues one window event and polls at once, so the backend's hidden state is up to date when
    // this returns.
    auto send = [&](Uint8 kind) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        backend->pollEvents(input, quit);
    };
    backend->pollEvents(input, quit);
    // One frame is drawn while the window is visible, so the cases start from a window that
    // already has its picture.
    backend->draw(g.world);
    struct Case {
        const char* what;
        Uint8 hide, show;
    };
    const Case cases[] = {
        {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    // Shared by both cases and raised by 0.1 before each hidden draw, so it runs from 0.1 to about
    // 0.6 and no colour repeats. With a repeated colour the world would be unchanged, and an
    // undrawn frame would prove nothing about hiding.
    float shade = 0;
    for (const Case& c : cases) {
        send(c.hide);
        EXPECT_TRUE(backend->hidden()) << c.what;
        long long drawn = backend->framesDrawn();
        for (int i = 0; i < 3; ++i) {
            panel.setColor({shade += 0.1f, 0, 0, 1});
            backend->draw(g.world);
            backend->present();
        }
        EXPECT_EQ(backend->framesDrawn(), drawn) << c.what << ": nothing drawn";
        // Read before the window is shown, so the rise of one checked below can only come from
        // showing it and the draw after.
        long long whole = backend->redrawCounts().whole;
        send(c.show);
        EXPECT_FALSE(backend->hidden()) << c.what;
        // No colour is set between showing and this draw. The frame count must rise without a
        // present(), so the draw itself is what counts.
        backend->draw(g.world);
        EXPECT_EQ(backend->framesDrawn(), drawn + 1) << c.what << ": drawn at once when shown";
        EXPECT_EQ(backend->redrawCounts().whole, whole + 1) << c.what << ": the whole frame";
    }
}

// Positions compare exactly, with no tolerance, so the cases use fractions that land on whole
// pixels: 0.1 of 320 by 180 is (32, 18).
struct Seen {
    rt::PointerEvent::Type type;
    float x, y;
    bool operator==(const Seen&) const = default;
};

// Copies the queued pointer events in order and then empties the queue, so that each case sees
// only its own.
std::vector<Seen> drain(rt::Input& input) {
    std::vector<Seen> out;
    for (auto& e : input.pointerQueue()) out.push_back({e.type, e.screen.x, e.screen.y});
    input.pointerQueue().clear();
    return out;
}

TEST(WindowEvents, TheFirstFingerIsThePointerAndATouchIsSeenOnce) {
    rt::BackendOptions o;
    o.size = {320, 180};
    std::unique_ptr<rt::Backend> backend = rt::makeWindowBackend(o);
    rt::Input input;
    bool quit = false;
    backend->pollEvents(input, quit);
    drain(input);

    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One touch device for every finger, so fingers differ by fingerId alone.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, while mouse events carry pixels:
        // x 0.25 in a window 320 wide is pixel 80.
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    // What SDL makes of a touch for programs that only read the mouse.
    auto mouseButton = [](Uint32 type, Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch. The tap case sends one
        // after each finger event, at the same place, and expects three pointer events from the
        // six; a real mouse is sent here as 0.
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    auto mouseMotion = [](Uint32 which, int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    };
    using P = rt::PointerEvent;
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<Seen> seen;
    };
    // A finger that lands while another is down never becomes the pointer, even if it outlasts the
    // first: finger 2's later lift adds nothing, and finger 3 starts a new touch once both are up.
    // Its y of 1 gives 180, the full height.
    const Case cases[] = {
        {"a finger's tap, in pixels of the window",
         {finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 160, 90),
          finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), mouseMotion(SDL_TOUCH_MOUSEID, 80, 90),
          finger(SDL_FINGERUP, 7, 0.25f, 0.5f), mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 80, 90)},
         {{P::Down, 160, 90}, {P::Move, 80, 90}, {P::Up, 80, 90}}},
        {"a second finger while the first is down",
         {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
          finger(SDL_FINGERUP, 1, 0.1f, 0.1f)},
         {{P::Down, 32, 18}, {P::Up, 32, 18}}},
        {"the second finger outlasting the first",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
          finger(SDL_FINGERUP, 1, 0.5f, 0.5f), finger(SDL_FINGERUP, 2, 0.9f, 0.9f), finger(SDL_FINGERDOWN, 3, 0, 1),
          finger(SDL_FINGERUP, 3, 0, 1)},
         {{P::Down, 160, 90}, {P::Up, 160, 90}, {P::Down, 0, 180}, {P::Up, 0, 180}}},
        {"the mouse on a desktop",
         {mouseMotion(0, 10, 20), mouseButton(SDL_MOUSEBUTTONDOWN, 0, 10, 20),
          mouseButton(SDL_MOUSEBUTTONUP, 0, 12, 20)},
         {{P::Move, 10, 20}, {P::Down, 10, 20}, {P::Up, 12, 20}}},
    };
    for (const Case& c : cases) {
        // The whole case is queued before a single poll, which must handle all its events in
        // order.
        for (SDL_Event e : c.events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        backend->pollEvents(input, quit);
        EXPECT_EQ(drain(input), c.seen) << c.what;
        // Backend and input are shared by the cases, so a finger still held here would carry over
        // into the next one.
        EXPECT_FALSE(input.fingerDown()) << c.what;
    }
}

TEST(WindowEvents, DigitsAndEnterAreTyped) {
    rt::BackendOptions o;
    o.size = {320, 180};
    std::unique_ptr<rt::Backend> backend = rt::makeWindowBackend(o);
    rt::Input input;
    bool quit = false;
    backend->pollEvents(input, quit);
    input.beginFrame();
    // Only key presses are sent, with no SDL text events, so the digits must come from the key
    // codes. Main row and keypad both count and the letter is dropped: 1, 9, a, 0 gives "190".
    for (SDL_Keycode k : {SDLK_1, SDLK_KP_9, SDLK_a, SDLK_KP_0, SDLK_RETURN}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    backend->pollEvents(input, quit);
    // What the poll gathered is read after beginFrame(), which opens the frame it belongs to. The
    // next beginFrame(), with nothing new polled, leaves the typed text empty, so a digit lasts
    // one frame.
    input.beginFrame();
    EXPECT_EQ(input.typed(), "190");
    EXPECT_TRUE(input.keyPressed(rt::Key::Enter));
    input.beginFrame();
    EXPECT_EQ(input.typed(), "");
}

}  // namespace
