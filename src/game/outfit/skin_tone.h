#pragma once
// On a character (beside her dresser): shows her body layer, which holds the face, in the skin
// tone and eye colour chosen for her (CharacterColours), whenever they change.
#include <cstdint>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SkinTone : public rt::Component {
    RT_COMPONENT(SkinTone)
public:
    int character = 1;
    rt::ObjRef Body;  // an Image

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<SkinTone>& b);

private:
    void show();
    uint64_t revision_ = 0;
    bool warned_ = false;
};

}  // namespace game
