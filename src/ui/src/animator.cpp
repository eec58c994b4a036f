// Animation clips (JSON keyframes) and animators.
//
// Clip file, under assets/Animations/<Name>.json:
//   { "length": 0.6,            // seconds; default: the last key's time
//     "loop": false,
//     "curves": [
//       { "path": "",           // object below the animator ("" = its own, "Panel/Icon")
//         "property": "position",   // position (offset in canvas units), scale, rotation
//                                   // (degrees, clockwise), alpha, color (of the Visual)
//         "keys": [ { "t": 0, "v": [-1920, 0], "ease": "easeOut" }, { "t": 0.6, "v": [0, 0] } ] } ] }
// A key's "ease" shapes the way to the next key: linear (default), easeIn, easeOut,
// easeInOut or step. Values: [x, y] for position and scale, a number for rotation and
// alpha, "#RRGGBB[AA]" or [r, g, b, a] for color.
#include "rt/animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "rt/log.h"
#include "rt/services.h"
#include "rt/typed_values.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt {

using Json = nlohmann::json;

// Turns JSON keyframe files into clips and plays them on the scene tree. parseAnimClip checks a
// file and sorts its keys, loadAnimClip keeps the result in a process-wide cache under a mutex,
// and the AnimState field reader ties a clip to a named state while a scene loads. An Animator
// then holds a state name and a time: onFrame advances the time, and applyPose evaluates the
// clip's curves at it and writes the values to objects at or below its own. Nothing here changes a
// clip once it is parsed, so several animators can share one.
struct AnimClip {
    enum class Prop { Position, Scale, Rotation, Alpha, Color };
    enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Step };
    struct Key {
        float t = 0;
        // Only the first propWidth(prop) entries mean anything; a rotation key uses v[0] alone.
        float v[4] = {0, 0, 0, 0};
        Ease ease = Ease::Linear;
    };
    struct Curve {
        std::string path;
        Prop prop = Prop::Position;
        // Never empty and sorted by time once parsed; evaluate() relies on both.
        std::vector<Key> keys;
    };
    std::string name;
    // Seconds. May differ from the last key's time: keys ending at 0.6 in a clip of length 1 hold
    // their last values for the remaining 0.4.
    float length = 0;
    bool loop = false;
    std::vector<Curve> curves;
};

namespace {

using Clip = AnimClip;

// How many numbers a value of this property has. Parsing, interpolation and the caller's float[4]
// all depend on it, so a new property needs a case here and may not exceed 4.
int propWidth(Clip::Prop p) {
    switch (p) {
        case Clip::Prop::Position:
        case Clip::Prop::Scale: return 2;
        case Clip::Prop::Rotation:
        case Clip::Prop::Alpha: return 1;
        case Clip::Prop::Color: return 4;
    }
    return 1;
}

bool hexColor(const std::string& s, float out[4]) {
    Color c;
    if (!parseHexColor(s, c)) return false;
    out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    return true;
}

// Maps progress u in 0..1 to the share of the way to the next key. EaseInOut joins two parabolas
// at 0.5: u = 0.25 gives 0.125 and u = 0.75 gives 0.875.
float ease(Clip::Ease e, float u) {
    switch (e) {
        case Clip::Ease::Linear: return u;
        case Clip::Ease::EaseIn: return u * u;
        case Clip::Ease::EaseOut: return 1 - (1 - u) * (1 - u);
        case Clip::Ease::EaseInOut: return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        case Clip::Ease::Step: return u < 1 ? 0.0f : 1.0f;
    }
    return u;
}

// Writes propWidth values to out and leaves the rest untouched. Times outside the keys hold the
// first or last key's value. With keys x = -1920 at 0 (easeOut) and x = 0 at 0.6, t = 0.3 gives u
// = 0.5, eased to 0.75, so x = -480.
void evaluate(const Clip::Curve& c, float t, float out[4]) {
    const auto& k = c.keys;
    int w = propWidth(c.prop);
    if (t <= k.front().t) {
        std::copy(k.front().v, k.front().v + w, out);
        return;
    }
    if (t >= k.back().t) {
        std::copy(k.back().v, k.back().v + w, out);
        return;
    }
    // Finds the last key at or before t. The early returns above guarantee that t lies before the
    // final key, so k[i + 1] exists. Of several keys at one time the last is taken, which makes
    // the value jump there.
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].t <= t) ++i;
    const auto& a = k[i];
    const auto& b = k[i + 1];
    float span = b.t - a.t;
    float u = span > 0 ? ease(a.ease, (t - a.t) / span) : 1;
    for (int j = 0; j < w; ++j) out[j] = a.v[j] + (b.v[j] - a.v[j]) * u;
}

