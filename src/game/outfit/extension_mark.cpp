/*
 * Polls rather than being told: start and each frame run refresh(), which takes the outline and
 * the face's opacity from whether the layer is active. showHair() then picks the face sprite from
 * the worn hairstyle and its dye, and face_ keeps that from loading a sprite each frame.
 */
#include "game/outfit/extension_mark.h"

#include "game/outfit/dye_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/update_haine2.h"
#include "rt/resources.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game {

void ExtensionMark::refresh() {
    rt::SceneObject* l = layer.get();
    const bool shown = l && l->active();
    if (auto* outline = object().get<rt::Outline>()) {
        const bool mark = on && shown;
        if (outline->enabled() != mark) outline->setEnabled(mark);
    }
    rt::Image* image = faceImage();
    if (!image) return;
    // The face, not the button's frame: the button tints its frame itself when pressed.
    const float a = !on && !shown ? kDimmed : 1.0f;
    image->setColor({1, 1, 1, a});  // a setter that changes nothing draws nothing
    showHair(*image);
}

rt::Image* ExtensionMark::faceImage() {
    for (auto& c : object().children())
        if (c->name() == "Thumb") return c->get<rt::Image>();
    return nullptr;
}

void ExtensionMark::showHair(rt::Image& image) {
    rt::SceneObject* l = layer.get();
    if (!l || !l->parent()) return;
    // A parent without UpdateHaine2 counts as the main character's, so the layer has to sit
    // directly under the dresser's object.
    const int character = l->parent()->get<UpdateHaine2>() ? 2 : 1;
    const int hair = character == 2 ? PersonajID2::IDcoafura : PersonajID::IDcoafura;
    if (hair < 1) return;
    const bool front = l->name() == "ExtensiiF";
    const std::string path = std::string("Sprites/Thumbs/Coafura/E-extensii-") + (front ? "fata" : "spate") +
                             "_coafura" + std::to_string(hair);
    const int dye = Dyes::of(character, "coafura", hair);
    const std::string key = path + "#" + std::to_string(dye);
    if (key == face_) return;
    // Stored before the load, so a missing sprite is asked for once per change and not each frame.
    // Hairstyle 3 in dye 2 gives a key ending in "_coafura3#2".
    face_ = key;
    if (auto plain = rt::resources().sprite(path)) image.setSprite(dyes::dyed(plain, dye));
}

void ExtensionMark::reflect(rt::ClassBuilder<ExtensionMark>& b) {
    b.field("layer", &ExtensionMark::layer).field("on", &ExtensionMark::on);
}

}  // namespace game
