#pragma once
// Keeps a character alive while she stands there: a blink every few seconds, at random, and
// a twinkle over whatever she just put on.
//
// - The blink shows `eyelids` (her closed eyes, inactive otherwise) for a moment. Its times
//   come from a generator of its own, seeded by `seed`, so the game's shared random numbers
//   (random looks, the hunt) draw the same as without it and runs repeat exactly.
// - A layer that takes another picture (an item worn, a dye) twinkles: `sparkle` (an Image of
//   hers, inactive otherwise) pops up over where that layer sits on her and fades.
// - HoldStill() opens every character's eyes and puts out a sparkle for the rest of the
//   frame: the camera calls it, so a photo never catches either.
// - No breath: scaling her, even by a few units, makes every layer be resampled again (and a
//   dyed one recoloured again) at each step; a breath wants a torso of its own in the art.
#include <random>
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class CharacterLife : public rt::Component {
    RT_COMPONENT(CharacterLife)
public:
    rt::ObjRef eyelids;
    rt::ObjRef sparkle;
    float sparkleSeconds = 0.5f;
    float blinkFrom = 3, blinkTo = 6;  // seconds between blinks
    float blinkSeconds = 0.14f;
    int seed = 1;

    static void HoldStill();
    bool eyesClosed() const;

    void onStart() override;
    void onFrame() override;
    void onDisabled() override;
    static void reflect(rt::ClassBuilder<CharacterLife>& b);

private:
    void rest();
    void watchLayers();
    void twinkle(float dt);
    bool held() const;

    static inline long long heldFrame_ = -1;
    std::mt19937 rng_;
    float toBlink_ = 0, blinkLeft_ = 0, sparkleLeft_ = 0;
    std::vector<const void*> seen_;  // each layer's picture in the frame before
    bool watching_ = false;
};

}  // namespace game