// Walks the path one child name at a time; among children of the same name the first wins. Empty
// parts and "." are skipped, so "" gives the starting object itself, but ".." has no special
// meaning and cannot climb out of the subtree.
SceneObject* findBelow(SceneObject& from, const std::string& path) {
    SceneObject* cur = &from;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".") continue;
        SceneObject* next = nullptr;
        for (auto& ch : cur->children())
            if (ch->name() == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

std::mutex clipMutex;
// Keyed by the full file path, so the same resource under another root is a separate entry. Failed
// loads are not stored and are tried again on the next request.
std::unordered_map<std::string, AnimClipPtr> clipCache;

}  // namespace

// Throws Error with the clip's name for any malformed input, and never returns a half-read clip.
AnimClipPtr parseAnimClip(const std::string& jsonText, const std::string& name) {
    Json j;
    try {
        j = Json::parse(jsonText);
    } catch (const std::exception& e) {
        throw Error("Animation clip \"" + name + "\" is not valid JSON: " + e.what());
    }
    auto fail = [&](const std::string& what) -> void { throw Error("Animation clip \"" + name + "\": " + what); };
    if (!j.is_object()) fail("the file must hold an object");
    auto clip = std::make_shared<Clip>();
    clip->name = name;
    try {
        clip->loop = j.value("loop", false);
        // The conditional makes a temporary copy of the list, which this reference keeps alive to
        // the end of the block.
        const Json& curves = j.contains("curves") ? j["curves"] : Json::array();
        if (!curves.is_array()) fail("\"curves\" must be a list");
        float lastKey = 0;
        for (size_t ci = 0; ci < curves.size(); ++ci) {
            const Json& cj = curves[ci];
            std::string where = "curve " + std::to_string(ci);
            Clip::Curve c;
            c.path = cj.value("path", "");
            std::string prop = cj.value("property", "");
            if (prop == "position") c.prop = Clip::Prop::Position;
            else if (prop == "scale") c.prop = Clip::Prop::Scale;
            else if (prop == "rotation") c.prop = Clip::Prop::Rotation;
            else if (prop == "alpha") c.prop = Clip::Prop::Alpha;
            else if (prop == "color") c.prop = Clip::Prop::Color;
            else fail(where + ": unknown property \"" + prop + "\" (position, scale, rotation, alpha, color)");
            if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty())
                fail(where + ": needs a non-empty \"keys\" list");
            int w = propWidth(c.prop);
            for (const Json& kj : cj["keys"]) {
                Clip::Key k;
                k.t = kj.at("t").get<float>();
                if (!(k.t >= 0)) fail(where + ": a key time is negative");
                const Json& v = kj.at("v");
                if (c.prop == Clip::Prop::Color && v.is_string()) {
                    if (!hexColor(v.get<std::string>(), k.v))
                        fail(where + ": bad colour \"" + v.get<std::string>() + "\"");
                } else if (w == 1) {
                    k.v[0] = v.get<float>();
                } else {
                    if (!v.is_array() || (int)v.size() < (c.prop == Clip::Prop::Color ? 3 : 2))
                        fail(where + ": value must be a list of " + std::to_string(w) + " numbers");
                    // A colour list may leave out alpha: [1, 0.5, 0] becomes opaque. For position
                    // and scale this entry is never read.
                    k.v[3] = 1;
                    for (size_t i = 0; i < std::min<size_t>(w, v.size()); ++i) k.v[i] = v[i].get<float>();
                }
                std::string e = kj.value("ease", "linear");
                if (e == "linear") k.ease = Clip::Ease::Linear;
                else if (e == "easeIn") k.ease = Clip::Ease::EaseIn;
                else if (e == "easeOut") k.ease = Clip::Ease::EaseOut;
                else if (e == "easeInOut") k.ease = Clip::Ease::EaseInOut;
                else if (e == "step") k.ease = Clip::Ease::Step;
                else fail(where + ": unknown ease \"" + e + "\" (linear, easeIn, easeOut, easeInOut, step)");
                c.keys.push_back(k);
            }
            // Keys may be listed in any order. The sort must be stable so that keys sharing a time
            // keep their file order, which decides the value before and after a jump.
            std::stable_sort(c.keys.begin(), c.keys.end(), [](auto& a, auto& b) { return a.t < b.t; });
            lastKey = std::max(lastKey, c.keys.back().t);
            clip->curves.push_back(std::move(c));
        }
        clip->length = j.contains("length") ? j["length"].get<float>() : lastKey;
        if (!(clip->length >= 0)) fail("\"length\" must not be negative");
    } catch (const Error&) {
        // These messages already carry the clip's name. The handler below adds it to the JSON
        // library's own errors, such as a missing "t" or a value of the wrong type.
        throw;
    } catch (const std::exception& e) {
        throw Error("Animation clip \"" + name + "\": " + e.what());
    }
    return clip;
}

