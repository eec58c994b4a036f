#pragma once
// Beside a dresser (UpdateHaine or UpdateHaine2, on the same object): shows every layer of the
// character in the dye (Dyes::of) of the item it wears. The dresser draws the plain sprite;
// this swaps in the dyed one the same frame, before anything is drawn, whenever the dresser
// has drawn a layer anew or Dyes::revision() says a dye changed, so whatever sets a dye is
// shown without knowing about the dresser.
#include <cstdint>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class DyedLayers : public rt::Component {
    RT_COMPONENT(DyedLayers)
public:
    void onStart() override;
    void onFrame() override;
    // Applies the dyes now.
    void Refresh();

    static void reflect(rt::ClassBuilder<DyedLayers>& b);

private:
    struct Layer {
        rt::ObjRef layer;
        std::string slot;
        const void* shown = nullptr;  // the sprite last seen on it
    };
    void collect();
    int character_ = 0;
    std::vector<Layer> layers_;
    uint64_t revision_ = ~uint64_t(0);
};

}  // namespace game
