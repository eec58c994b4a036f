// Audio sources: one sound at a time each, on the process's audio device.
#include <algorithm>

#include "rt/audio.h"
#include "rt/ui_services.h"

namespace rt {

namespace {
// Sources stay silent (and report not playing) where no audio device is installed.
Audio* device() { return uiServices().audio; }
}  // namespace

void AudioSource::setVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    volume_ = v;
    if (Audio* a = device(); a && channel >= 0 && a->isPlaying(channel)) a->setVolume(channel, v);
}

void AudioSource::play() {
    Audio* a = device();
    if (!a) return;
    if (channel >= 0) {
        a->stop(channel);
        channel = -1;
    }
    if (!clip) return;
    channel = a->play(*clip, volume_, loop);
}

void AudioSource::stop() {
    if (Audio* a = device(); a && channel >= 0) a->stop(channel);
    channel = -1;
}

bool AudioSource::isPlaying() const {
    Audio* a = device();
    return a && channel >= 0 && a->isPlaying(channel);
}

void AudioSource::onCreate() {
    if (autoplay) play();
}

void AudioSource::onDisabled() { stop(); }
void AudioSource::onDestroyed() { stop(); }

}  // namespace rt