AnimClipPtr loadAnimClip(const std::string& resourcePath, const Resources& resources) {
    auto file = resources.root() / (resourcePath + ".json");
    std::string key = file.string();
    {
        // The lock is released while the file is read and parsed. Two threads may therefore parse
        // the same file; the later result replaces the cached one, and both callers hold a usable
        // clip.
        std::lock_guard lock(clipMutex);
        if (auto it = clipCache.find(key); it != clipCache.end()) return it->second;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log("Animation clip not found: ", resourcePath, " (", key, ")");
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        auto clip = parseAnimClip(ss.str(), resourcePath);
        std::lock_guard lock(clipMutex);
        clipCache[key] = clip;
        return clip;
    } catch (const Error& e) {
        log(e.what());
        return nullptr;
    }
}

AnimClipPtr loadAnimClip(const std::string& resourcePath) {
    if (Resources* r = uiServices().resources) return loadAnimClip(resourcePath, *r);
    // Only its root is used, to build the file path. The cache lives outside it, so clips loaded
    // this way stay cached.
    Resources fallback(defaultAssetsRoot());
    return loadAnimClip(resourcePath, fallback);
}

float clipLength(const AnimClip& clip) { return clip.length; }

void FieldTraits<AnimState>::read(AnimState& v, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    if (!j.isObject() || !j.contains("name") || !j["name"].isString())
        ctx.fail(at, "an animator state needs {\"name\": ..., \"clip\": ..., \"next\": ...}");
    v.name = j["name"].asString();
    v.next = j.contains("next") && j["next"].isString() ? j["next"].asString() : "";
    v.clip = nullptr;
    if (j.contains("clip") && j["clip"].isString()) {
        std::string path = j["clip"].asString();
        // A clip that cannot be loaded leaves the state in place with a null clip: it can still be
        // entered, but poses nothing and never moves on to its next state.
        v.clip = loadAnimClip(path, resources());
        if (!v.clip) log("Animator state \"", v.name, "\" on \"", at.path(), "\" has no clip: ", path);
    }
}

