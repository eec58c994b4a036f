/*
 * Keeps undo and redo stacks of whole looks and puts looks on through WardrobeOps. A tool first
 * calls notice(), which turns a change made elsewhere into a step of its own, then applies its
 * look and stores the outcome as the last look seen. That stored outcome is what keeps the next
 * frame's notice() from recording the tool's own change a second time.
 */
#include "game/looks/quick_tools.h"

#include "game/looks/wardrobe_ops.h"
#include "rt/controls.h"
#include "rt/log.h"
#include "rt/world.h"

namespace game {

namespace {

constexpr int kRandomTries = 20;  // draws until one differs from what she wears

// Adds the newest step at the back and drops the oldest from the front once there are more than
// kHistory, so a 101st step pushes out the first.
void push(std::deque<Look>& steps, Look look) {
    steps.push_back(std::move(look));
    while (steps.size() > static_cast<size_t>(QuickTools::kHistory)) steps.pop_front();
}

}  // namespace

QuickTools::History& QuickTools::historyOf(int character) {
    static History histories[2];
    return histories[character == 2 ? 1 : 0];
}

void QuickTools::forgetHistory() {
    historyOf(1) = {};
    historyOf(2) = {};
}

void QuickTools::onStart() {
    History& h = history();
    Look now = Look::worn(character);
    // A history that ends on another look than the one worn now would undo to looks out of
    // sequence, so both stacks go.
    if (!h.last || *h.last != now) {
        h.undo.clear();
        h.redo.clear();
    }
    h.last = now;
    refreshButtons();
}

void QuickTools::onFrame() {
    notice();
    refreshButtons();
}

// The very first look seen is only remembered, since there is nothing before it to go back to. Any
// later difference makes the look before it an undo step and ends the redo chain.
void QuickTools::notice() {
    History& h = history();
    Look now = Look::worn(character);
    if (h.last && *h.last == now) return;
    if (h.last) {
        push(h.undo, *h.last);
        h.redo.clear();
    }
    h.last = now;
}

void QuickTools::refreshButtons() {
    auto dim = [](const rt::ObjRef& ref, bool on) {
        if (auto* o = ref.get())
            if (auto* b = o->get<rt::Button>(); b && b->interactable() != on) b->setInteractable(on);
    };
    dim(UndoButton, !history().undo.empty());
    dim(RedoButton, !history().redo.empty());
}

Look QuickTools::apply(const Look& target, bool keepMemory, std::vector<std::string>* skipped) {
    if (auto ops = WardrobeOps::find(world(), character)) ops->putOn(target, keepMemory, skipped);
    return Look::worn(character);
}

void QuickTools::putOn(const Look& look, std::vector<std::string>* skipped) { change(look, false, skipped); }

// Compares what was worn before and after, not the look asked for, so a request that changes
// nothing, or a scene without a dresser, leaves no step.
void QuickTools::change(const Look& look, bool keepMemory, std::vector<std::string>* skipped) {
    notice();
    History& h = history();
    Look before = Look::worn(character);
    Look after = apply(look, keepMemory, skipped);
    if (after != before) {
        push(h.undo, before);
        h.redo.clear();
    }
    h.last = after;
    refreshButtons();
}

void QuickTools::RandomLook() {
    auto ops = WardrobeOps::find(world(), character);
    if (!ops) return;
    Look now = Look::worn(character);
    Look next = randomLook(character, ops->counts());
    // The draw above counts as the first, so at most 19 more follow; after that an equal look is
    // accepted.
    for (int i = 1; i < kRandomTries && next == now; ++i) next = randomLook(character, ops->counts());
    next.extensii = now.extensii;
    putOn(next);
    rt::log("QuickTools: random look for character ", character, ": ", Look::worn(character).text());
}

void QuickTools::TakeAllOff() {
    // The first-start look also forgets that the extensions were touched.
    change(Look::bare(character), true, nullptr);
}

void QuickTools::Undo() {
    notice();
    History& h = history();
    if (h.undo.empty()) return;
    Look target = h.undo.back();
    h.undo.pop_back();
    // What is worn goes to the other stack before apply() replaces it; redo then leads back to
    // exactly this look.
    push(h.redo, Look::worn(character));
    h.last = apply(target, true);
    if (*h.last != target) rt::log("QuickTools: undo for character ", character, " ended on ", h.last->text());
    refreshButtons();
}

void QuickTools::Redo() {
    notice();
    History& h = history();
    if (h.redo.empty()) return;
    Look target = h.redo.back();
    h.redo.pop_back();
    push(h.undo, Look::worn(character));
    h.last = apply(target, true);
    if (*h.last != target) rt::log("QuickTools: redo for character ", character, " ended on ", h.last->text());
    refreshButtons();
}

void QuickTools::reflect(rt::ClassBuilder<QuickTools>& b) {
    b.field("character", &QuickTools::character)
        .field("UndoButton", &QuickTools::UndoButton)
        .field("RedoButton", &QuickTools::RedoButton)
        .op("RandomLook", &QuickTools::RandomLook)
        .op("Undo", &QuickTools::Undo)
        .op("Redo", &QuickTools::Redo)
        .op("TakeAllOff", &QuickTools::TakeAllOff);
}

}  // namespace game
