#pragma once
// The audio devices behind rt::Audio: SDL_mixer (a real device, or SDL's dummy driver in
// headless runs, which still decodes and mixes), and a silent stand-in for when no mixer
// can be opened at all.
#include <memory>

#include "rt/audio.h"

namespace rt {

// Opens SDL_mixer on the current audio driver; falls back to the silent device (with one
// log line) when the mixer cannot be opened.
std::unique_ptr<Audio> makeMixerAudio();
std::unique_ptr<Audio> makeSilentAudio();

}  // namespace rt
