/*
 * Keeps saved looks as parsed values in looks_, backed by text records in records_ and one PNG per
 * slot, and renders the picture for that PNG. The constructor fills looks_ from the records; at()
 * then answers from looks_ alone. A save runs picture, record, looks_, then file, and looks_ is
 * rebuilt from the records only after the file write succeeds. With an empty dir_ no pictures are
 * written and the records are plain in-memory settings.
 */
#include "game/looks/look_store.h"

#include <cstdio>
#include <system_error>

#include "rt/atomic_file.h"
#include "rt/log.h"
#include "rt/object.h"
#include "rt/screen.h"
#include "rt/visual.h"

namespace game {

namespace fs = std::filesystem;

// The slot is padded to two digits, so character 1, slot 3 gives "Look1.03"; parseKey relies on
// this being the one accepted spelling.
std::string LookStore::key(int character, int slot) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Look%d.%02d", character, slot);
    return buf;
}

namespace {
// sscanf alone is too lenient, so there are two more checks: a third conversion means text follows
// the slot, and the key rebuilt from the numbers must equal the input. "Look1.3" reads as 1 and 3
// but rebuilds as "Look1.03", so it is refused.
bool parseKey(const std::string& k, int& character, int& slot) {
    char tail = 0;
    return std::sscanf(k.c_str(), "Look%d.%d%c", &character, &slot, &tail) == 2 && (character == 1 || character == 2) &&
           slot >= 1 && slot <= LookStore::kSlots && LookStore::key(character, slot) == k;
}
}  // namespace

bool LookStore::isKey(const std::string& k) {
    int character = 0, slot = 0;
    return parseKey(k, character, slot);
}

LookStore::LookStore(fs::path dataDir) : dir_(std::move(dataDir)) {
    if (dir_.empty()) {
        records_ = std::make_shared<rt::Settings>();
        return;
    }
    records_ = rt::openStoredFile(dir_ / "looks.txt", {.maxBytes = kMaxFileBytes, .keeps = &LookStore::isKey});
    readLooks(true);
    // What writes a killed process left half done; a write of another process keeps its file.
    rt::removeDeadTempFiles(dir_, "looks.txt");
    rt::removeDeadTempFiles(dir_ / "looks", "look");
}

// Rebuilds looks_ from nothing, so a look whose record has gone disappears too. Only the
// constructor passes true, which keeps a damaged record from being logged again after each save.
void LookStore::readLooks(bool report) {
    looks_.clear();
    for (const auto& [k, v] : records_->values()) {
        int character = 0, slot = 0;
        if (!parseKey(k, character, slot)) continue;  // the file's rules keep these out
        const std::string* line = std::get_if<std::string>(&v);
        // This reason stands when the value is not a string, as Look::parse is then not called.
        std::string why = "it is not a string";
        std::optional<Look> look = line ? Look::parse(character, *line, why) : std::nullopt;
        if (!look) {
            if (report)
                rt::log("Closet: look ", slot, " of character ", character, " in ", records_->file().string(),
                        " is damaged (", why, "); that slot is empty");
            continue;
        }
        looks_[k] = *look;
    }
}

std::optional<Look> LookStore::at(int character, int slot) const {
    auto it = looks_.find(key(character, slot));
    if (it == looks_.end()) return std::nullopt;
    return it->second;
}

fs::path LookStore::thumbnail(int character, int slot) const {
    if (dir_.empty()) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "look%d-%02d.png", character, slot);
    return dir_ / "looks" / buf;
}

bool LookStore::save(int character, int slot, const Look& look, const rt::PixelBuffer& thumb) {
    const std::string k = key(character, slot);
    // Work on a copy, so the file and looks_ get the same value and the caller's look keeps its
    // own flag.
    Look kept = look;
    kept.extensii = false;  // not part of a saved look
    if (!dir_.empty() && thumb.width > 0) {
        // The picture first: a record never names a slot whose picture was not written.
        fs::path file = thumbnail(character, slot);
        std::string why;
        try {
            std::vector<uint8_t> png = rt::png::encode(thumb);
            std::error_code ec;
            // A folder that cannot be created is not reported here; the write that follows fails
            // and supplies the message.
            fs::create_directories(file.parent_path(), ec);
            auto r = rt::writeFileAtomically(file, png.data(), png.size());
            if (!r.ok) why = "its picture could not be written to " + file.string() + ": " + r.message;
        } catch (const std::exception& e) {
            why = std::string("its picture could not be made: ") + e.what();
        }
        if (!why.empty()) {
            rt::log("Closet: look ", slot, " of character ", character, " is not saved: ", why);
            return false;
        }
    }
    records_->setString(k, kept.text());
    // Set before the file write, so at() returns the new look even when write() fails.
    looks_[k] = kept;
    return write(character, slot);
}

