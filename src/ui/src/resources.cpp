// Resources by path, sprites decoded lazily (or ahead, on worker threads), clip lengths.
#include "rt/resources.h"

#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "rt/log.h"
#include "rt/recolour.h"
#include "rt/screen.h"
#include "rt/ui_services.h"

namespace rt {

namespace fs = std::filesystem;

#ifndef DRESSUP_ASSETS_FROM_BIN
#define DRESSUP_ASSETS_FROM_BIN "../share/dressup"
#endif

// --- decoding ahead -----------------------------------------------------------------------

namespace {

// A few threads that decode sprites before their first draw. A sprite that is destroyed
// while queued is taken out of the queue first (see ~Sprite). Decoding runs ahead of the
// drawing by a few megabytes at most: what is decoded waits for its texture, and a scene's
// worth of pixels waiting at once would double its memory.
class DecodePool {
public:
    static DecodePool& instance() {
        static DecodePool* pool = new DecodePool;  // never destroyed: workers may still run at exit
        return *pool;
    }
    void enqueue(const Sprite* s) {
        {
            std::lock_guard lock(m_);
            if (queued_.count(s) || busy_.count(s)) return;
            queue_.push_back(s);
            queued_.insert(s);
            if (workers_.size() < maxWorkers_ && workers_.size() < queue_.size() + busy_.size()) {
                workers_.emplace_back([this] { run(); });
                workers_.back().detach();
            }
        }
        cv_.notify_one();
    }
    void forget(const Sprite* s) {
        std::unique_lock lock(m_);
        if (queued_.erase(s)) queue_.erase(std::remove(queue_.begin(), queue_.end(), s), queue_.end());
        done_.wait(lock, [&] { return !busy_.count(s); });
    }
    // Pixels decoded here that no texture has taken yet.
    void ahead(size_t bytes) {
        std::lock_guard lock(m_);
        ahead_ += bytes;
    }
    void taken(size_t bytes) {
        {
            std::lock_guard lock(m_);
            ahead_ -= std::min(ahead_, bytes);
            ++takenSinceFrame_;
        }
        cv_.notify_all();
    }
    // After a drawn frame: what it did not take is not about to be drawn, and no longer holds
    // decoding back. Returns whether textures took pixels since the frame before.
    bool frameDrawn() {
        bool took;
        {
            std::lock_guard lock(m_);
            ahead_ = 0;
            took = takenSinceFrame_ > 0;
            takenSinceFrame_ = 0;
        }
        cv_.notify_all();
        return took;
    }
    static constexpr size_t kAheadBudget = size_t(2) << 20;
    // Pixels being decoded at once (each decode's buffer lives until its texture is made in
    // memory): the workers run in parallel, but a burst of large sprites does not add its
    // whole size to the peak.
    static constexpr size_t kInFlightBudget = size_t(8) << 20;

private:
    DecodePool() {
#if defined(__GLIBC__)
        // Decoded pixels live briefly (until their texture is made) in buffers of a megabyte
        // or more; mapped for themselves, they go back to the system when freed instead of
        // staying in the heaps of the threads that made them.
        mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
        // The cores this process may run on (taskset and cgroups narrow them), one left for
        // the main thread; a scene's sprites come in a burst when it loads.
        unsigned n = std::thread::hardware_concurrency();
        cpu_set_t set;
        if (sched_getaffinity(0, sizeof set, &set) == 0) n = unsigned(CPU_COUNT(&set));
        maxWorkers_ = std::clamp(n > 1 ? n - 1 : 1u, 1u, 8u);
    }
    void run() {
        for (;;) {
            const Sprite* s;
            size_t bytes = 0;
            {
                std::unique_lock lock(m_);
                cv_.wait(lock, [&] { return !queue_.empty() && ahead_ < kAheadBudget && inFlight_ < kInFlightBudget; });
                s = queue_.front();
                queue_.pop_front();
                queued_.erase(s);
                busy_.insert(s);
                bytes = size_t(std::max(0, s->width())) * size_t(std::max(0, s->height())) * 4;
                inFlight_ += bytes;
            }
            s->decodeAhead();
            {
                std::lock_guard lock(m_);
                busy_.erase(s);
                inFlight_ -= std::min(inFlight_, bytes);
            }
            cv_.notify_all();
            done_.notify_all();
        }
    }
    std::mutex m_;
    std::condition_variable cv_, done_;
    std::deque<const Sprite*> queue_;
    std::set<const Sprite*> queued_, busy_;
    std::vector<std::thread> workers_;
    size_t maxWorkers_ = 2;
    size_t ahead_ = 0;
    size_t inFlight_ = 0;
    size_t takenSinceFrame_ = 0;
};

bool readFile(const fs::path& file, std::vector<uint8_t>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0) return false;
    in.seekg(0);
    out.resize(size_t(size));
    in.read(reinterpret_cast<char*>(out.data()), size);
    return bool(in) || in.eof();
}

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// Width and height from the IHDR chunk, without decoding the image.
bool pngSize(const fs::path& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    uint8_t head[24];
    if (!in.read(reinterpret_cast<char*>(head), 24)) return false;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(head, sig, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    uint32_t uw = be32(head + 16), uh = be32(head + 20);
    if (uw == 0 || uh == 0 || uw > (1u << 24) || uh > (1u << 24)) return false;
    w = int(uw);
    h = int(uh);
    return true;
}

float wavLength(const std::vector<uint8_t>& d) {
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return 0;
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = le32(&d[pos + 4]);
        if (!std::memcmp(&d[pos], "fmt ", 4) && pos + 8 + 12 <= d.size()) byteRate = le32(&d[pos + 8 + 8]);
        if (!std::memcmp(&d[pos], "data", 4)) {
            size_t avail = std::min<size_t>(size, d.size() - pos - 8);
            return byteRate ? float(double(avail) / byteRate) : 0;
        }
        pos += 8 + size + (size & 1);
    }
    return 0;
}

// Ogg Vorbis: the sample rate from the identification header and the last page's granule
// position (the total number of samples).
float oggLength(const std::vector<uint8_t>& d) {
    if (d.size() < 58 || std::memcmp(d.data(), "OggS", 4)) return 0;
    uint32_t rate = 0;
    for (size_t i = 0; i + 16 < std::min<size_t>(d.size(), 4096); ++i)
        if (d[i] == 1 && !std::memcmp(&d[i + 1], "vorbis", 6)) {
            rate = le32(&d[i + 12]);
            break;
        }
    if (!rate) return 0;
    for (size_t i = d.size() >= 14 ? d.size() - 14 : 0; i-- > 0;) {
        if (!std::memcmp(&d[i], "OggS", 4)) {
            uint64_t g = 0;
            for (int k = 7; k >= 0; --k) g = (g << 8) | d[i + 6 + k];
            if (g != ~uint64_t(0)) return float(double(g) / rate);
        }
    }
    return 0;
}

}  // namespace

