#include "rt/script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "rt/backend.h"
#include "rt/controls.h"
#include "rt/engine.h"
#include "rt/visual.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/screen.h"
#include "rt/text.h"
#include "rt/ui_events.h"

namespace rt {
namespace {

struct Arity {
    int min, max;   // max -1: the rest of the line joins into the last argument
};

const std::map<std::string, Arity>& commandTable() {
    static const std::map<std::string, Arity> t = {
        {"frames", {1, 1}},          {"wait", {1, 1}},           {"click", {1, 1}},
        {"tap", {2, 2}},             {"slide", {2, 2}},          {"choose", {2, 2}},
        {"key", {1, 1}},             {"scene", {1, 1}},          {"expect-scene", {1, 1}},
        {"expect-active", {1, 1}},   {"expect-inactive", {1, 1}}, {"expect-sprite", {2, 2}},
        {"expect-outline", {2, 2}},  {"expect-state", {2, 2}},   {"expect-setting", {2, 2}},
        {"expect-log", {1, -1}},     {"expect-no-log", {1, -1}}, {"expect-files", {2, 2}},
        {"expect-text", {2, -1}},    {"screenshot", {1, 1}},     {"quit", {0, 0}},
        {"dump-tree", {0, 0}},       {"drag", {5, 5}},
    };
    return t;
}

std::vector<std::string> tokenize(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) { tok += line[i + 1]; i += 2; continue; }
                if (line[i] == '"') { closed = true; ++i; break; }
                tok += line[i++];
            }
            if (!closed) throw std::runtime_error(where + ": unclosed quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

bool sameValue(const std::string& expected, const std::string& found) {
    if (expected == found) return true;
    double a, b;
    if (parseNumber(expected, a) && parseNumber(found, b)) return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(a));
    return false;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string where = file + ":" + std::to_string(n);
        auto toks = tokenize(line, where);
        if (toks.empty()) continue;
        auto it = commandTable().find(toks[0]);
        if (it == commandTable().end()) throw std::runtime_error(where + ": unknown command \"" + toks[0] + "\"");
        ScriptCommand c{n, toks[0], {toks.begin() + 1, toks.end()}};
        auto [mn, mx] = it->second;
        int count = static_cast<int>(c.args.size());
        if (count < mn || (mx >= 0 && count > mx))
            throw std::runtime_error(where + ": \"" + c.name + "\" takes " + std::to_string(mn) +
                                     (mx == mn ? "" : mx < 0 ? " or more" : " to " + std::to_string(mx)) + " arguments");
        if (mx < 0 && count > mn) {
            // The rest of the line is one text.
            std::string joined = c.args[static_cast<size_t>(mn - 1)];
            for (size_t i = static_cast<size_t>(mn); i < c.args.size(); ++i) joined += " " + c.args[i];
            c.args.resize(static_cast<size_t>(mn));
            c.args.back() = joined;
        }
        auto number = [&](const std::string& s) {
            double d;
            if (!parseNumber(s, d)) throw std::runtime_error(where + ": \"" + s + "\" is not a number");
            return d;
        };
        if (c.name == "frames" || c.name == "wait") {
            double d = number(c.args[0]);
            if (d < 0 || d > 1e7) throw std::runtime_error(where + ": \"" + c.args[0] + "\" is out of range");
        }
        if (c.name == "tap") { number(c.args[0]); number(c.args[1]); }
        if (c.name == "slide") number(c.args[1]);
        if (c.name == "drag") {
            for (int k = 0; k < 4; ++k) number(c.args[static_cast<size_t>(k)]);
            double steps = number(c.args[4]);
            if (steps < 1 || steps > 1000 || steps != std::floor(steps))
                throw std::runtime_error(where + ": drag takes 1 to 1000 movement frames");
        }
        if (c.name == "choose" || c.name == "expect-files") number(c.args[1]);
        if (c.name == "key" && c.args[0] != "escape" && c.args[0] != "home" && c.args[0] != "menu")
            throw std::runtime_error(where + ": key takes escape, home or menu");
        if (c.name == "expect-outline" && c.args[1] != "on" && c.args[1] != "off")
            throw std::runtime_error(where + ": expect-outline takes on or off");
        out.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, std::string file)
    : engine_(engine), commands_(std::move(commands)), file_(std::move(file)) {}

bool ScriptRunner::fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    failure_ = file_ + ":" + std::to_string(c.line) + ": " + c.name + ": expected " + expected + ", found " + found;
    return false;
}

