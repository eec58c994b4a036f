#pragma once
// Input: mouse and touch as one pointer, and keys. The platform (or scripted play) queues
// raw events; the UI event system consumes pointer events in the frame's input phase, and
// key presses are readable for the rest of that frame.
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "rt/geometry.h"

namespace rt {

enum class Key { Escape, Home, Menu, F11, Enter, Other };

struct PointerEvent {
    enum Type { Down, Move, Up, Scroll } type = Down;
    Vec2 screen;  // screen pixels
    float scrollY = 0;  // Scroll: wheel steps, positive = towards the user (content moves up)
    bool turn = false;  // Scroll: with Shift or Ctrl held (turn rather than scale)
};

// A finger on a touch screen, in screen pixels; `finger` tells the fingers of one touch apart.
struct FingerEvent {
    enum Type { Down, Move, Up } type = Down;
    long long finger = 0;
    Vec2 screen;
};

class Input {
public:
    void pushPointer(PointerEvent e) { pointerQueue_.push_back(e); }
    // The first finger down is the pointer until it lifts. Another finger meanwhile is no
    // press of its own (a finger resting on the glass or a pinch clicks nothing): only its
    // place is kept, for what the first finger holds to read (a two-finger turn).
    void pushFinger(const FingerEvent& f) {
        if (f.type == FingerEvent::Down) {
            if (finger_) {
                if (!second_) second_ = {f.finger, f.screen};
                return;
            }
            finger_ = f.finger;
        } else if (finger_ != f.finger) {
            if (second_ && second_->first == f.finger) {
                if (f.type == FingerEvent::Up) second_.reset();
                else second_->second = f.screen;
            }
            return;
        } else if (f.type == FingerEvent::Up) {
            finger_.reset();
            second_.reset();
        }
        PointerEvent::Type t = f.type == FingerEvent::Down ? PointerEvent::Down
                               : f.type == FingerEvent::Up ? PointerEvent::Up
                                                           : PointerEvent::Move;
        pointerQueue_.push_back({t, f.screen});
    }
    bool fingerDown() const { return finger_.has_value(); }
    // Where a second finger rests while the first is down (screen pixels), if one does.
    std::optional<Vec2> secondFinger() const { return second_ ? std::optional<Vec2>(second_->second) : std::nullopt; }
    void pushKey(Key k) { keyQueue_.push_back(k); }
    // A character typed on a keyboard (digits: a list jumps to the entry they begin).
    void pushTyped(char c) { typedQueue_.push_back(c); }

    // Moves the queued keys into this frame's pressed set (called once per frame).
    void beginFrame() {
        pressed_.clear();
        while (!keyQueue_.empty()) {
            pressed_.insert(keyQueue_.front());
            keyQueue_.pop_front();
        }
        typed_.swap(typedQueue_);
        typedQueue_.clear();
    }
    bool keyPressed(Key k) const { return pressed_.count(k) > 0; }
    // The back keys: Home, Escape (the phone's back button) or Menu.
    bool backPressed() const { return keyPressed(Key::Escape) || keyPressed(Key::Home) || keyPressed(Key::Menu); }
    // Whoever answers the back key this frame (an advert over the game, an open list) takes
    // it, so nothing under them sees it too; true when there was one.
    bool takeBack() {
        bool was = backPressed();
        pressed_.erase(Key::Escape);
        pressed_.erase(Key::Home);
        pressed_.erase(Key::Menu);
        return was;
    }
    // The characters typed since the last frame.
    const std::string& typed() const { return typed_; }

    std::deque<PointerEvent>& pointerQueue() { return pointerQueue_; }
    Vec2 pointerPosition() const { return pointer_; }
    void setPointerPosition(Vec2 p) { pointer_ = p; }
    bool pointerDown() const { return down_; }
    void setPointerDown(bool d) { down_ = d; }
    // The last press that was let go: where it began and ended. `serial` grows by one with
    // each, so a component that reads it once a frame sees every stroke, also one that began
    // and ended between two of its frames (a swipe).
    struct Stroke {
        Vec2 from, to;
        unsigned long long serial = 0;
    };
    void noteStroke(Vec2 from, Vec2 to) { stroke_ = {from, to, stroke_.serial + 1}; }
    const Stroke& lastStroke() const { return stroke_; }
    bool hasPendingEvents() const { return !pointerQueue_.empty() || !keyQueue_.empty() || !typedQueue_.empty(); }

    // The window lost the focus or the app is going to the background, where a phone may end
    // it without another word: the backend's event pump says so, the engine takes it once.
    void pushLeftForeground() { leftForeground_ = true; }
    bool takeLeftForeground() { return std::exchange(leftForeground_, false); }

private:
    std::deque<PointerEvent> pointerQueue_;
    std::deque<Key> keyQueue_;
    std::set<Key> pressed_;
    std::string typedQueue_, typed_;
    std::optional<long long> finger_;
    std::optional<std::pair<long long, Vec2>> second_;
    Vec2 pointer_;
    bool down_ = false;
    Stroke stroke_;
    bool leftForeground_ = false;
};

}  // namespace rt