constexpr int kMaxRecolourSteps = 4;  // a key of keys nests no deeper

// --- Sprite -----------------------------------------------------------------------------

namespace {
bool recolourStep(const std::string& path, PixelBuffer& px, const HslShift& shift, const fs::path& maskFile) {
    if (maskFile.empty()) return recolour(px, shift);
    PixelBuffer mask;
    try {
        mask = png::decodeFile(maskFile.string());
    } catch (const std::exception& e) {
        log("Sprite ", path, ": its mask ", maskFile.string(), " cannot be decoded: ", e.what());
    }
    if (!recolour(px, shift, &mask)) {
        log("Sprite ", path, ": its mask ", maskFile.string(), " is ", mask.width, "x", mask.height, " with ",
            mask.channels, " channels, not ", px.width, "x", px.height, " with 4; shown in its own colours");
        return false;
    }
    return true;
}

PixelBuffer decodeSprite(const std::string& path, const fs::path& file, const std::optional<HslShift>& shift,
                         const fs::path& maskFile, const std::vector<RecolourStep>& earlier) {
    try {
        PixelBuffer px = png::decodeFile(file.string());
        for (const RecolourStep& step : earlier) recolourStep(path, px, step.shift, step.maskFile);
        if (shift) recolourStep(path, px, *shift, maskFile);
        return px;
    } catch (const std::exception& e) {
        log("Sprite ", path, " cannot be decoded: ", e.what());
        PixelBuffer none;
        none.width = none.height = 0;
        return none;
    }
}
}  // namespace

