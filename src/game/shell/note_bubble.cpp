/*
 * Answers taps on a disabled control with a short-lived note. OffNote's follow switches its
 * visuals' pointer catching from the control's state, its click listener calls Show on the note,
 * and NoteBubble then counts down and hides itself.
 */
#include "game/shell/note_bubble.h"

#include "rt/controls.h"
#include "rt/log.h"
#include "rt/services.h"
#include "rt/visual.h"

namespace game {

void NoteBubble::Show() {
    // Set before activation: left_ starts at 0, so a note made active without Show hides on its
    // first frame.
    left_ = Seconds;
    object().setActive(true);
}

void NoteBubble::onFrame() {
    left_ -= rt::frameDelta();
    if (left_ <= 0) object().setActive(false);
}

void NoteBubble::reflect(rt::ClassBuilder<NoteBubble>& b) {
    b.field("Seconds", &NoteBubble::Seconds).op("Show", &NoteBubble::Show);
}

void OffNote::onEnabled() { follow(); }

void OffNote::onStart() {
    rt::Ref<OffNote> self(this);
    object().require<rt::Button>().clicked.addListener([self] {
        if (auto* n = self->Note.get() ? self->Note->get<NoteBubble>() : nullptr) n->Show();
        else rt::log("OffNote on \"", self->object().path(), "\": Note carries no NoteBubble");
    });
}

void OffNote::onFrame() { follow(); }

// Set every frame: the control's state is decided by others (the age, the consent).
void OffNote::follow() {
    auto* control = Control.get() ? Control->get<rt::Button>() : nullptr;
    // A missing Control, or one without a Button, gives off = false, so the catcher lets taps
    // through.
    const bool off = control && !control->interactable();
    for (auto& c : object().components())
        if (auto* v = dynamic_cast<rt::Visual*>(c.get())) v->takesPointer = off;
}

void OffNote::reflect(rt::ClassBuilder<OffNote>& b) {
    b.field("Control", &OffNote::Control).field("Note", &OffNote::Note);
}

}  // namespace game
