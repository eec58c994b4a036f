// Audio sources on a recording device, clip lengths from the file headers, and the mixer on
// SDL's dummy driver (sounds are decoded and mixed without a sound card).
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <thread>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "rt/audio.h"
#include "rt/backend.h"
#include "rt/sdl_backends.h"
#include "rt/ui_services.h"
#include "support/test_game.h"

using testsupport::TestGame;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit WAV of the given length.
void writeWav(const fs::path& file, float seconds, int rate = 22050) {
    uint32_t samples = uint32_t(seconds * rate), data = samples * 2;
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(uint8_t(v));
        b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (uint32_t i = 0; i < samples; ++i) u16(uint16_t(int16_t(8000 * ((i / 50) % 2 ? 1 : -1))));
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

struct TempAssets {
    fs::path root = fs::temp_directory_path() / ("dressup-audio-test-" + std::to_string(::getpid()));
    TempAssets() {
        writeWav(root / "Sounds/Click.wav", 0.25f);
        writeWav(root / "Sounds/Music.wav", 2.0f, 44100);
        fs::create_directories(root / "Sounds");
        std::ofstream(root / "Sounds/Broken.wav") << "not a sound";
    }
    ~TempAssets() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

class AudioSources : public ::testing::Test {
protected:
    void SetUp() override {
        res = std::make_unique<rt::Resources>(assets.root);
        auto& o = g.world.createObject("Speaker");
        src = &o.add<rt::AudioSource>();
        src->clip = res->audioClip("Sounds/Click");
        ASSERT_TRUE(src->clip);
    }
    TempAssets assets;
    std::unique_ptr<rt::Resources> res;
    TestGame g;
    rt::AudioSource* src = nullptr;
};

TEST_F(AudioSources, VolumeIsAppliedToThePlayingSoundAtOnceAndClamped) {
    src->setVolume(0.5f);
    src->play();
    ASSERT_TRUE(src->isPlaying());
    EXPECT_FLOAT_EQ(g.audio.history().back().volume, 0.5f);
    src->setVolume(0.2f);
    EXPECT_FLOAT_EQ(g.audio.volumes[size_t(src->channel)], 0.2f);
    src->setVolume(3);
    EXPECT_FLOAT_EQ(src->volume(), 1.0f);
    EXPECT_FLOAT_EQ(g.audio.volumes[size_t(src->channel)], 1.0f);
    src->setVolume(-1);
    EXPECT_FLOAT_EQ(src->volume(), 0.0f);
}

TEST_F(AudioSources, PlayRestartsAndStopAndDisableEndTheSound) {
    src->play();
    int first = src->channel;
    src->play();
    EXPECT_FALSE(g.audio.isPlaying(first));
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(g.audio.history().size(), 2u);
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    src->play();
    src->object().setActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSources, WithoutAClipOrADevicePlayIsSilent) {
    src->clip = nullptr;
    src->play();
    EXPECT_FALSE(src->isPlaying());
    rt::uiServices().audio = nullptr;
    src->clip = res->audioClip("Sounds/Click");
    src->play();
    EXPECT_FALSE(src->isPlaying());
    src->setVolume(0.3f);
    EXPECT_FLOAT_EQ(src->volume(), 0.3f);
}

TEST_F(AudioSources, ClipLengthsComeFromTheFileAndADamagedFileGivesZeroWithALogLine) {
    EXPECT_NEAR(res->audioClip("Sounds/Click")->length(), 0.25f, 1e-3);
    EXPECT_NEAR(res->audioClip("Sounds/Music")->length(), 2.0f, 1e-3);
    EXPECT_EQ(res->audioClip("Sounds/Missing"), nullptr);
    EXPECT_FLOAT_EQ(res->audioClip("Sounds/Broken")->length(), 0.0f);
    EXPECT_TRUE(g.log.contains("Audio clip Sounds/Broken: cannot read its length from " +
                               (assets.root / "Sounds/Broken.wav").string()));
}

TEST_F(AudioSources, TheHeadlessMixerPlaysForRealOnTheDummyDriver) {
    auto backend = rt::makeHeadlessBackend({{64, 36}});
    rt::Audio& a = backend->audio();
    auto music = res->audioClip("Sounds/Music");
    auto click = res->audioClip("Sounds/Click");
    int m = a.play(*music, 0.8f, true);
    int c = a.play(*click, 1.0f, false);
    ASSERT_GE(m, 0);
    ASSERT_GE(c, 0);
    EXPECT_NE(m, c);
    EXPECT_TRUE(a.isPlaying(m));
    EXPECT_TRUE(a.isPlaying(c));
    // The click ends by itself (the dummy driver consumes audio in real time); the music loops.
    for (int i = 0; i < 200 && a.isPlaying(c); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(a.isPlaying(c));
    EXPECT_TRUE(a.isPlaying(m));
    a.stop(m);
    EXPECT_FALSE(a.isPlaying(m));
    // A finished voice's number never controls a later sound on the same channel.
    int again = a.play(*click, 1.0f, false);
    EXPECT_NE(again, c);
    a.stop(c);
    EXPECT_TRUE(a.isPlaying(again));
    EXPECT_EQ(a.history().size(), 3u);
    EXPECT_EQ(a.history().front().clip, "Sounds/Music");
    EXPECT_FLOAT_EQ(a.history().front().volume, 0.8f);
    auto broken = res->audioClip("Sounds/Broken");
    EXPECT_EQ(a.play(*broken, 1, false), -1);
    EXPECT_FALSE(a.isPlaying(-1));
}

// The game's own music: long enough that a session of several minutes does not hear the
// same bars over and over, and the game's sounds are all there to be played.
TEST(GameSounds, TheMusicRunsTwoMinutesBeforeItRepeats) {
    rt::Resources built(fs::path(DRESSUP_TEST_ASSETS));
    auto music = built.audioClip("Sounds/Music");
    ASSERT_TRUE(music);
    EXPECT_GE(music->length(), 120.0f);
    for (const char* s : {"Click", "PageTurn", "Found", "Fanfare", "No", "Whoosh", "Shutter", "Rustle", "Clink",
                          "Brush", "Swish", "Undo", "Redo", "Chime", "Pop", "Closet", "Back", "AdClosed"}) {
        auto clip = built.audioClip(std::string("Sounds/") + s);
        ASSERT_TRUE(clip) << s;
        EXPECT_GT(clip->length(), 0.0f) << s;
        EXPECT_LT(clip->length(), 2.0f) << s;
    }
}

// The music is decoded as it plays; a second copy meanwhile (the mixer streams one clip at a
// time) is decoded whole, and each voice stays its own.
TEST(GameSounds, TheMusicStreamsAndEveryVoiceOfItStaysItsOwn) {
    rt::Resources built(fs::path(DRESSUP_TEST_ASSETS));
    auto music = built.audioClip("Sounds/Music");
    ASSERT_TRUE(music);
    auto backend = rt::makeHeadlessBackend({{64, 36}});
    rt::Audio& a = backend->audio();
    int streamed = a.play(*music, 0.5f, true);
    int whole = a.play(*music, 0.5f, true);
    ASSERT_GT(streamed, 0);
    ASSERT_GT(whole, 0);
    EXPECT_NE(streamed, whole);
    EXPECT_TRUE(a.isPlaying(streamed));
    EXPECT_TRUE(a.isPlaying(whole));
    a.setVolume(streamed, 0.2f);
    a.stop(streamed);
    EXPECT_FALSE(a.isPlaying(streamed));
    EXPECT_TRUE(a.isPlaying(whole));
    int next = a.play(*music, 1.0f, false);  // streams again, under a new number
    EXPECT_NE(next, streamed);
    EXPECT_TRUE(a.isPlaying(next));
    a.stop(streamed);  // an old number stops nothing
    EXPECT_TRUE(a.isPlaying(next));
    a.stop(next);
    a.stop(whole);
    EXPECT_FALSE(a.isPlaying(next));
    EXPECT_FALSE(a.isPlaying(whole));
}

}  // namespace
