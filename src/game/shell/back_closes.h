#pragma once
// Joins a panel or dialog of ours to the back key: while its object shows, the back key
// closes the topmost such panel (the one opened last) before anything else of the game sees
// the key, so the exit dialog comes only when none of ours is open.
//
// - Close, when set, is a button whose click closes the panel (its wired calls and sound run
//   as for a tap, so a dialog's "no" keeps its own bookkeeping); unset, the object is
//   switched off.
// - The settings overlay keeps its own place in front (the manager closes it first).
#include <cstdint>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class BackCloses : public rt::Component {
    RT_COMPONENT(BackCloses)
public:
    rt::ObjRef Close;

    void onEnabled() override;

    // Closes the topmost open panel of ours; false when none is open.
    static bool closeTopmost(const rt::World& world);

    static void reflect(rt::ClassBuilder<BackCloses>& b);

private:
    void close();
    std::uint64_t openedAt_ = 0;
    static inline std::uint64_t opened_ = 0;
};

}  // namespace game
