/*
 * Keeps one picture for the whole process, with two bounded stacks of whole pictures around it. A
 * caller copies now(), edits the original in place and passes the copy to changed(), which files
 * it for undo; undo() and redo() then move pictures from one stack to the other. The revision
 * rises with each of these, so a view can tell that it is out of date.
 */
#include "game/studio/studio_state.h"

#include <cstddef>
#include <utility>

namespace game {

namespace {
// Past the limit the oldest step is dropped, so the 101st push loses the first.
void push(std::deque<StudioPicture>& steps, StudioPicture p) {
    steps.push_back(std::move(p));
    while (steps.size() > static_cast<std::size_t>(StudioState::kHistory)) steps.pop_front();
}
}  // namespace

StudioState::Held& StudioState::held() {
    static Held h;
    return h;
}

StudioPicture& StudioState::now() { return held().picture; }

void StudioState::changed(const StudioPicture& before) {
    Held& h = held();
    // Raised before the comparison, because a drag that ends where it began still needs a redraw
    // though it leaves no step.
    ++h.revision;
    if (before == h.picture) return;
    push(h.undo, before);
    // The undone pictures no longer follow from this one.
    h.redo.clear();
}

bool StudioState::undo() {
    Held& h = held();
    if (h.undo.empty()) return false;
    push(h.redo, h.picture);
    h.picture = std::move(h.undo.back());
    h.undo.pop_back();
    ++h.revision;
    return true;
}

bool StudioState::redo() {
    Held& h = held();
    if (h.redo.empty()) return false;
    push(h.undo, h.picture);
    h.picture = std::move(h.redo.back());
    h.redo.pop_back();
    ++h.revision;
    return true;
}

bool StudioState::canUndo() { return !held().undo.empty(); }
bool StudioState::canRedo() { return !held().redo.empty(); }

void StudioState::clear() {
    Held& h = held();
    if (empty()) return;
    h.picture = {};
    h.undo.clear();
    h.redo.clear();
    ++h.revision;
}

bool StudioState::empty() {
    const Held& h = held();
    return h.picture == StudioPicture{} && h.undo.empty() && h.redo.empty();
}

unsigned long long StudioState::revision() { return held().revision; }
void StudioState::touch() { ++held().revision; }

}  // namespace game
