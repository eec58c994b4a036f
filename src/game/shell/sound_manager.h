#pragma once
// The game's one manager for the whole run (named for the music it started with): the music
// player and the two volumes, the outbound addresses, the scene-change count LevelNr, the
// three click counters, the main-menu outfit reset, the back key and the frame rate.
// Its state is class-wide so any scene's components reach it without a reference. The first
// copy created survives every scene load; later copies remove themselves.
#include <string>

#include "rt/audio.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class SoundManager : public rt::Component {
    RT_COMPONENT(SoundManager)
public:
    // --- class-wide ---
    static inline rt::Ref<rt::AudioSource> musicSource;  // on the manager's own object
    static inline rt::Ref<SoundManager> instance;  // the live manager
    static inline float MusicVolume = 1;  // 0 silent .. 1 full
    static inline float SoundVolume = 1;  // read by everything that plays an effect
    static inline std::string LinkRate;  // this game's store page
    static inline std::string LinkMore;  // the maker's store page
    static inline std::string LinkPolicy;  // the maker's privacy policy
    static inline int LevelNr = 0;  // scene changes since the main menu was last shown
    static inline int NrClick1 = 0;  // ShowButton calls of the first kind
    static inline int NrClick2 = 0;  // ShowButton calls of the second kind
    static inline int NrClick3 = 0;  // button clicks since the last interstitial

    // --- per instance ---
    rt::Ref<rt::AudioSource> efxSource;  // plays PlaySingle's clips
    rt::Ref<rt::AudioSource> backSound;  // heard whenever the back key does something; unset: silent

    void PlaySingle(rt::AudioClipPtr clip);
    // The music player follows MusicVolume; the caller stores the value.
    static void ChangeMusicVolume();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<SoundManager>& b);

private:
    static void ResetIdS();
    static void ResetIdS2();

    std::string curentSceneName;  // the scene in which the manager last counted
};

// Plays an effect at the player's sound volume, read at each play so a change in the
// settings counts at once.
void playEffect(rt::AudioSource& source);

}  // namespace game
