#pragma once
// The item buttons' operations of one character in the scene at hand, called the way a
// button calls them (the outfit's change, then the panel, then the dresser), so that every
// garment rule of the panels and dressers holds for whatever the quick tools and the closet
// put on. The panels are found by class wherever they are, in view or not.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/looks/look.h"
#include "rt/world.h"

namespace game {

class WardrobeOps {
public:
    // The character's outfit, dresser and panels in this world; nullopt (logged once per
    // call, naming what is missing) when the scene has no dresser for that character.
    static std::optional<WardrobeOps> find(rt::World& world, int character);

    int character() const { return character_; }
    const ItemCounts& counts() const { return counts_; }

    // One item button's click: item `id` of the slot (a second click on the worn one takes it
    // off, as a player's does). An error is logged and swallowed, as the button's would be.
    void click(int slot, int id);
    void setExtension(bool front, bool on);

    // Puts the look on: items the scene does not offer are left out (each named in
    // `skipped`), the rest go on in an order that never needs a panel out of reach; then the
    // dyes of the worn items. With `keepMemory`, the outfit's extension memory is set as the
    // look has it (undo and take all off give back exactly what was).
    void putOn(Look look, bool keepMemory, std::vector<std::string>* skipped = nullptr);

private:
    struct Slot {
        std::function<void(int)> change;
        std::function<void(int)> panel;
        std::function<void()> dresser;
    };
    // Wires the slots to one character's dresser D, hair panel Hair and D's outfit.
    template <class D, class Hair>
    static std::optional<WardrobeOps> wire(rt::World& world, int character);

    int character_ = 1;
    ItemCounts counts_{};
    std::array<Slot, Look::kSlots> slots_;
    std::function<void(bool, bool)> extension_;
    bool* extensii_ = nullptr;  // the outfit's extension memory
};

}  // namespace game
