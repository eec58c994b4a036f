#pragma once
// TrueType fonts by style, opened once and kept (main thread only, like all drawing).
#include <SDL_ttf.h>

#include <string_view>

#include "rt/canvas.h"

namespace rt::fonts {

// nullptr when no font file can be found (logged once per name).
TTF_Font* get(const FontStyle& style);
// The style's font, or the fallback face when that one lacks a letter of the text and the
// fallback has them all (month names of another script, say).
TTF_Font* getFor(const FontStyle& style, std::string_view text);
// The style SDL_ttf must synthesize for this font (bold or italic without its own file).
int syntheticStyle(const FontStyle& style);

}  // namespace rt::fonts
