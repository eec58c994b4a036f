#pragma once
// Input: mouse and touch as one pointer, and keys. The platform (or scripted play) queues
// raw events; the UI event system consumes pointer events in the frame's input phase, and
// key presses are readable for the rest of that frame.
#include <deque>
#include <set>
#include <utility>

#include "rt/geometry.h"

namespace rt {

enum class Key { Escape, Home, Menu, F11, Other };

struct PointerEvent {
    enum Type { Down, Move, Up, Scroll } type = Down;
    Vec2 screen;  // screen pixels
    float scrollY = 0;  // Scroll: wheel steps, positive = towards the user (content moves up)
};

class Input {
public:
    void pushPointer(PointerEvent e) { pointerQueue_.push_back(e); }
    void pushKey(Key k) { keyQueue_.push_back(k); }

    // Moves the queued keys into this frame's pressed set (called once per frame).
    void beginFrame() {
        pressed_.clear();
        while (!keyQueue_.empty()) {
            pressed_.insert(keyQueue_.front());
            keyQueue_.pop_front();
        }
    }
    bool keyPressed(Key k) const { return pressed_.count(k) > 0; }
    // The back keys: Home, Escape (the phone's back button) or Menu.
    bool backPressed() const { return keyPressed(Key::Escape) || keyPressed(Key::Home) || keyPressed(Key::Menu); }

    std::deque<PointerEvent>& pointerQueue() { return pointerQueue_; }
    Vec2 pointerPosition() const { return pointer_; }
    void setPointerPosition(Vec2 p) { pointer_ = p; }
    bool pointerDown() const { return down_; }
    void setPointerDown(bool d) { down_ = d; }
    bool hasPendingEvents() const { return !pointerQueue_.empty() || !keyQueue_.empty(); }

    // The window lost the focus or the app is going to the background, where a phone may end
    // it without another word: the backend's event pump says so, the engine takes it once.
    void pushLeftForeground() { leftForeground_ = true; }
    bool takeLeftForeground() { return std::exchange(leftForeground_, false); }

private:
    std::deque<PointerEvent> pointerQueue_;
    std::deque<Key> keyQueue_;
    std::set<Key> pressed_;
    Vec2 pointer_;
    bool down_ = false;
    bool leftForeground_ = false;
};

}  // namespace rt
