#pragma once
// Audio: clips from WAV and OGG played by audio sources; music and many effects at once.
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace rt {

class AudioSource : public Component {
    RT_COMPONENT(AudioSource)
public:
    AudioClipPtr clip;
    float volume() const { return volume_; }
    void setVolume(float v);  // 0..1, applied to a playing sound at once
    bool loop = false;
    bool autoplay = false;
    void play();  // restarts when already playing
    void stop();
    bool isPlaying() const;
    void onCreate() override;
    void onDisabled() override;
    void onDestroyed() override;
    static void reflect(ClassBuilder<AudioSource>& b);

    float volume_ = 1;
    int channel = -1;  // the mixer channel while playing
};

// The audio device behind the sources (SDL_mixer, or a silent mixer for headless runs).
class Audio {
public:
    virtual ~Audio() = default;
    // Starts the clip; returns a channel or -1.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume) = 0;
    virtual bool isPlaying(int channel) const = 0;
    // Holds every sound where it is, the music too, and lets them all go on again; a sound
    // started while held waits with the others. Held sounds still count as playing.
    virtual void setPaused(bool paused) = 0;
    virtual bool paused() const = 0;
    // Played sounds, for tests: clip path and volume at start.
    struct Played {
        std::string clip;
        float volume;
    };
    virtual const std::vector<Played>& history() const = 0;
};

}  // namespace rt
