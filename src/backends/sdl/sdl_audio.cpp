#include "sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <unordered_map>

#include "rt/log.h"

namespace rt {

namespace {

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library prints its errors (no card, no configuration) straight to stderr. It is loaded
// here by name, not linked, so the game runs where it is missing; SDL's driver later loads the
// same library and so finds the quiet handler in place. The failure still reaches the log
// through SDL's error.
void quietAlsaLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return;  // kept open for good: unloading it would drop the handler
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler")))
            set(ignoreAlsaMessage);
    });
}

// Voices are numbered afresh for each sound, so a source holding the number of a finished
// sound never stops or re-tunes the next sound that reuses its mixer channel.
class MixerAudio : public Audio {
public:
    MixerAudio() = default;
    ~MixerAudio() override {
        if (!opened_) return;
        dropStream();
        for (auto& [v, ch] : voices_) Mix_HaltChannel(ch);
        for (auto& [clip, e] : chunks_) Mix_FreeChunk(e.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open() {
        // A driver the player names is the only one tried, as SDL does by itself.
        if (const char* named = SDL_getenv("SDL_AUDIODRIVER"); named && *named) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                log("Audio: no audio device (", SDL_GetError(), "); sounds are silent");
                return false;
            }
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                log("Audio: the mixer did not open (", Mix_GetError(), "); sounds are silent");
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                return false;
            }
            return started();
        }
        // Otherwise the sound servers come first: on a desktop they own the device, and going to
        // ALSA first is what makes its library print over the terminal when there is none.
        quietAlsaLibrary();
        std::string why;
        for (const char* driver : {"pulseaudio", "pipewire", "alsa"}) {
            if (!builtIn(driver)) continue;
            // Above the environment: an SDL_AUDIODRIVER set but empty would otherwise win over
            // the hint, and every round would try every driver and give the last one's error.
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
            std::string failed;
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                failed = SDL_GetError();
            } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
                failed = Mix_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            } else {
                return started();
            }
            why += (why.empty() ? "" : "; ") + std::string(driver) + ": " + failed;
        }
        if (why.empty()) why = "this SDL has none of the pulseaudio, pipewire or alsa drivers";
        log("Audio: no audio device (", why, "); sounds are silent");
        return false;
    }

    int play(const AudioClip& clip, float volume, bool loop) override {
        history_.push_back({clip.path(), volume});
        if (stream_ && !Mix_PlayingMusic()) dropStream();  // it came to its end
        if (streamed(clip) && !stream_) {
            if (int voice = playStreamed(clip, volume, loop); voice > 0) return voice;
        }
        Mix_Chunk* chunk = chunkFor(clip);
        if (!chunk) return -1;
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) {
            Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (ch < 0) {
            log("Audio: cannot play ", clip.path(), ": ", Mix_GetError());
            return -1;
        }
        Mix_Volume(ch, mixerVolume(volume));
        if (paused_) Mix_Pause(ch);
        int voice = ++nextVoice_;
        // The channel's previous voice is over.
        for (auto it = voices_.begin(); it != voices_.end();) it = it->second == ch ? voices_.erase(it) : std::next(it);
        voices_[voice] = ch;
        return voice;
    }
    void stop(int voice) override {
        if (stream_ && voice == streamVoice_) return dropStream();
        if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
        voices_.erase(voice);
    }
    void setVolume(int voice, float volume) override {
        if (stream_ && voice == streamVoice_) Mix_VolumeMusic(mixerVolume(volume));
        if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixerVolume(volume));
    }
    bool isPlaying(int voice) const override {
        if (stream_ && voice == streamVoice_) return Mix_PlayingMusic() != 0;
        int ch = channelOf(voice);
        return ch >= 0 && Mix_Playing(ch);
    }
    void setPaused(bool paused) override {
        if (paused == paused_) return;
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }
    bool paused() const override { return paused_; }
    const std::vector<Played>& history() const override { return history_; }

