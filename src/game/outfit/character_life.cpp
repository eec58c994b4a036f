/*
 * Runs a blink and a twinkle for a character by counting down timers and showing or hiding the
 * objects behind `eyelids` and `sparkle`. onFrame() compares each layer's picture with the one
 * noted a frame earlier, and a new picture restarts the twinkle. HoldStill() stamps the frame
 * number in a static that all characters share, and onFrame() does nothing while the stamp
 * matches.
 */
#include "game/outfit/character_life.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "rt/services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace game {

void CharacterLife::onStart() {
    rng_.seed(uint32_t(seed));
    // The distribution needs its low end no higher than its high one: a blinkTo of 2 under a
    // blinkFrom of 3 becomes 3 to 3.
    std::uniform_real_distribution<float> gap(blinkFrom, std::max(blinkFrom, blinkTo));
    toBlink_ = gap(rng_);
    if (eyelids) eyelids->setActive(false);
    if (sparkle) sparkle->setActive(false);
}

bool CharacterLife::held() const { return heldFrame_ == world().frameNumber(); }

bool CharacterLife::eyesClosed() const { return eyelids && eyelids->active(); }

// A character whose onFrame() already ran this frame is put to rest here; one still to run returns
// at held().
void CharacterLife::HoldStill() {
    rt::World& w = rt::world();
    heldFrame_ = w.frameNumber();
    w.forEachComponent([](rt::Component& c) {
        if (auto* life = dynamic_cast<CharacterLife*>(&c)) life->rest();
    });
}

void CharacterLife::rest() {
    if (eyelids && eyelids->active()) eyelids->setActive(false);
    if (sparkle && sparkle->active()) sparkle->setActive(false);
    sparkleLeft_ = 0;
}

namespace {

// Where each layer sits on her (fractions of her picture), for its sparkle; the rest at her middle.
rt::Vec2 layerSpot(const std::string& layer) {
    struct Spot {
        const char* name;
        rt::Vec2 at;
    };
    static const Spot spots[] = {
        {"Coafura", {0.5f, 0.12f}}, {"ExtensiiF", {0.62f, 0.2f}}, {"ExtensiiS", {0.38f, 0.22f}},
        {"Makeup", {0.5f, 0.2f}},   {"Cercei", {0.37f, 0.23f}},   {"Colier", {0.5f, 0.3f}},
        {"Bluza", {0.5f, 0.38f}},   {"Corset", {0.5f, 0.41f}},    {"Jacheta", {0.5f, 0.42f}},
        {"Fusta", {0.5f, 0.55f}},   {"Husa", {0.5f, 0.58f}},      {"HusaE", {0.5f, 0.6f}}};
    for (const Spot& s : spots)
        if (layer == s.name) return s.at;
    return {0.5f, 0.5f};
}

}  // namespace

void CharacterLife::watchLayers() {
    // A layer's own picture (its sprite) or being put on (shown) is what changed.
    const auto& kids = object().children();
    if (seen_.size() != kids.size()) seen_.assign(kids.size(), nullptr);
    for (size_t i = 0; i < kids.size(); ++i) {
        rt::SceneObject& layer = *kids[i];
        if (&layer == sparkle.get() || layer.name() == "Body") continue;
        auto* image = layer.get<rt::Image>();
        // A hidden layer is noted as null, so putting the same item on again counts as a change
        // while taking it off does not.
        const void* now = image && layer.active() ? static_cast<const void*>(image->sprite().get()) : nullptr;
        bool changed = watching_ && now && now != seen_[i];
        seen_[i] = now;
        if (!changed || !sparkle) continue;
        rt::Vec2 at = layerSpot(layer.name());
        rt::Placement& r = sparkle->editRect();
        r.anchorLo = r.anchorHi = at;
        r.pivot = {0.5f, 0.5f};
        r.pos = {0, 0};
        sparkle->setActive(true);
        sparkleLeft_ = sparkleSeconds;
    }
    watching_ = true;
}

void CharacterLife::twinkle(float dt) {
    if (!sparkle || sparkleLeft_ <= 0) return;
    sparkleLeft_ -= dt;
    if (sparkleLeft_ <= 0) {
        sparkle->setActive(false);
        return;
    }
    // With sparkleSeconds 0.5 and 0.1 left, t is 0.8: the scale has reached its full 1.1 (it does
    // at t = 0.625), the turn is 32 and alpha is 1 - 0.2 / 0.4 = 0.5.
    float t = 1 - sparkleLeft_ / std::max(0.05f, sparkleSeconds);  // 0 .. 1
    rt::Placement& r = sparkle->editRect();
    float s = 0.6f + 0.5f * std::sin(std::min(1.0f, t * 1.6f) * std::numbers::pi_v<float> / 2);
    r.scale = {s, s};
    r.rotation = 40 * t;
    r.alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    world().markDirty();
}

void CharacterLife::onFrame() {
    if (held()) return;
    const float dt = rt::frameDelta();
    // Before twinkle(), so a sparkle that starts now gets its scale and alpha in the same frame
    // instead of keeping the last one's.
    watchLayers();
    twinkle(dt);

    if (blinkLeft_ > 0) {
        blinkLeft_ -= dt;
        if (blinkLeft_ <= 0 && eyelids) eyelids->setActive(false);
        // toBlink_ stands still during a blink, so the gap runs from the end of one blink to the
        // start of the next.
        return;
    }
    toBlink_ -= dt;
    if (toBlink_ < 0) {
        std::uniform_real_distribution<float> gap(blinkFrom, std::max(blinkFrom, blinkTo));
        toBlink_ = gap(rng_);
        blinkLeft_ = blinkSeconds;
        if (eyelids) eyelids->setActive(true);
    }
}

void CharacterLife::onDisabled() {
    rest();
    blinkLeft_ = 0;
}

void CharacterLife::reflect(rt::ClassBuilder<CharacterLife>& b) {
    b.field("eyelids", &CharacterLife::eyelids)
        .field("sparkle", &CharacterLife::sparkle)
        .field("sparkleSeconds", &CharacterLife::sparkleSeconds)
        .field("blinkFrom", &CharacterLife::blinkFrom)
        .field("blinkTo", &CharacterLife::blinkTo)
        .field("blinkSeconds", &CharacterLife::blinkSeconds)
        .field("seed", &CharacterLife::seed);
}

}  // namespace game