Sprite::Sprite(std::string path, PixelBuffer pixels)
    : path_(std::move(path)),
      width_(pixels.width),
      height_(pixels.height),
      decoded_(true),
      made_(true),
      pixels_(std::move(pixels)) {}

const PixelBuffer& Sprite::pixels() const {
    std::lock_guard lock(decodeMutex_);
    if (!decoded_) {
        pixels_ = decodeSprite(path_, file_, shift_, maskFile_, earlier_);
        decoded_ = true;
    }
    return pixels_;
}

namespace {
std::mutex finisherMutex;
Sprite::Finisher& finisherSlot() {
    static Sprite::Finisher f;
    return f;
}
Sprite::Finisher currentFinisher() {
    std::lock_guard lock(finisherMutex);
    return finisherSlot();
}
}  // namespace

void Sprite::setFinisher(Finisher f) {
    std::lock_guard lock(finisherMutex);
    finisherSlot() = std::move(f);
}

std::shared_ptr<void> Sprite::takeFinished() const {
    std::shared_ptr<void> made;
    {
        // Taken under the decode lock, so a decode that a worker has under way is waited for
        // and used, not done a second time by the caller's pixels().
        std::lock_guard lock(decodeMutex_);
        if (!hasFinished_) return nullptr;
        hasFinished_ = false;
        made = std::exchange(finished_, nullptr);
    }
    // The worker's heap keeps what the decode freed: the frame's trim gives it back.
    if (made) DecodePool::instance().taken(0);
    return made;
}

void Sprite::decodeAhead() const {
    std::lock_guard lock(decodeMutex_);
    if (decoded_ || inTexture_ || hasFinished_) return;
    PixelBuffer p = decodeSprite(path_, file_, shift_, maskFile_, earlier_);
    // A small recoloured sprite keeps its pixels (see releasePixels), so a worker's form would
    // only be a second copy of it.
    const bool keeps = shift_ && p.data.size() <= kKeptRecolouredBytes;
    if (Finisher f = currentFinisher(); f && !keeps && !p.data.empty()) {
        finished_ = f(p);
        if (finished_) {
            hasFinished_ = true;
            return;  // the decoded pixels go here
        }
    }
    pixels_ = std::move(p);
    decoded_ = true;
    aheadBytes_ = pixels_.data.size();
    DecodePool::instance().ahead(aheadBytes_);
}

void Sprite::prefetch() const {
    if (!inTexture_ && !hasFinished_) DecodePool::instance().enqueue(this);
}

void Sprite::releasePixels() const {
    std::lock_guard lock(decodeMutex_);
    inTexture_ = true;
    // A worker's form that came too late for this texture is not needed either.
    finished_.reset();
    hasFinished_ = false;
    if (made_ || !decoded_ || pixels_.data.empty()) return;  // a file that cannot be decoded stays known as such
    DecodePool::instance().taken(std::exchange(aheadBytes_, size_t(0)));
    // A small recoloured sprite (a thumbnail in a dye) is drawn at several sizes (its button,
    // a palette swatch): it keeps its pixels rather than decoding and recolouring for each.
    if (shift_ && pixels_.data.size() <= kKeptRecolouredBytes) return;
    pixels_ = PixelBuffer{};
    decoded_ = false;
}

