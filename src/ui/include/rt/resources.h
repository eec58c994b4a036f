#pragma once
// Resources of the game package, by path without extension under the built assets folder:
// "Sprites/Personaj/Fusta/E-fusta3" is assets/Sprites/Personaj/Fusta/E-fusta3.png.
// A missing resource gives nullptr (sprites, clips) or nullopt (texts), without an error.
// Decoded resources are cached by path.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/registry.h"

namespace rt {

// Pixels in memory, 8 bits per channel, rows top to bottom, no padding.
struct PixelBuffer {
    int width = 0, height = 0;
    int channels = 4;  // 4 = RGBA (straight alpha), 3 = RGB
    std::vector<uint8_t> data;
    size_t stride() const { return static_cast<size_t>(width) * channels; }
};

// A recolouring of a sprite's own pixels (see rt/recolour.h, which also names the resource
// keys that ask for one).
struct HslShift {
    int hue = 0;  // degrees added to every pixel's hue
    int saturation = 100;  // percent of every pixel's saturation (clamped to 0..400)
    // Percent of lightness added at its most, to the midtones: near-black and near-white move
    // far less, so outlines stay dark and the order of lightness is kept (clamped to -30..14).
    int lightness = 0;
    // Greys have no hue to turn: tint gives them this much saturation (percent, 0..100) at
    // the absolute hue tintHue, fading out as a pixel's own saturation grows.
    int tintHue = 0;
    int tint = 0;
    bool operator==(const HslShift&) const = default;
};

// One recolouring of a sprite's pixels made before its own (a key of keys:
// "path~hsl:A~in:M1~hsl:B~in:M2" recolours by A within M1, then by B within M2).
struct RecolourStep {
    HslShift shift;
    std::filesystem::path maskFile;  // empty: the whole sprite
};

class Sprite {
public:
    Sprite(std::string path, std::filesystem::path file, int width, int height)
        : path_(std::move(path)), file_(std::move(file)), width_(width), height_(height) {}
    // A sprite of pixels made in memory (a photo's thumbnail): with no file to decode them
    // from again, it keeps them after its texture is made.
    Sprite(std::string path, PixelBuffer pixels);
    ~Sprite();  // waits for a decode that is under way on a worker thread
    // A sprite whose pixels are its file's, recoloured by the shift (where the mask file's
    // pixels are opaque, when there is one).
    Sprite(std::string path, std::filesystem::path file, int width, int height, HslShift shift,
           std::filesystem::path maskFile = {}, std::vector<RecolourStep> earlier = {})
        : Sprite(std::move(path), std::move(file), width, height) {
        shift_ = shift;
        maskFile_ = std::move(maskFile);
        earlier_ = std::move(earlier);
    }
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    const std::string& path() const { return path_; }  // resource path
    const std::filesystem::path& file() const { return file_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::optional<HslShift>& shift() const { return shift_; }
    // Decodes on first use (thread-safe); an empty buffer when the file cannot be decoded.
    const PixelBuffer& pixels() const;
    // Starts decoding on a worker thread, so the first draw need not wait for it. Does
    // nothing while the pixels live in a texture (see releasePixels).
    void prefetch() const;
    // The decode pool's step: decodes now, unless the pixels already live in a texture.
    void decodeAhead() const;

    // For the presentation layer, once it has made its textures from the pixels: frees them
    // (a later pixels() decodes the file again) and turns prefetch() off until
    // textureDropped(). Call it on the drawing thread; what pixels() returned is gone.
    // A recoloured sprite of at most kKeptRecolouredBytes of pixels keeps them.
    void releasePixels() const;
    static constexpr size_t kKeptRecolouredBytes = size_t(128) << 10;
    void textureDropped() const;
    // Decoded (or made into the finisher's form) and not released (tests, benchmarks).
    bool pixelsInMemory() const;
    // The presentation layer calls it after each drawn frame: decoding ahead runs at most a
    // few megabytes ahead of the textures within a frame, and the memory of the pixels
    // released in it goes back to the system.
    static void frameDrawn();

    // Slot for the presentation layer's texture made from these pixels.
    mutable std::shared_ptr<void> texture;

    // The presentation layer's own form of a sprite (its texture in memory), which the decode
    // workers make straight after decoding: a scene's sprites then reach their final form in
    // parallel and their decoded pixels go at once, instead of waiting, a few megabytes at a
    // time, for the drawing thread. Installed by a backend that keeps sprites in memory; it
    // must be safe to call on any thread. Empty: none.
    using Finisher = std::function<std::shared_ptr<void>(const PixelBuffer&)>;
    static void setFinisher(Finisher f);
    // What the finisher made for this sprite, handed over once; null when there is none.
    std::shared_ptr<void> takeFinished() const;

private:
    std::string path_;
    std::filesystem::path file_;
    int width_, height_;
    std::optional<HslShift> shift_;
    std::filesystem::path maskFile_;
    std::vector<RecolourStep> earlier_;  // applied first, in order
    mutable std::mutex decodeMutex_;
    mutable bool decoded_ = false;
    mutable std::atomic<bool> inTexture_{false};
    mutable size_t aheadBytes_ = 0;  // decoded ahead and waiting for a texture
    bool made_ = false;  // pixels made in memory, not decoded from file_
    mutable PixelBuffer pixels_;
    mutable std::shared_ptr<void> finished_;
    mutable std::atomic<bool> hasFinished_{false};
};
using SpritePtr = std::shared_ptr<const Sprite>;

class AudioClip {
public:
    AudioClip(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}
    const std::string& path() const { return path_; }
    const std::filesystem::path& file() const { return file_; }
    // Length in seconds (decodes the header on first use); 0 when it cannot be read.
    float length() const;
    // Slot for the audio layer's decoded chunk.
    mutable std::shared_ptr<void> chunk;
    mutable float lengthCache = -1;

private:
    std::string path_;
    std::filesystem::path file_;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
public:
    explicit Resources(std::filesystem::path root = {});
    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root);

    // .png; a key with a shift ("path~hsl:H:S:L", rt/recolour.h) gives that path recoloured,
    // cached under the key like any sprite.
    SpritePtr sprite(const std::string& path);
    AudioClipPtr audioClip(const std::string& path);  // .ogg or .wav
    std::optional<std::string> text(const std::string& path);  // .txt
    bool hasSprite(const std::string& path) const;
    // Whether a resource path (a recoloured sprite's mask too) names a file below the assets
    // folder: relative, with no ".." part, no backslash and no NUL. Others are refused, as
    // prefab names that leave the prefab folders are.
    static bool insideAssets(const std::string& path);
    std::filesystem::path fontFile(const std::string& name = "DejaVuSans") const;  // Fonts/<name>.ttf

private:
    std::filesystem::path root_;
    std::mutex mutex_;
    std::unordered_map<std::string, SpritePtr> sprites_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
};

// The assets folder: $DRESSUP_ASSETS when set, else the installed one (share/dressup beside
// the binary's bin/), else the built one next to the binary in the build tree.
std::filesystem::path defaultAssetsRoot();

// Sprites and sounds in scene files: resource paths ("Sprites/Personaj/Fusta/E-fusta3"); a
// missing one is a warning of the load, not an error.
template <>
struct FieldTraits<SpritePtr> {
    static void read(SpritePtr& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const SpritePtr& v);
};
template <>
struct FieldTraits<AudioClipPtr> {
    static void read(AudioClipPtr& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const AudioClipPtr& v);
};

}  // namespace rt