// --- Animator ---------------------------------------------------------------------------

const AnimState* Animator::state(const std::string& name) const {
    // The first state of a name wins. The pointer leads into states, so don't keep it across a
    // change to that list.
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::hasState(const std::string& name) const { return state(name) != nullptr; }

float Animator::currentStateLength() const {
    const AnimState* s = state(current_);
    return s && s->clip ? clipLength(*s->clip) : 0.0f;
}

// An unknown name is logged and the current state carries on. While the animator is disabled only
// the name and time are set; onEnabled applies the pose later.
void Animator::play(const std::string& name) {
    if (name == current_) return;  // current state: nothing, finished or not
    if (!state(name)) {
        log("Animator.Play: no state \"", name, "\" on \"", object().path(), "\"");
        return;
    }
    current_ = name;
    time_ = 0;
    if (enabledInTree()) applyPose();
}

// Needed because play() ignores the state that is already current.
void Animator::playFromStart(const std::string& name) {
    if (name != current_) {
        play(name);
        return;
    }
    time_ = 0;
    if (enabledInTree()) applyPose();
}

// Paths are looked up again on each call, so a curve whose object is absent is skipped now and
// works once the object appears. Properties that the current clip has no curve for keep whatever
// the previous state left in them.
void Animator::applyPose() {
    const AnimState* s = state(current_);
    if (!s || !s->clip) return;
    float v[4];
    for (auto& c : s->clip->curves) {
        SceneObject* obj = findBelow(object(), c.path);
        if (!obj) continue;
        evaluate(c, time_, v);
        const Placement& r = obj->rect();
        // Only a real change is written: a pose held still draws nothing again.
        switch (c.prop) {
            case Clip::Prop::Position:
                if (r.animOffset.x != v[0] || r.animOffset.y != v[1]) obj->editRect().animOffset = {v[0], v[1]};
                break;
            case Clip::Prop::Scale:
                if (r.scale.x != v[0] || r.scale.y != v[1]) obj->editRect().scale = {v[0], v[1]};
                break;
            case Clip::Prop::Rotation:
                if (r.rotation != v[0]) obj->editRect().rotation = v[0];
                break;
            case Clip::Prop::Alpha:
                if (r.alpha != v[0]) obj->editRect().alpha = v[0];
                break;
            case Clip::Prop::Color:
                if (auto* g = obj->get<Visual>()) g->setColor({v[0], v[1], v[2], v[3]});
                break;
        }
    }
}

void Animator::onFrame() {
    const AnimState* s = state(current_);
    if (!s || !s->clip) return;
    float len = clipLength(*s->clip);
    time_ += world().frameDelta();
    if (s->clip->loop) {
        // With a length of 0.6, time 0.75 wraps to 0.15. A zero length is left out because fmod by
        // zero gives NaN.
        if (len > 0) time_ = std::fmod(time_, len);
        applyPose();
        return;
    }
    if (time_ < len) {
        applyPose();
        return;
    }
    // Clamped so that the end pose is exact whatever the frame rate. The overshoot is dropped:
    // reaching 0.65 in a 0.6 clip starts the next state at 0, not 0.05.
    time_ = len;
    applyPose();
    if (!s->next.empty()) {
        std::string next = s->next;
        // play() would do nothing for the current state, so a state that follows itself is rewound
        // by hand.
        if (next == current_) {
            time_ = 0;
            applyPose();
        } else {
            play(next);
        }
    }
}

void Animator::onEnabled() {
    // First enabling starts defaultState, or the first listed state when none is named. Later ones
    // resume at the kept time, and re-applying the pose also shows a play() made while disabled.
    if (current_.empty()) {
        std::string first = !defaultState.empty() ? defaultState : states.empty() ? "" : states.front().name;
        if (!first.empty()) play(first);
    } else {
        applyPose();
    }
}

void Animator::onDisabled() {}  // frozen where it stands

}  // namespace rt
