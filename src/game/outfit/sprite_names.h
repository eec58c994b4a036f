#pragma once
// Item sprites are found by name: the slot's prefix immediately followed by the Outfit ID in
// decimal ("Sprites/Personaj/Fusta/E-fusta" + 3). Sprites are loaded each time a layer is
// drawn; the resources keep their own cache.
#include <string>
#include <string_view>

#include "rt/object.h"

namespace game::sprites {

inline constexpr std::string_view kCoafura = "Sprites/Personaj/Coafura/E-coafura";
inline constexpr std::string_view kExtensiiFata = "Sprites/Personaj/Coafura/E-extensii-fata_coafura";
inline constexpr std::string_view kExtensiiSpate = "Sprites/Personaj/Coafura/E-extensii-spate_coafura";
inline constexpr std::string_view kMakeup = "Sprites/Personaj/Makeup/E-makeup";
inline constexpr std::string_view kFusta = "Sprites/Personaj/Fusta/E-fusta";
inline constexpr std::string_view kHusa = "Sprites/Personaj/Fusta/E-husa";
inline constexpr std::string_view kHusaBack = "Sprites/Personaj/Fusta/E-extensie_husa";
inline constexpr std::string_view kBluza = "Sprites/Personaj/Bluza/E-bluza";
inline constexpr std::string_view kCorset = "Sprites/Personaj/Bluza/E-corset";
inline constexpr std::string_view kJacheta = "Sprites/Personaj/Bluza/E-jacheta";
inline constexpr std::string_view kRochie = "Sprites/Personaj/Rochie/E-rochie";
inline constexpr std::string_view kColier = "Sprites/Personaj/Accesorii/E-colier";
inline constexpr std::string_view kCercei = "Sprites/Personaj/Accesorii/E-cercei";
// The default hairstyle, also shown for any hairstyle number that has no sprite.
inline constexpr std::string_view kDefaultCoafura = "Sprites/Personaj/Coafura/E-coafura0";

// prefix + id in decimal: no padding, no separator, a negative number keeps its sign.
std::string path(std::string_view prefix, int id);

// Only these skirt overlays have a back part.
bool hasHusaBack(int husa);

// Gives the layer's image the sprite at prefix + id, or no sprite when there is none. Does
// not show or hide the layer. Throws MissingObjectError for an unset layer or one without
// an Image.
void draw(const rt::ObjRef& layer, std::string_view prefix, int id);

// One character's hair as the outfit holds it.
struct Hair {
    int coafura;
    bool front;  // IDcoafuraEF
    bool back;  // IDcoafuraES
};

// Draws the hair layers: the hairstyle, then each extension shown and drawn or hidden by its
// flag (the extension sprites follow the hairstyle's number), then the default hairstyle if
// the hairstyle had no sprite, then the hair layer is shown. An unset reference ends the
// drawing at the step that needs it.
void drawHair(const rt::ObjRef& coafura, const rt::ObjRef& extensiiF, const rt::ObjRef& extensiiS, const Hair& hair);

}  // namespace game::sprites
