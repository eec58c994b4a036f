#pragma once
// The dress-up's quick tools for one character: a random look, undo and redo of every change
// to what she wears, and taking everything off. Changes are noticed by comparing the look
// once a frame (and before each tool), so a change from any button counts, a dye from the
// palette included. The history is class-wide per character, like the outfit: it survives a
// trip to the map and back, and is forgotten once the outfit is no longer the one it ended on
// (the main menu's reset).
#include <deque>
#include <optional>
#include <vector>

#include "game/looks/look.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class QuickTools : public rt::Component {
    RT_COMPONENT(QuickTools)
public:
    static constexpr int kHistory = 100;  // steps kept each way

    int character = 1;
    rt::ObjRef UndoButton;  // dimmed while there is nothing to undo
    rt::ObjRef RedoButton;

    void onStart() override;
    void onFrame() override;

    void RandomLook();
    void Undo();
    void Redo();
    void TakeAllOff();

    // Puts a look on as one undoable step (the closet's "wear"); the items the scene does not
    // offer are left out and listed in `skipped`.
    void putOn(const Look& look, std::vector<std::string>* skipped = nullptr);

    size_t undoSteps() const { return history().undo.size(); }
    size_t redoSteps() const { return history().redo.size(); }
    // For tests: every character's history forgotten, as in a new process.
    static void forgetHistory();

    static void reflect(rt::ClassBuilder<QuickTools>& b);

private:
    struct History {
        std::deque<Look> undo, redo;
        std::optional<Look> last;  // the look the history ends on
    };
    static History& historyOf(int character);
    History& history() const { return historyOf(character); }
    // Records a change made since the last look seen as one step.
    void notice();
    void refreshButtons();
    void change(const Look& look, bool keepMemory, std::vector<std::string>* skipped);
    // Puts `target` on and returns what she wears after.
    Look apply(const Look& target, bool keepMemory, std::vector<std::string>* skipped = nullptr);
};

}  // namespace game
