#pragma once
// Short notes that answer a tap which does nothing else: a bubble over a sleeping box, a line
// under a button that is off for this player.
//
// - NoteBubble, on the note's own object: Show() shows it for Seconds; another Show() while
//   it shows starts the time again.
// - OffNote, on a clear catcher over a control: it takes the pointer only while that control
//   is not interactable, and then a tap on it shows Note. While the control is on, taps go
//   to the control as before.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class NoteBubble : public rt::Component {
    RT_COMPONENT(NoteBubble)
public:
    float Seconds = 2;

    void Show();
    void onFrame() override;

    static void reflect(rt::ClassBuilder<NoteBubble>& b);

private:
    float left_ = 0;
};

class OffNote : public rt::Component {
    RT_COMPONENT(OffNote)
public:
    rt::ObjRef Control;  // carries an rt::Control
    rt::ObjRef Note;  // carries a NoteBubble

    void onEnabled() override;
    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<OffNote>& b);

private:
    void follow();
};

}  // namespace game
