#include "fonts.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "rt/log.h"
#include "rt/resources.h"
#include "rt/services.h"

namespace rt::fonts {

namespace fs = std::filesystem;

namespace {

struct Entry {
    TTF_Font* font = nullptr;
    uint64_t used = 0;  // when get() last gave it out
};

// Fonts stay open while recently used and are closed when pushed out, or at exit.
struct Cache : std::map<std::tuple<std::string, int, bool, bool>, Entry> {
    uint64_t clock = 0;
    ~Cache() {
        for (auto& [k, e] : *this)
            if (e.font) TTF_CloseFont(e.font);
        if (TTF_WasInit()) TTF_Quit();
    }
    // Makes room for one more, closing the font used longest ago. A linear scan: the cache
    // is small, and a miss opens a file anyway.
    void makeRoom() {
        while (size() >= kKeptFonts) {
            auto oldest = begin();
            for (auto it = begin(); it != end(); ++it)
                if (it->second.used < oldest->second.used) oldest = it;
            if (oldest->second.font) TTF_CloseFont(oldest->second.font);
            erase(oldest);
        }
    }
};

Cache& cache() {
    static Cache c;
    return c;
}

fs::path assetFont(const std::string& name) {
    if (Resources* r = services().resources) return r->fontFile(name);
    return defaultAssetsRoot() / "Fonts" / (name + ".ttf");
}

// The file for a face: the assets' copy, else the system's (so a test binary without built
// assets still measures text the way the game does).
fs::path findFace(const std::string& name) {
    fs::path p = assetFont(name);
    std::error_code ec;
    if (fs::exists(p, ec)) return p;
    fs::path sys = fs::path("/usr/share/fonts/truetype/dejavu") / (name + ".ttf");
    if (fs::exists(sys, ec)) {
        // The game's own font is missing: say so once, then draw with the system's copy.
        static std::set<std::string> reported;
        if (reported.insert(name).second) log("Text: font ", p.string(), " is missing; using ", sys.string());
        return sys;
    }
    return {};
}

bool ttfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log("Text: the font library did not start: ", TTF_GetError());
        return false;
    }();
    return ok;
}

}  // namespace

namespace {

struct Face {
    fs::path file;
    int synthetic = TTF_STYLE_NORMAL;  // what SDL_ttf must fake for this face
};

// The closest face on disk: its own bold or oblique file when there is one, otherwise the
// regular face with the style synthesized.
Face faceFor(const FontStyle& s) {
    struct Option {
        const char* suffix;
        bool fakeBold, fakeItalic;
    };
    std::vector<Option> options;
    if (s.bold && s.italic)
        options = {{"-BoldOblique", false, false},
                   {"-BoldItalic", false, false},
                   {"-Bold", false, true},
                   {"-Oblique", true, false},
                   {"", true, true}};
    else if (s.bold) options = {{"-Bold", false, false}, {"", true, false}};
    else if (s.italic) options = {{"-Oblique", false, false}, {"-Italic", false, false}, {"", false, true}};
    else options = {{"", false, false}};
    for (auto& o : options) {
        fs::path f = findFace(s.font + o.suffix);
        if (!f.empty()) return {f, (o.fakeBold ? TTF_STYLE_BOLD : 0) | (o.fakeItalic ? TTF_STYLE_ITALIC : 0)};
    }
    return {};
}

}  // namespace

int syntheticStyle(const FontStyle& s) { return faceFor(s).synthetic; }

TTF_Font* get(const FontStyle& s) {
    int px = std::clamp(s.pixelSize, 1, 512);
    auto key = std::make_tuple(s.font, px, s.bold, s.italic);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) {
        it->second.used = ++c.clock;
        return it->second.font;
    }
    Entry e;
    e.used = ++c.clock;
    if (ttfReady()) {
        Face face = faceFor(s);
        if (face.file.empty()) {
            static std::set<std::string> reported;
            if (reported.insert(s.font).second) log("Text: font not found: ", s.font, ".ttf");
        } else {
            e.font = TTF_OpenFont(face.file.string().c_str(), px);
            if (!e.font) log("Text: cannot open font ", face.file.string(), ": ", TTF_GetError());
            else TTF_SetFontStyle(e.font, face.synthetic);
        }
    }
    c.makeRoom();
    c[key] = e;
    return e.font;
}

size_t openCount() {
    size_t n = 0;
    for (auto& [k, e] : cache()) n += e.font != nullptr;
    return n;
}

}  // namespace rt::fonts