void Sprite::textureDropped() const { inTexture_ = false; }

void Sprite::frameDrawn() {
    if (!DecodePool::instance().frameDrawn()) return;
#if defined(__GLIBC__)
    // The decode threads' heaps keep the buffers just freed; give those pages back.
    malloc_trim(0);
#endif
}

bool Sprite::pixelsInMemory() const {
    std::lock_guard lock(decodeMutex_);
    return (decoded_ && !pixels_.data.empty()) || finished_;
}

Sprite::~Sprite() {
    DecodePool::instance().forget(this);
    if (aheadBytes_) DecodePool::instance().taken(aheadBytes_);
}

// --- AudioClip --------------------------------------------------------------------------

float AudioClip::length() const {
    if (lengthCache >= 0) return lengthCache;
    std::vector<uint8_t> d;
    float len = 0;
    if (readFile(file_, d)) {
        len = wavLength(d);
        if (len == 0) len = oggLength(d);
        if (len == 0) log("Audio clip ", path_, ": cannot read its length from ", file_.string());
    } else {
        log("Audio clip ", path_, ": cannot read ", file_.string());
    }
    lengthCache = len;
    return len;
}

// --- Resources --------------------------------------------------------------------------

Resources::Resources(fs::path root) : root_(root.empty() ? defaultAssetsRoot() : std::move(root)) {}

void Resources::setRoot(fs::path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    sprites_.clear();
    clips_.clear();
}

