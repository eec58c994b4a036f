#include "fonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "rt/log.h"
#include "rt/resources.h"
#include "rt/ui_services.h"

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
    if (Resources* r = uiServices().resources) return r->fontFile(name);
    return defaultAssetsRoot() / "Fonts" / (name + ".ttf");
}

// The faces the game draws with come from the system's font packages, in their own folders;
// a face is named by its file ("Comfortaa-Bold"), or by its family for the regular one.
struct Family {
    const char* name;
    const char* dir;
    const char* package;
};
constexpr Family kFamilies[] = {
    {"Comfortaa", "comfortaa", "fonts-comfortaa"},
    {"Quicksand", "quicksand", "fonts-quicksand"},
    {"DejaVuSans", "dejavu", "fonts-dejavu-core"},
};

// Where the packages put their folders; DRESSUP_FONT_ROOT names another (a test's, a port's).
fs::path familyDir(const Family& f) {
    const char* root = std::getenv("DRESSUP_FONT_ROOT");
    return fs::path(root && *root ? root : "/usr/share/fonts/truetype") / f.dir;
}
// What a text is drawn with when its own face is missing, or lacks one of its letters.
constexpr const char* kFallbackFamily = "DejaVuSans";

const Family* familyOf(const std::string& face) {
    std::string family = face.substr(0, face.find('-'));
    for (const Family& f : kFamilies)
        if (family == f.name) return &f;
    return nullptr;
}

// The file for a face: a copy among the assets (a port may pack its fonts there), else the
// system's.
fs::path findFace(const std::string& name) {
    std::error_code ec;
    if (fs::path p = assetFont(name); fs::exists(p, ec)) return p;
    if (const Family* f = familyOf(name))
        for (const std::string& file : {name + ".ttf", name + "-Regular.ttf"})
            if (fs::path p = familyDir(*f) / file; fs::exists(p, ec)) return p;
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
Face styledFace(const FontStyle& s) {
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
    // A face of a weight ("Quicksand-Medium") takes its family's bold file for bold.
    std::string family = s.font.substr(0, s.font.find('-'));
    for (auto& o : options)
        for (const std::string& base : {s.font, family}) {
            if (*o.suffix == 0 && base != s.font) continue;
            fs::path f = findFace(base + o.suffix);
            if (!f.empty()) return {f, (o.fakeBold ? TTF_STYLE_BOLD : 0) | (o.fakeItalic ? TTF_STYLE_ITALIC : 0)};
        }
    return {};
}

// The closest face on disk: its own bold or oblique file when there is one, otherwise the
// regular face with the style synthesized. A missing face is named once, with the package
// it comes with, and the text is drawn with the first family that is there.
Face faceFor(const FontStyle& s) {
    if (Face f = styledFace(s); !f.file.empty()) return f;
    std::vector<std::string> others{kFallbackFamily};
    for (const Family& f : kFamilies) others.push_back(f.name);
    for (const std::string& other : others) {
        if (other == s.font) continue;
        FontStyle alt = s;
        alt.font = other;
        if (Face f = styledFace(alt); !f.file.empty()) {
            static std::set<std::string> reported;
            if (reported.insert(s.font).second) {
                const Family* fam = familyOf(s.font);
                std::string where =
                    fam ? " (in " + familyDir(*fam).string() + ", Debian package " + fam->package + ")" : "";
                log("Text: font ", s.font, " is missing", where, "; drawing with ", f.file.string());
            }
            return f;
        }
    }
    return {};
}

}  // namespace

int syntheticStyle(const FontStyle& s) { return faceFor(s).synthetic; }

namespace {
bool hasEveryGlyph(TTF_Font* f, std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + size_t(k) < text.size(); ++k) cp = cp << 6 | (uint8_t(text[i + size_t(k)]) & 0x3F);
        i += size_t(n);
        if (cp >= 0x20 && !TTF_GlyphIsProvided32(f, cp)) return false;
    }
    return true;
}
}  // namespace

TTF_Font* getFor(const FontStyle& s, std::string_view text) {
    TTF_Font* f = get(s);
    if (!f || s.font == kFallbackFamily || hasEveryGlyph(f, text)) return f;
    FontStyle alt = s;
    alt.font = kFallbackFamily;
    TTF_Font* other = get(alt);
    return other && hasEveryGlyph(other, text) ? other : f;
}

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
