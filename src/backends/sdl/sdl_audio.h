#pragma once
// The audio devices behind rt::Audio: SDL_mixer (a real device, or SDL's dummy driver in
// headless runs, which still decodes and mixes), and a silent stand-in for when no mixer
// can be opened at all.
#include <memory>

#include "rt/audio.h"

namespace rt {

// Opens SDL_mixer on the current audio driver; falls back to the silent device (with one log
// line) when the mixer cannot be opened. openInBackground: the device opens on a worker
// thread and the first call that needs it waits (call it after SDL's video system is up,
// and do not change the environment meanwhile: SDL reads it there).
std::unique_ptr<Audio> makeMixerAudio(bool openInBackground = false);
std::unique_ptr<Audio> makeSilentAudio();

}  // namespace rt
