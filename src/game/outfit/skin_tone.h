#pragma once
// On a character (beside her dresser): shows her body layer, which holds the face, in the skin
// tone and eye colour chosen for her (CharacterColours), whenever they change.
#include <cstdint>
#include <string>

#include "rt/object.h"
#include "rt/registry.h"

namespace rt {
class Image;
}

namespace game {

class SkinTone : public rt::Component {
    RT_COMPONENT(SkinTone)
public:
    int character = 1;
    rt::ObjRef Body;  // an Image
    rt::ObjRef Eyelids;  // an Image: her closed eyes for the blink (optional)

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<SkinTone>& b);

private:
    void show();
    void showAs(rt::Image& image, const std::string& want);
    uint64_t revision_ = 0;
    bool warned_ = false;
};

}  // namespace game
