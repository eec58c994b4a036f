/*
 * Keeps a character's layers showing dyed sprites. onStart collects the layer objects from the
 * dresser on the same object, pairs each with a Dyes slot name and applies the dyes. From then on
 * onFrame compares the sprites and the dye revision with what Refresh last recorded, and calls
 * Refresh again when something differs.
 */
#include "game/outfit/dyed_layers.h"

#include "game/outfit/dye_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/update_haine.h"
#include "game/outfit/update_haine2.h"
#include "rt/log.h"
#include "rt/visual.h"

namespace game {

void DyedLayers::collect() {
    layers_.clear();
    if (auto* d = object().get<UpdateHaine>()) {
        character_ = 1;
        // The hair layer and both extensions share the "coafura" slot, so a hairstyle's dye goes
        // to all three.
        layers_ = {{d->Coafura, "coafura"}, {d->ExtensiiF, "coafura"}, {d->ExtensiiS, "coafura"},
                   {d->Makeup, "makeup"},   {d->Fusta, "fusta"},       {d->Bluza, "bluza"},
                   {d->Corset, "corset"},   {d->Jacheta, "jacheta"},   {d->Husa, "husa"},
                   {d->HusaBack, "husa"},   {d->Cercei, "cercei"},     {d->Colier, "colier"}};
    } else if (auto* d2 = object().get<UpdateHaine2>()) {
        character_ = 2;
        layers_ = {{d2->Coafura, "coafura"}, {d2->ExtensiiF, "coafura"}, {d2->ExtensiiS, "coafura"},
                   {d2->Makeup, "makeup"},   {d2->Jacheta, "jacheta"},   {d2->Cercei, "cercei"},
                   {d2->Colier, "colier"}};
    } else {
        rt::log("DyedLayers: no UpdateHaine or UpdateHaine2 on \"", object().path(), "\"; no dyes shown");
    }
    // Drops layers that are unset or have no Image, because onFrame and Refresh dereference both
    // without checking.
    std::erase_if(layers_, [](const Layer& l) { return !l.layer.get() || !l.layer->get<rt::Image>(); });
}

void DyedLayers::onStart() {
    collect();
    Refresh();
}

void DyedLayers::onFrame() {
    bool changed = Dyes::revision() != revision_;
    for (auto& l : layers_) changed = changed || l.layer->get<rt::Image>()->sprite().get() != l.shown;
    if (changed) Refresh();
}

void DyedLayers::Refresh() {
    revision_ = Dyes::revision();
    for (auto& l : layers_) {
        rt::Image& image = *l.layer->get<rt::Image>();
        if (image.sprite())
            image.setSprite(dyes::dyed(image.sprite(), Dyes::of(character_, l.slot, dyes::worn(character_, l.slot))));
        // Recorded after the swap: if the plain sprite were stored, a differing dyed one would
        // look newly drawn in every frame.
        l.shown = image.sprite().get();
    }
}

void DyedLayers::reflect(rt::ClassBuilder<DyedLayers>& b) { b.op("Refresh", &DyedLayers::Refresh); }

}  // namespace game
