/*
 * Compares the revision of the chosen colours with the one last shown, and on a difference asks
 * CharacterColours for the sprite keys of body and eyelids. Between changes a frame costs one
 * comparison.
 */
#include "game/outfit/skin_tone.h"

#include "game/outfit/character_colours.h"
#include "rt/log.h"
#include "rt/resources.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game {

void SkinTone::onStart() { show(); }

void SkinTone::onFrame() {
    if (CharacterColours::revision() != revision_) show();
}

void SkinTone::show() {
    // Noted before anything can fail, so a missing Image or sprite is tried again at the next
    // colour change and not on each frame.
    revision_ = CharacterColours::revision();
    rt::SceneObject* body = Body.get();
    auto* image = body ? body->get<rt::Image>() : nullptr;
    if (!image) {
        if (!warned_) rt::log("SkinTone on \"", object().path(), "\": no body Image; her colours are not shown");
        warned_ = true;
        return;
    }
    showAs(*image, CharacterColours::bodyKey(character));
    if (rt::SceneObject* lids = Eyelids.get())
        if (auto* lidsImage = lids->get<rt::Image>()) showAs(*lidsImage, CharacterColours::eyelidsKey(character));
}

void SkinTone::showAs(rt::Image& image, const std::string& want) {
    // A layer that already shows the wanted sprite is left alone, which saves the lookup.
    if (image.sprite() && image.sprite()->path() == want) return;
    rt::SpritePtr sprite = rt::resources().sprite(want);
    if (!sprite) {
        // A missing mask or sprite: she is drawn as painted rather than not at all.
        rt::log("SkinTone: no sprite \"", want, "\"; character ", character, " is shown in her own colours");
        return;
    }
    image.setSprite(sprite);
}

void SkinTone::reflect(rt::ClassBuilder<SkinTone>& b) {
    b.field("character", &SkinTone::character).field("Body", &SkinTone::Body).field("Eyelids", &SkinTone::Eyelids);
}

}  // namespace game