namespace {
bool relativeBelow(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    fs::path p(path);
    if (p.has_root_path()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

bool Resources::insideAssets(const std::string& path) {
    // A key that does not parse is refused for that by the sprite's own lookup.
    auto key = path.find("~hsl:") == std::string::npos ? std::nullopt : parseRecolouredKey(path);
    if (!key) return relativeBelow(path);
    return relativeBelow(key->path) && (key->mask.empty() || relativeBelow(key->mask));
}

SpritePtr Resources::sprite(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    if (!insideAssets(path)) {
        log("Sprite ", path, ": not a path inside the assets; refused");
        return nullptr;
    }
    std::error_code ec;
    std::optional<HslShift> shift;
    std::vector<RecolourStep> earlier;
    fs::path file = root_ / (path + ".png"), maskFile;
    if (path.find("~hsl:") != std::string::npos) {
        std::string error;
        auto key = parseRecolouredKey(path, &error);
        if (!key) {
            log("Sprite ", path, ": ", error);
            return nullptr;
        }
        shift = key->shift;
        if (!key->mask.empty()) {
            maskFile = root_ / (key->mask + ".png");
            if (!fs::is_regular_file(maskFile, ec)) {
                log("Sprite ", path, ": no mask sprite ", maskFile.string());
                return nullptr;
            }
        }
        // A recoloured key under this one: its steps come first, outermost last.
        std::string inner = key->path;
        for (int depth = 0; inner.find("~hsl:") != std::string::npos; ++depth) {
            auto step = parseRecolouredKey(inner, &error);
            if (!step || depth >= kMaxRecolourSteps) {
                log("Sprite ", path, ": ",
                    step ? "more than " + std::to_string(kMaxRecolourSteps) + " recolourings" : error);
                return nullptr;
            }
            fs::path stepMask;
            if (!step->mask.empty()) {
                stepMask = root_ / (step->mask + ".png");
                if (!fs::is_regular_file(stepMask, ec)) {
                    log("Sprite ", path, ": no mask sprite ", stepMask.string());
                    return nullptr;
                }
            }
            earlier.insert(earlier.begin(), RecolourStep{step->shift, stepMask});
            inner = step->path;
        }
        file = root_ / (inner + ".png");
    }
    if (!fs::is_regular_file(file, ec)) return nullptr;
    int w = 0, h = 0;
    if (!pngSize(file, w, h)) {
        log("Sprite ", path, " is not a readable PNG file: ", file.string());
        return nullptr;
    }
    auto s = shift ? std::make_shared<const Sprite>(path, file, w, h, *shift, maskFile, std::move(earlier))
                   : std::make_shared<const Sprite>(path, file, w, h);
    sprites_[path] = s;
    return s;
}

bool Resources::hasSprite(const std::string& path) const {
    if (!insideAssets(path)) return false;
    std::error_code ec;
    std::string plain = path;
    for (int depth = 0; depth <= kMaxRecolourSteps; ++depth) {
        auto key = parseRecolouredKey(plain);
        if (!key) break;
        plain = key->path;
    }
    if (plain != path) return fs::is_regular_file(root_ / (plain + ".png"), ec);
    return fs::is_regular_file(root_ / (path + ".png"), ec);
}

AudioClipPtr Resources::audioClip(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    if (!insideAssets(path)) {
        log("Sound ", path, ": not a path inside the assets; refused");
        return nullptr;
    }
    std::error_code ec;
    for (const char* ext : {".ogg", ".wav"}) {
        fs::path file = root_ / (path + ext);
        if (fs::is_regular_file(file, ec)) {
            auto c = std::make_shared<const AudioClip>(path, file);
            clips_[path] = c;
            return c;
        }
    }
    return nullptr;
}

std::optional<std::string> Resources::text(const std::string& path) {
    if (!insideAssets(path)) return std::nullopt;
    std::ifstream in(root_ / (path + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

fs::path Resources::fontFile(const std::string& name) const { return root_ / "Fonts" / (name + ".ttf"); }

fs::path defaultAssetsRoot() {
    if (const char* env = std::getenv("DRESSUP_ASSETS"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    fs::path dir = ec ? fs::current_path(ec) : exe.parent_path();
    std::vector<fs::path> tried;
    // Installed, the game reads <prefix>/share/dressup from <prefix>/bin, wherever the prefix is.
    fs::path installed = (dir / DRESSUP_ASSETS_FROM_BIN).lexically_normal();
    if (fs::is_directory(installed / "scenes", ec)) return installed;
    tried.push_back(installed);
    // In the build tree the game sits next to assets/; tests and benchmarks one or two folders
    // further down.
    for (fs::path d = dir; !d.empty(); d = d.parent_path()) {
        if (fs::is_directory(d / "assets", ec)) return d / "assets";
        tried.push_back(d / "assets");
        if (d == d.parent_path() || d == dir.parent_path().parent_path().parent_path()) break;
    }
    static std::once_flag said;
    std::call_once(said, [&] {
        std::string paths;
        for (auto& p : tried) paths += (paths.empty() ? "" : ", ") + p.string();
        log("Resources: no assets folder found beside ", exe.empty() ? dir.string() : exe.string(), " (tried ", paths,
            "); reading ", (dir / "assets").string(), " (give one with --assets)");
    });
    return dir / "assets";
}

void FieldTraits<SpritePtr>::read(SpritePtr& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (j.isNull()) {
        v = nullptr;
        return;
    }
    std::string path = j.asString();
    if (!Resources::insideAssets(path)) ctx.fail(at, "sprite \"" + path + "\" is not a path inside the assets");
    v = resources().sprite(path);
    if (!v) ctx.warn(at, "missing sprite \"" + path + "\"");
}

std::string FieldTraits<SpritePtr>::show(const SpritePtr& v) { return v ? v->path() : "none"; }

void FieldTraits<AudioClipPtr>::read(AudioClipPtr& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (j.isNull()) {
        v = nullptr;
        return;
    }
    std::string path = j.asString();
    if (!Resources::insideAssets(path)) ctx.fail(at, "sound \"" + path + "\" is not a path inside the assets");
    v = resources().audioClip(path);
    if (!v) ctx.warn(at, "missing sound \"" + path + "\"");
}

std::string FieldTraits<AudioClipPtr>::show(const AudioClipPtr& v) { return v ? v->path() : "none"; }

}  // namespace rt