int ScriptRunner::run() {
    engine_.startUp();
    logCursor_ = 0;
    for (auto& c : commands_) {
        if (!engine_.running()) break;
        if (!exec(c)) {
            std::fprintf(stderr, "%s\n", failure_.c_str());
            logLine(failure_);
            engine_.requestQuit();
            return 1;
        }
    }
    engine_.requestQuit();
    return 0;
}

bool ScriptRunner::step(const ScriptCommand& c) { return exec(c); }

bool ScriptRunner::exec(const ScriptCommand& c) {
    World& w = engine_.world();
    auto expand = [&](std::string s) {
        auto rep = [&](const std::string& key, const std::string& val) {
            for (size_t p; (p = s.find(key)) != std::string::npos;) s.replace(p, key.size(), val);
        };
        rep("$GALLERY", engine_.galleryDir().string());
        rep("$DATA", engine_.dataDir().string());
        rep("$ASSETS", engine_.resources().root().string());
        rep("$SCENES", engine_.options().sceneDir.string());
        return s;
    };
    auto object = [&](const std::string& path, SceneObject*& out) {
        out = w.findPath(path);
        if (!out) return fail(c, "an object at \"" + path + "\"", "none");
        return true;
    };
    auto press = [&](Vec2 p) {
        engine_.input().pushPointer({PointerEvent::Down, p});
        engine_.input().pushPointer({PointerEvent::Up, p});
        engine_.frame();
    };
    auto clickable = [&](SceneObject& o, const std::string& path, Vec2& centre) {
        if (!o.activeInTree()) return fail(c, "\"" + path + "\" active", "it inactive");
        Rect r = ui::screenRect(o);
        centre = {r.x + r.w / 2, r.y + r.h / 2};
        SceneObject* hit = ui::topmostTargetAt(w, centre);
        for (SceneObject* h = hit; h; h = h->parent())
            if (h == &o) return true;
        return fail(c, "\"" + path + "\" under the pointer", hit ? "\"" + hit->path() + "\" covering it" : "nothing there to click");
    };
    const auto& a = c.args;

    if (c.name == "frames") {
        long long n = std::atoll(a[0].c_str());
        for (long long i = 0; i < n && engine_.running(); ++i) engine_.frame();
    } else if (c.name == "wait") {
        double until = w.time() + std::atof(a[0].c_str());
        while (w.time() < until - 1e-9 && engine_.running()) engine_.frame();
    } else if (c.name == "click") {
        SceneObject* o;
        Vec2 centre;
        if (!object(a[0], o) || !clickable(*o, a[0], centre)) return false;
        press(centre);
    } else if (c.name == "tap") {
        press({static_cast<float>(std::atof(a[0].c_str())), static_cast<float>(std::atof(a[1].c_str()))});
    } else if (c.name == "slide") {
        SceneObject* o;
        Vec2 centre;
        if (!object(a[0], o) || !clickable(*o, a[0], centre)) return false;
        auto* s = o->get<Slider>();
        if (!s) return fail(c, "a Slider on \"" + a[0] + "\"", "none");
        float v = static_cast<float>(std::atof(a[1].c_str()));
        Rect r = ui::screenRect(*o);
        float t = s->maximum > s->minimum ? (v - s->minimum) / (s->maximum - s->minimum) : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        press({r.x + t * r.w, r.y + r.h / 2});
    } else if (c.name == "choose") {
        SceneObject* o;
        Vec2 centre;
        if (!object(a[0], o) || !clickable(*o, a[0], centre)) return false;
        auto* d = o->get<Dropdown>();
        if (!d) return fail(c, "a Dropdown on \"" + a[0] + "\"", "none");
        int index = std::atoi(a[1].c_str());
        if (index < 0 || index >= d->optionCount())
            return fail(c, "option " + a[1], std::to_string(d->optionCount()) + " options");
        if (!d->expanded()) press(centre);
        Rect r = d->optionScreenRect(index);
        engine_.frame();   // let the scrolled popup settle before the press
        press({r.x + r.w / 2, r.y + r.h / 2});
    } else if (c.name == "drag") {
        // A press, one pointer move per frame along the line, and the release at its end.
        auto at = [&](size_t k) { return static_cast<float>(std::atof(a[k].c_str())); };
        Vec2 from{at(0), at(1)}, to{at(2), at(3)};
        int steps = std::atoi(a[4].c_str());
        engine_.input().pushPointer({PointerEvent::Down, from});
        engine_.frame();
        for (int i = 1; i <= steps && engine_.running(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            engine_.input().pushPointer({PointerEvent::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
            engine_.frame();
        }
        if (engine_.running()) {
            engine_.input().pushPointer({PointerEvent::Up, to});
            engine_.frame();
        }
    } else if (c.name == "key") {
        engine_.input().pushKey(a[0] == "escape" ? Key::Escape : a[0] == "home" ? Key::Home : Key::Menu);
        engine_.frame();
    } else if (c.name == "scene") {
        w.loadScene(a[0]);
        engine_.frame();
    } else if (c.name == "expect-scene") {
        if (w.sceneName() != a[0]) return fail(c, "scene \"" + a[0] + "\"", "\"" + w.sceneName() + "\"");
    } else if (c.name == "expect-active" || c.name == "expect-inactive") {
        SceneObject* o;
        if (!object(a[0], o)) return false;
        bool want = c.name == "expect-active";
        if (o->activeInTree() != want)
            return fail(c, "\"" + a[0] + "\" " + (want ? "active" : "inactive"), want ? "inactive" : "active");
    } else if (c.name == "expect-sprite") {
        SceneObject* o;
        if (!object(a[0], o)) return false;
        auto* img = o->get<Image>();
        if (!img) return fail(c, "an Image on \"" + a[0] + "\"", "none");
        std::string found = img->sprite() ? img->sprite()->path() : "none";
        if (found != a[1]) return fail(c, "sprite " + a[1], found);
    } else if (c.name == "expect-outline") {
        SceneObject* o;
        if (!object(a[0], o)) return false;
        auto* ol = o->get<Outline>();
        if (!ol) return fail(c, "an Outline on \"" + a[0] + "\"", "none");
        std::string found = ol->enabled() ? "on" : "off";
        if (found != a[1]) return fail(c, "outline " + a[1], found);
    } else if (c.name == "expect-state") {
        std::string found;
        if (!Registry::instance().readClassField(a[0], found)) return fail(c, "a class-wide field " + a[0], "none registered");
        if (!sameValue(a[1], found)) return fail(c, a[0] + " = " + a[1], found);
    } else if (c.name == "expect-setting") {
        auto& vals = engine_.settings().values();
        auto it = vals.find(a[0]);
        if (a[1] == "absent") {
            if (it != vals.end()) return fail(c, a[0] + " absent", "it stored");
            return true;
        }
        if (it == vals.end()) return fail(c, a[0] + " = " + a[1], "it absent");
        std::string found = std::visit([](auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else return FieldTraits<V>::show(v);
        }, it->second);
        if (!sameValue(a[1], found)) return fail(c, a[0] + " = " + a[1], found);
    } else if (c.name == "expect-log") {
        std::string line = expand(a[0]);
        size_t n = logging::historySize();
        for (size_t i = logCursor_; i < n; ++i)
            if (logging::historyAt(i) == line) {
                logCursor_ = i + 1;
                return true;
            }
        std::string last = n > logCursor_ ? "\"" + logging::historyAt(n - 1) + "\" as the last line" : "no line";
        return fail(c, "a log line \"" + line + "\"", last + " since the previous match");
    } else if (c.name == "expect-no-log") {
        std::string line = expand(a[0]);
        size_t n = logging::historySize();
        for (size_t i = logCursor_; i < n; ++i)
            if (logging::historyAt(i) == line) return fail(c, "no log line \"" + line + "\"", "one");
    } else if (c.name == "expect-files") {
        std::filesystem::path dir = expand(a[0]);
        long long want = std::atoll(a[1].c_str()), count = 0;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.is_regular_file()) ++count;
        if (count != want) return fail(c, a[1] + " files in " + dir.string(), std::to_string(count));
    } else if (c.name == "expect-text") {
        SceneObject* o;
        if (!object(a[0], o)) return false;
        auto* t = o->get<Text>();
        if (!t) return fail(c, "a Text on \"" + a[0] + "\"", "none");
        if (t->text() != a[1]) return fail(c, "text \"" + a[1] + "\"", "\"" + t->text() + "\"");
    } else if (c.name == "screenshot") {
        Size s = engine_.backend().size();
        PixelBuffer pb = engine_.backend().readBack(0, 0, s.w, s.h);
        std::filesystem::path file = expand(a[0]);
        try {
            auto bytes = png::encode(pb);
            if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
            std::ofstream out(file, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!out) return fail(c, "a screenshot written to " + file.string(), "a write error");
        } catch (const std::exception& e) {
            return fail(c, "a screenshot", e.what());
        }
    } else if (c.name == "dump-tree") {
        std::fputs(engine_.dumpTree().c_str(), stdout);
    } else if (c.name == "quit") {
        engine_.requestQuit();
    }
    return true;
}

}  // namespace rt
