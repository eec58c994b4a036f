#pragma once
// TrueType fonts by style, kept open while in use (main thread only, like all drawing).
// Every window size asks for its own pixel sizes, so only the most recently used
// kKeptFonts stay open; a pointer from get() is good until the next call of get().
#include <SDL_ttf.h>

#include <cstddef>
#include <string_view>

#include "rt/canvas.h"

namespace rt::fonts {

inline constexpr size_t kKeptFonts = 32;

// nullptr when no font file can be found (logged once per name).
TTF_Font* get(const FontStyle& style);
// The fonts open now (at most kKeptFonts).
size_t openCount();
// The style's font, or the fallback face when that one lacks a letter of the text and the
// fallback has them all (month names of another script, say).
TTF_Font* getFor(const FontStyle& style, std::string_view text);
// The style SDL_ttf must synthesize for this font (bold or italic without its own file).
int syntheticStyle(const FontStyle& style);

}  // namespace rt::fonts