private:
    static int mixerVolume(float volume) { return int(volume * MIX_MAX_VOLUME + 0.5f); }

    // A compressed clip (the music loop) is decoded as it plays, a few kilobytes at a time,
    // instead of whole into memory: two minutes of music are 21 MB of samples. The mixer
    // streams one clip at a time; a second one meanwhile is decoded whole, as short sounds are.
    static bool streamed(const AudioClip& clip) { return clip.file().extension() == ".ogg"; }
    int playStreamed(const AudioClip& clip, float volume, bool loop) {
        Mix_Music* music = Mix_LoadMUS(clip.file().string().c_str());
        if (!music) {
            log("Audio: cannot stream ", clip.path(), " (", clip.file().string(), "): ", Mix_GetError());
            return -1;
        }
        Mix_VolumeMusic(mixerVolume(volume));
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            log("Audio: cannot play ", clip.path(), ": ", Mix_GetError());
            Mix_FreeMusic(music);
            return -1;
        }
        if (paused_) Mix_PauseMusic();
        stream_ = music;
        streamVoice_ = ++nextVoice_;
        return streamVoice_;
    }
    void dropStream() {
        if (!stream_) return;
        Mix_HaltMusic();
        Mix_FreeMusic(stream_);
        stream_ = nullptr;
        streamVoice_ = 0;
    }

    bool started() {
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(32);
        opened_ = true;
        return true;
    }
    static bool builtIn(const char* driver) {
        for (int i = 0, n = SDL_GetNumAudioDrivers(); i < n; ++i)
            if (std::strcmp(SDL_GetAudioDriver(i), driver) == 0) return true;
        return false;
    }
    int channelOf(int voice) const {
        auto it = voices_.find(voice);
        return it == voices_.end() ? -1 : it->second;
    }
    Mix_Chunk* chunkFor(const AudioClip& clip) {
        auto it = chunks_.find(&clip);
        if (it != chunks_.end() && it->second.path == clip.path() && it->second.file == clip.file().string())
            return it->second.chunk;
        if (it != chunks_.end()) {
            Mix_FreeChunk(it->second.chunk);
            chunks_.erase(it);
        }
        // The file is opened and closed here: SDL_mixer leaks its handle when decoding fails.
        Mix_Chunk* c = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(clip.file().string().c_str(), "rb")) {
            c = Mix_LoadWAV_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!c) log("Audio: cannot decode ", clip.path(), " (", clip.file().string(), "): ", Mix_GetError());
        chunks_[&clip] = {clip.path(), clip.file().string(), c};
        return c;
    }
    struct ChunkEntry {
        std::string path, file;
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, ChunkEntry> chunks_;
    std::unordered_map<int, int> voices_;
    Mix_Music* stream_ = nullptr;
    int streamVoice_ = 0;
    int nextVoice_ = 0;
    std::vector<Played> history_;
    bool opened_ = false;
    bool paused_ = false;
};

// Keeps time on the wall clock: a sound "plays" for its clip's length (for ever if looped).
class SilentAudio : public Audio {
public:
    int play(const AudioClip& clip, float volume, bool loop) override {
        history_.push_back({clip.path(), volume});
        int v = ++next_;
        voices_[v] = {now(), clip.length(), loop, volume};
        return v;
    }
    void stop(int voice) override { voices_.erase(voice); }
    void setVolume(int voice, float volume) override {
        if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
    }
    bool isPlaying(int voice) const override {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return false;
        return it->second.loop || paused_ || now() - it->second.start < it->second.length;
    }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }
    const std::vector<Played>& history() const override { return history_; }

private:
    static double now() {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    struct Voice {
        double start;
        float length;
        bool loop;
        float volume;
    };
    std::unordered_map<int, Voice> voices_;
    int next_ = 0;
    bool paused_ = false;
    std::vector<Played> history_;
};

std::unique_ptr<Audio> openMixerOrSilent() {
    auto a = std::make_unique<MixerAudio>();
    if (a->open()) return a;
    return makeSilentAudio();
}

// Opening an audio device can take a tenth of a second (longer when there is none and every
// driver is tried in turn), so it happens on a worker thread while the window, the scene and
// the sprites get ready; the first call that needs the device waits for it.
class DeferredAudio : public Audio {
public:
    DeferredAudio() : opening_(std::async(std::launch::async, openMixerOrSilent)) {}
    ~DeferredAudio() override { device(); }  // closed on this thread, after the open is over

    int play(const AudioClip& clip, float volume, bool loop) override { return device().play(clip, volume, loop); }
    void stop(int voice) override { device().stop(voice); }
    void setVolume(int voice, float volume) override { device().setVolume(voice, volume); }
    bool isPlaying(int voice) const override { return device().isPlaying(voice); }
    void setPaused(bool paused) override { device().setPaused(paused); }
    bool paused() const override { return device().paused(); }
    const std::vector<Played>& history() const override { return device().history(); }

private:
    Audio& device() const {
        if (!device_) device_ = opening_.get();
        return *device_;
    }
    mutable std::future<std::unique_ptr<Audio>> opening_;
    mutable std::unique_ptr<Audio> device_;
};

}  // namespace

std::unique_ptr<Audio> makeMixerAudio(bool openInBackground) {
    if (openInBackground) return std::make_unique<DeferredAudio>();
    return openMixerOrSilent();
}

std::unique_ptr<Audio> makeSilentAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace rt
