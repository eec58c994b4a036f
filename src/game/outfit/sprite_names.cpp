/*
 * Turns outfit numbers into sprite names and puts the sprites on the layers. The dressers, the
 * hair panels and the wardrobe check share these rules, so what is checked is what gets drawn.
 */
#include "game/outfit/sprite_names.h"

#include "rt/resources.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game::sprites {

std::string path(std::string_view prefix, int id) {
    std::string p(prefix);
    p += std::to_string(id);
    return p;
}

// Overlay 5 and numbers above 6 have none, and UpdateHuse hides the back layer for them.
bool hasHusaBack(int husa) { return husa == 1 || husa == 2 || husa == 3 || husa == 4 || husa == 6; }

void draw(const rt::ObjRef& layer, std::string_view prefix, int id) {
    rt::Image& image = layer->require<rt::Image>();
    image.setSprite(rt::resources().sprite(path(prefix, id)));
}

void drawHair(const rt::ObjRef& coafura, const rt::ObjRef& extensiiF, const rt::ObjRef& extensiiS, const Hair& hair) {
    draw(coafura, kCoafura, hair.coafura);
    if (hair.front) {
        extensiiF->setActive(true);
        draw(extensiiF, kExtensiiFata, hair.coafura);
    } else {
        extensiiF->setActive(false);
    }
    if (hair.back) {
        extensiiS->setActive(true);
        draw(extensiiS, kExtensiiSpate, hair.coafura);
    } else {
        extensiiS->setActive(false);
    }
    rt::Image& image = coafura->require<rt::Image>();
    // Hairstyle 0 already yields this name; the fallback serves other numbers and covers the
    // hairstyle layer alone.
    if (!image.sprite()) image.setSprite(rt::resources().sprite(std::string(kDefaultCoafura)));
    coafura->setActive(true);
}

}  // namespace game::sprites