// On failure looks_ is left as the caller set it, and the record stays in records_ for a later
// attempt.
bool LookStore::write(int character, int slot) {
    if (!records_->save()) {
        rt::log("Closet: look ", slot, " of character ", character, " is kept until the next save goes through");
        return false;
    }
    readLooks(false);  // what another process saved meanwhile comes with the merge
    return true;
}

// Returns true once the record's removal is written; a picture that is missing or cannot be
// deleted does not change the result.
bool LookStore::remove(int character, int slot) {
    const std::string k = key(character, slot);
    looks_.erase(k);
    records_->deleteKey(k);
    if (dir_.empty()) return records_->save();
    if (!records_->save()) return false;  // the picture stays while the record may come back
    readLooks(false);
    std::error_code ec;
    fs::remove(thumbnail(character, slot), ec);
    return true;
}

// Returns true without touching the disk when nothing waits; otherwise a successful write also
// refreshes looks_, as write() does.
bool LookStore::saveWaiting() {
    if (!records_->unsaved()) return true;
    if (!records_->save()) return false;
    readLooks(false);
    return true;
}

// Children are blended in order, so later ones cover earlier ones. Each is stretched over the
// whole w x h by averaging the block of source pixels behind each output pixel.
rt::PixelBuffer characterThumbnail(const rt::SceneObject& character, int w, int h) {
    // Premultiplied while blending, straight again at the end.
    std::vector<float> acc(static_cast<size_t>(w) * h * 4, 0.0f);
    for (const auto& layer : character.children()) {
        if (!layer->activeInTree()) continue;
        auto* image = layer->get<rt::Image>();
        if (!image || !image->enabled() || !image->sprite()) continue;
        const rt::PixelBuffer& px = image->sprite()->pixels();
        if (px.width <= 0 || px.height <= 0 || px.data.empty()) continue;
        const int ch = px.channels;
        for (int oy = 0; oy < h; ++oy) {
            // Scaling 1000 rows to 200, output row 1 covers source rows 5 to 9 and samples 5, 7
            // and 9. The max keeps at least one row when the source is smaller than the output.
            int y0 = oy * px.height / h, y1 = std::max(y0 + 1, (oy + 1) * px.height / h);
            for (int ox = 0; ox < w; ++ox) {
                int x0 = ox * px.width / w, x1 = std::max(x0 + 1, (ox + 1) * px.width / w);
                float r = 0, g = 0, b = 0, a = 0;
                int n = 0;
                // Every other source pixel is plenty for a picture this small.
                for (int y = y0; y < y1; y += 2) {
                    const uint8_t* row = px.data.data() + static_cast<size_t>(y) * px.stride();
                    for (int x = x0; x < x1; x += 2) {
                        const uint8_t* p = row + static_cast<size_t>(x) * ch;
                        float al = ch == 4 ? p[3] / 255.0f : 1.0f;
                        // Weighting by alpha keeps the colour stored in transparent pixels from
                        // tinting the average at the edges.
                        r += p[0] * al;
                        g += p[1] * al;
                        b += p[2] * al;
                        a += al;
                        ++n;
                    }
                }
                if (n == 0) continue;
                r /= n, g /= n, b /= n, a /= n;
                float* o = &acc[(static_cast<size_t>(oy) * w + ox) * 4];
                // The new layer goes over what is there: red 100 at alpha 0.5 over red 200 at
                // alpha 1 gives 100 + 200 * 0.5 = 200, and alpha 1.
                o[0] = r + o[0] * (1 - a);
                o[1] = g + o[1] * (1 - a);
                o[2] = b + o[2] * (1 - a);
                o[3] = a + o[3] * (1 - a);
            }
        }
    }
    rt::PixelBuffer out;
    out.width = w;
    out.height = h;
    out.channels = 4;
    out.data.resize(acc.size());
    for (size_t i = 0; i < acc.size(); i += 4) {
        // Colours are held as 0 to 255 times alpha, alpha itself as 0 to 1. A stored 50 at alpha
        // 0.25 comes out as colour 200 and alpha 64; adding 0.5 rounds, and alpha 0 skips the
        // division.
        float a = acc[i + 3];
        for (int c = 0; c < 3; ++c)
            out.data[i + c] = static_cast<uint8_t>(a > 0 ? std::min(255.0f, acc[i + c] / a + 0.5f) : 0);
        out.data[i + 3] = static_cast<uint8_t>(std::min(255.0f, a * 255.0f + 0.5f));
    }
    return out;
}

}  // namespace game
