// The window's event pump: a lost focus and a move to the background reach the input as one
// notice, which the engine turns into a save of anything unsaved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "rt/backend.h"
#include "rt/sdl_backends.h"

namespace {

// The events go through SDL's own queue, the one pollEvents reads, so the test covers the real
// translation and not a substitute.
TEST(WindowEvents, LosingTheFocusOrGoingToTheBackgroundIsPassedOn) {
    rt::BackendOptions o;
    o.size = {320, 180};
    std::unique_ptr<rt::Backend> backend = rt::makeWindowBackend(o);
    rt::Input input;
    bool quit = false;
    // A first poll empties the queue of what opening the window put there, which would otherwise
    // be counted in the first case.
    backend->pollEvents(input, quit);
    input.takeLeftForeground();  // whatever the window's opening said

    struct Case {
        const char* what;
        SDL_Event event;
        bool passedOn;
    };
    // The event is zeroed first, so fields the test does not set have a known value.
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
        // SDL_PushEvent wants a pointer to a non-const event, hence the copy. It returns 1 when
        // the event is queued, 0 when a filter drops it and a negative number on an error, so
        // anything but 1 would make the case meaningless.
        SDL_Event e = c.event;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        backend->pollEvents(input, quit);
        EXPECT_EQ(input.takeLeftForeground(), c.passedOn) << c.what;
        // Taking the notice also clears it. That is why the two background events, each polled on
        // its own, are both expected to raise it.
        EXPECT_FALSE(input.takeLeftForeground()) << c.what << ": taken once";
        EXPECT_FALSE(quit) << c.what;
    }
}

}  // namespace
