#pragma once
// The four dyes as shifts of an item's own colours, and the sprites they give. An item's art
// is recoloured by its dye's shift (rt/recolour.h), so every item keeps its shading and
// outlines in every colourway and each sprite is made once per item and dye.
#include <string>

#include "rt/resources.h"

namespace game::dyes {

// The shift of dye 1..Dyes::kColourways-1; dye 0 (and any other number) changes nothing.
rt::HslShift shift(int dye);

// The sprite as dye `dye` shows it: a plain sprite or another dye of the same art goes to
// that dye (dye 0: back to the plain sprite). nullptr stays nullptr.
// With a character, an earring thumbnail's ear takes her skin tone too.
rt::SpritePtr dyed(const rt::SpritePtr& sprite, int dye, int character = 0);

// The plain resource path of a sprite that may be a dyed one.
std::string plainPath(const std::string& path);

// The outfit ID that a character (1 or 2) wears in a slot of Dyes ("fusta", "colier"...);
// 0 for nothing, or a slot the character has not.
int worn(int character, const std::string& slot);

}  // namespace game::dyes
