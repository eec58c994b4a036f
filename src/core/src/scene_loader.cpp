/*
 * Turns a named scene, from a file or from text added in memory, into a tree of detached objects
 * in a World. buildDetached() makes a Builder, which has the text read, measured and parsed, then
 * builds the roots downwards and runs the deferred calls last. An object that names a prefab is
 * first expanded: prefab() finds and caches the parsed file, substitute() puts the arguments in,
 * and the result becomes a layer under the instance. One Builder serves one build, since its
 * counters, budget and deferred list cover a single scene.
 */
#include "rt/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string_view>

#include "object_path.h"
#include "rt/log.h"
#include "scene_json.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

SceneError tooLarge(const std::string& label, uintmax_t size) {
    return SceneError(label, std::to_string(size) + " bytes, more than the " + std::to_string(SceneLimits::fileBytes) +
                                 " a scene or prefab file may hold");
}

// The text of a scene or prefab file, empty when there is none. Reads at most one byte past the
// limit, so neither a huge file nor an endless one (a device, a pipe) is taken in whole.
std::string readFile(const fs::path& p, const std::string& label) {
    std::error_code ec;
    if (auto size = fs::file_size(p, ec); !ec && size > SceneLimits::fileBytes) throw tooLarge(label, size);
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::string text;
    char chunk[1 << 16];
    // The last read usually comes up short and sets the stream's fail state, so gcount() decides
    // whether its bytes still count. A 70000-byte file gives 65536, then 4464, then 0, which ends
    // the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<size_t>(in.gcount()));
        if (text.size() > SceneLimits::fileBytes)
            throw SceneError(label, "more than the " + std::to_string(SceneLimits::fileBytes) +
                                        " bytes a scene or prefab file may hold");
    }
    return text;
}

// The size and the bracket depth of a file's text, checked before the parser sees it: one pass
// over the bytes, strings skipped, so every later walk of the parsed value stays shallow.
void checkText(std::string_view text, const std::string& label) {
    // Text added in memory has not been through readFile(), so its size is tested here.
    if (text.size() > SceneLimits::fileBytes) throw tooLarge(label, text.size());
    int depth = 0;
    size_t line = 1;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (c == '\n') ++line;
        if (inString) {
            // A backslash covers just the one character after it: in "a\"]" the inner quote does
            // not end the string, and the bracket is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > SceneLimits::nesting)
                throw SceneError(label, "line " + std::to_string(line),
                                 "nests deeper than " + std::to_string(SceneLimits::nesting) + " levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer leaves the depth at 0, and a [ closed by } still lowers it: matching
            // the kinds is left to the parser.
            --depth;
        }
    }
}

// A prefab name is a relative path that stays below the prefab folders.
bool prefabNameInside(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    fs::path p(name);
    if (p.has_root_path()) return false;
    // Whole parts are compared, so "ui/button" and "a..b" pass while "ui/../button" fails, even
    // though it would end up inside again.
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

// Whether the file, symbolic links followed, lies inside the folder.
bool within(const fs::path& dir, const fs::path& file) {
    std::error_code ec;
    auto d = fs::weakly_canonical(dir, ec);
    if (ec) return false;
    auto f = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // This compares the text of the paths, so both were resolved first. With the folder
    // /a/prefabs, /a/prefabs/ui/b.json gives ui/b.json and passes, while /a/x.json gives ../x.json
    // and fails.
    auto rel = f.lexically_relative(d);
    return !rel.empty() && *rel.begin() != "..";
}

// What the prefab expansions of one scene have made so far, about as many bytes as their text:
// arguments handed down through nested prefabs could otherwise multiply without bound.
struct ExpansionBudget {
    size_t used = 0;
    void take(size_t n) {
        used += n;
        if (used > SceneLimits::expandedBytes)
            throw SceneError("prefabs expand to more than " + std::to_string(SceneLimits::expandedBytes) +
                             " bytes in one scene");
    }
};

// Thrown without a file or an object; prefabObject() catches it and adds the prefab's name and the
// place.
[[noreturn]] void tooDeep() {
    throw SceneError("the expanded value nests deeper than " + std::to_string(SceneLimits::nesting) + " levels");
}

// Charges a value handed in whole (a "$name" argument) to the budget, with its depth.
void weigh(const Json& j, int depth, ExpansionBudget& budget) {
    // The depth counts on from where the value lands: a list put in at depth 10 has its elements
    // weighed at 11. The node itself costs 1, so the string "Hello" costs 6.
    if (depth > SceneLimits::nesting) tooDeep();
    budget.take(1);
    if (j.is_string()) budget.take(j.get_ref<const std::string&>().size());
    else if (j.is_array())
        for (auto& e : j) weigh(e, depth + 1, budget);
    else if (j.is_object())
        for (auto& [k, v] : j.items()) {
            budget.take(k.size());
            weigh(v, depth + 1, budget);
        }
}

// A prefab's arguments: the instance's own, then the prefab's defaults.
struct PrefabArgs {
    const Json& given;
    const Json& params;
    const Json& at(const std::string& key) const {
        // Presence decides, not the value, so an argument given as null or false still hides the
        // default.
        if (auto it = given.find(key); it != given.end()) return *it;
        if (auto it = params.find(key); it != params.end()) return *it;
        throw SceneError("unknown prefab parameter \"" + key + "\"");
    }
};

// Replaces "$name" strings by the argument's value and "${name}" inside strings by its text.
Json substitute(const Json& j, const PrefabArgs& args, ExpansionBudget& budget, int depth) {
    if (depth > SceneLimits::nesting) tooDeep();
    budget.take(1);
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // A string that is one whole "$name" becomes the argument itself, type included: with size
        // = [10, 20], "$size" turns into a list. A lone "$" stays text. The value goes in as it
        // stands, so a "$other" inside an argument or a default is not replaced in turn.
        if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
            const Json& v = args.at(s.substr(1));
            weigh(v, depth, budget);
            return v;
        }
        budget.take(s.size());
        if (s.find("${") == std::string::npos) return j;
        std::string out;
        for (size_t i = 0; i < s.size();) {
            // With n = 3, "x${n}y" copies x, finds the closing brace at 4, takes "n" and goes on
            // at 5, giving "x3y". Text put in goes straight to out and is not scanned again.
            if (s.compare(i, 2, "${") == 0) {
                auto end = s.find('}', i);
                if (end == std::string::npos) throw SceneError("unclosed ${ in \"" + s + "\"");
                const Json& v = args.at(s.substr(i + 2, end - i - 2));
                // A string argument goes in without its quotes, another type as its JSON text, so
                // a list [1, 2] reads [1,2].
                std::string text = v.is_string() ? v.get<std::string>() : v.dump();
                budget.take(text.size());
                out += text;
                i = end + 1;
            } else {
                out += s[i++];
            }
        }
        return out;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (auto& e : j) out.push_back(substitute(e, args, budget, depth + 1));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items()) {
            budget.take(k.size());
            out[k] = substitute(v, args, budget, depth + 1);
        }
        return out;
    }
    return j;
}

Vec2 vec2(const Json& j, const char* what) {
    // The error carries no file, which is how applyRect() knows that it still has to add the
    // place.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw SceneError(std::string("\"") + what + "\" must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

// Finds a scene on disk, or returns an empty path. A scene name is a single file name, so
// separators and ".." are turned away before it joins a path. The extra folders come first, in
// their order, so a file there hides one of the same name under the root.
std::filesystem::path SceneLoader::sceneFile(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos)
        return {};
    std::error_code ec;
    for (auto& d : extraDirs_)
        if (std::filesystem::is_regular_file(d / (name + ".json"), ec)) return d / (name + ".json");
    if (std::filesystem::is_regular_file(root_ / "scenes" / (name + ".json"), ec))
        return root_ / "scenes" / (name + ".json");
    return {};
}

std::string SceneLoader::notFound(const std::string& name) const {
    // Where the looking happened, in the order sceneFile() looks.
    std::string where;
    for (auto& d : extraDirs_) where += (where.empty() ? "" : ", ") + d.string() + " (--scene-dir)";
    where += (where.empty() ? "" : ", ") + (root_ / "scenes").string() + " (built from content/scenes)";
    return "No scene named \"" + name + "\": there is no " + name + ".json in " + where +
           ". Run dressup --check to list the scenes it can load and what is wrong with them.";
}

bool SceneLoader::hasScene(const std::string& name) const {
    return sceneTexts_.count(name) || !sceneFile(name).empty();
}

void SceneLoader::addSceneText(const std::string& name, std::string json) { sceneTexts_[name] = std::move(json); }

void SceneLoader::addPrefabText(const std::string& name, std::string json) {
    prefabTexts_[name] = std::move(json);
    // Drops the parsed form, else prefab() would go on returning the old one. A reference that
    // prefab() gave for this name is no longer valid afterwards.
    prefabCache_.erase(name);
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [n, _] : sceneTexts_) names.push_back(n);
    std::vector<std::filesystem::path> dirs = extraDirs_;
    dirs.push_back(root_ / "scenes");
    for (auto& d : dirs) {
        // A folder that cannot be opened sets ec and gives an end iterator, so it adds no names
        // instead of throwing.
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(d, ec))
            if (e.path().extension() == ".json") {
                auto n = e.path().stem().string();
                if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
            }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string SceneLoader::readScene(const std::string& name) const {
    const std::string label = "scenes/" + name + ".json";
    // Text added in memory wins over a file of the same name. It is returned even when empty, and
    // the parser then rejects it.
    if (auto it = sceneTexts_.find(name); it != sceneTexts_.end()) return it->second;
    auto file = sceneFile(name);
    auto text = file.empty() ? std::string() : readFile(file, label);
    if (text.empty()) throw SceneError(label, "the file is missing or empty");
    return text;
}

// Returns the parsed prefab, reading it on first use; the name must have passed
// prefabNameInside(). Text added in memory comes first, then the extra folders, then the root. The
// cache is filled last, after the shape is checked, so a faulty prefab is reported again at its
// next use. Errors in finding it name the given file, errors in its content name the prefab's.
const SceneValue& SceneLoader::prefab(const std::string& name, const std::string& file) {
    if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return it->second;
    const std::string label = "prefabs/" + name + ".json";
    std::string text;
    if (auto it = prefabTexts_.find(name); it != prefabTexts_.end()) text = it->second;
    else {
        std::vector<fs::path> dirs;
        for (auto& d : extraDirs_) dirs.push_back(d / "prefabs");
        dirs.push_back(root_ / "prefabs");
        for (auto& d : dirs) {
            // An empty file does not end the search: a later folder may still supply the prefab.
            if (!text.empty()) break;
            fs::path p = d / (name + ".json");
            std::error_code ec;
            if (!fs::exists(p, ec)) continue;
            // A link inside a prefab folder must not lead a scene to a file elsewhere.
            if (!within(d, p)) throw SceneError(file, "prefab \"" + name + "\" leads outside " + d.string());
            text = readFile(p, label);
        }
    }
    if (text.empty()) throw SceneError(file, "unknown prefab \"" + name + "\"");
    checkText(text, label);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw SceneError(label, e.what());
    }
    if (!j.is_object() || !j.contains("object") || !j["object"].is_object())
        throw SceneError(label, "a prefab needs an \"object\"");
    if (j.contains("params") && !j["params"].is_object()) throw SceneError(label, "\"params\" must be an object");
    return prefabCache_[name] = SceneJson::own(std::move(j));
}

// --- one scene's build -------------------------------------------------------------------

// Builds one scene's tree detached, top down: an object from its layers (its description and
// the prefabs it expands to), its own keys, its components and their fields, then its
// children. References and wired calls wait until the whole tree exists, so a field may point
// forward in the file.
class SceneLoader::Builder final : public LoadContext {
public:
    // The loader and the world are held by reference and must outlive the Builder. warnings may be
    // null, and warn() then writes to the log.
    Builder(SceneLoader& loader, World& world, std::string file, std::vector<std::string>* warnings)
        : loader_(loader), world_(world), file_(std::move(file)), warnings_(warnings) {}

    // The scene's file parsed, its size, depth and shape checked.
    Json document(const std::string& name) {
        Json doc;
        try {
            std::string text = loader_.readScene(name);
            checkText(text, file_);
            doc = Json::parse(text);
        } catch (const Json::exception& e) {
            throw SceneError(file_, e.what());
        }
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
            throw SceneError(file_, "a scene needs an \"objects\" list");
        return doc;
    }

    // doc must stay alive until this returns, since layers and field values point into it. The
    // roots are moved out at the end, so a Builder is good for one call.
    std::vector<std::shared_ptr<SceneObject>> build(const Json& doc) {
        try {
            for (auto& desc : doc["objects"]) roots_.push_back(object(desc, nullptr, 0, 0));
            resolveDeferred();
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& e) {
            throw SceneError(file_, e.what());
        }
        return std::move(roots_);
    }

    // --- what field setters ask of the build ---------------------------------------------

    SceneObject& resolve(SceneObject& from, const std::string& path) override {
        // "." is the object itself, "./Icon" is looked up below it as "Icon", and "../Close" is
        // handed on whole. "/HUD/Score" and "HUD/Score" both start at the roots. A root joins
        // roots_ once its subtree is built, so such paths see the whole tree just in deferred
        // calls. An empty path ends in the error.
        std::string_view p = path;
        SceneObject* found = nullptr;
        if (p == ".") found = &from;
        else if (p.starts_with("./")) found = followPath(from, p.substr(2));
        else if (p == ".." || p.starts_with("../")) found = followPath(from, p);
        else if (!p.empty()) found = followPathFromRoots({&roots_}, p.starts_with('/') ? p.substr(1) : p);
        if (!found) throw SceneError(file_, from.path(), "no object at path \"" + path + "\"");
        return *found;
    }
    // The call runs after the last root is built. Values from an expanded prefab are gone by then,
    // so a setter that needs its value later must hold the result of keep(), not the view it was
    // given.
    void defer(std::function<void()> fn) override { deferred_.push_back(std::move(fn)); }
    [[noreturn]] void fail(SceneObject& at, const std::string& what) override {
        throw SceneError(file_, at.path(), what);
    }
    void warn(SceneObject& at, const std::string& what) override {
        const std::string where = at.path();
        std::string line = SceneError::format(file_, &where, what);
        if (warnings_) warnings_->push_back(std::move(line));
        else logLine(line);
    }

private:
    // An object as built: the description itself, or for a prefab instance the prefab's object
    // with the arguments put in and each instance on the way laid over it (rect keys merged,
    // children and components appended). The layers point into the file or into `owned`, so
    // nothing of the subtree below is copied.
    struct Layers {
        std::vector<const Json*> layers;  // the innermost (the object itself) first
        // Held by pointer, so that the addresses in layers stay good while this vector grows.
        std::vector<std::unique_ptr<Json>> owned;
    };

    // One object and everything below it.
    std::shared_ptr<SceneObject> object(const Json& desc, SceneObject* parent, int depth, int prefabs) {
        if (!desc.is_object()) raise(parent, "an object must be a JSON object");
        if (depth >= SceneLimits::objectDepth)
            raise(parent, "objects nest deeper than " + std::to_string(SceneLimits::objectDepth) + " levels");
        Layers l;
        // Expanded before the object is made, because the name it is made with may come from a
        // prefab.
        prefabs = expand(desc, prefabs, parent, l);
        std::string name = objectName(l, parent);
        count(objects_, SceneLimits::objects, "objects");
        auto obj = world_.newDetached(SceneBuildKey{}, name);
        // Placed under its parent before its keys are read, so that faults found from here on are
        // reported with the full path.
        if (parent) obj->moveUnder(parent);
        applyKeys(*obj, ownKeys(*obj, l));
        // The innermost layer goes first, so a prefab's own components come before the ones an
        // instance adds; children follow the same order.
        for (auto* layer : l.layers)
            for (auto& c : listOf(*obj, *layer, "components")) component(*obj, c);
        // The prefab count is handed down to the children, so a prefab that holds itself as a
        // child runs into the limit in expand() instead of recursing without end.
        for (auto* layer : l.layers)
            for (auto& child : listOf(*obj, *layer, "children")) object(child, obj.get(), depth + 1, prefabs);
        return obj;
    }

    // Follows the object's "prefab" chain into `out`; returns the number of prefabs on the
    // path once this object's are counted.
    int expand(const Json& desc, int prefabs, const SceneObject* parent, Layers& out) {
        // If A names card and card's object names panel, the chain holds A and card, and the loop
        // ends on panel's object. The layers become panel, card, A, and the count grows by 2. A
        // prefab whose object names itself stops at the limit test.
        std::vector<const Json*> chain;
        const Json* cur = &desc;
        while (cur->contains("prefab")) {
            if (prefabs > SceneLimits::prefabDepth) raise(parent, "prefabs nest too deeply");
            ++prefabs;
            auto node = std::make_unique<Json>(prefabObject(*cur, parent));
            chain.push_back(cur);
            cur = node.get();
            out.owned.push_back(std::move(node));
        }
        out.layers.push_back(cur);
        out.layers.insert(out.layers.end(), chain.rbegin(), chain.rend());
        return prefabs;
    }

    // The object of the prefab an instance names, the instance's arguments put in.
    Json prefabObject(const Json& instance, const SceneObject* parent) {
        const Json& pv = instance["prefab"];
        if (!pv.is_string()) raise(parent, "\"prefab\" must be a prefab's name");
        const std::string& pname = pv.get_ref<const std::string&>();
        if (!prefabNameInside(pname)) raise(parent, "prefab \"" + pname + "\" is not a name inside the prefab folders");
        count(instances_, SceneLimits::prefabInstances, "prefab instances");
        const Json& p = SceneJson::of(loader_.prefab(pname, file_));
        const Json& given = instance.contains("args") ? instance["args"] : noArgs_;
        if (!given.is_object()) raise(parent, "\"args\" must be an object");
        const Json& params = p.contains("params") ? p["params"] : noArgs_;
        // "params" is the full list of what an instance may give, so a misspelt argument is an
        // error and does not quietly leave the default in place.
        for (auto& [k, v] : given.items())
            if (!params.contains(k)) raise(parent, "prefab \"" + pname + "\" has no parameter \"" + k + "\"");
        try {
            return substitute(p["object"], PrefabArgs{given, params}, budget_, 0);
        } catch (const SceneError& e) {
            raise(parent, "prefab \"" + pname + "\": " + e.what());
        }
    }

    // The outermost layer's name, "SceneObject" when no layer gives one.
    std::string objectName(const Layers& l, const SceneObject* parent) {
        std::string name = "SceneObject";
        for (auto* layer : l.layers)
            if (auto it = layer->find("name"); it != layer->end()) {
                if (!it->is_string()) raise(parent, "an object's \"name\" must be a text");
                name = it->get<std::string>();
            }
        return name;
    }

    // Every key but the name and the lists, the outer layers' over the inner ones.
    Json ownKeys(SceneObject& obj, const Layers& l) {
        // A prefab's rect with pos [0, 0] and size [10, 10] under an instance's rect with pos [5,
        // 5] gives pos [5, 5] and size [10, 10]. Other keys are replaced whole.
        Json keys = Json::object();
        for (auto* layer : l.layers)
            for (auto& [k, v] : layer->items()) {
                if (k == "name" || k == "children" || k == "components" || k == "prefab" || k == "args") continue;
                if (k == "rect" && !v.is_object()) fail(obj, "\"rect\" must be an object");
                if (k == "rect" && keys.contains("rect")) {
                    for (auto& [rk, rv] : v.items()) keys["rect"][rk] = rv;
                } else {
                    keys[k] = v;
                }
            }
        return keys;
    }

    // Json keeps its objects sorted, so keys come in alphabetical order, not the file's. "rect" is
    // thus applied before "stretch", which overwrites part of it, and then once more at the end.
    // "comment" and "//" are accepted and dropped.
    void applyKeys(SceneObject& obj, const Json& keys) {
        for (auto& [k, v] : keys.items()) {
            if (k == "active") {
                if (!v.is_boolean()) fail(obj, "\"active\" must be true or false");
                obj.setActive(v.get<bool>());
            } else if (k == "rect") {
                applyRect(obj, v);
            } else if (k == "stretch") {
                if (!v.is_boolean()) fail(obj, "\"stretch\" must be true or false");
                // False leaves the rect alone. An instance can so switch off its prefab's stretch,
                // because ownKeys() has already put the outer value in place of the inner one.
                if (v.get<bool>()) {
                    obj.editRect().anchorLo = {0, 0};
                    obj.editRect().anchorHi = {1, 1};
                    obj.editRect().size = {0, 0};
                    obj.editRect().pos = {0, 0};
                }
            } else if (k == "comment" || k == "//") {
            } else {
                fail(obj, "unknown object key \"" + k + "\"");
            }
        }
        // A rect given with a stretch adjusts the stretched one, whichever key came first.
        if (keys.contains("stretch") && keys.contains("rect")) applyRect(obj, keys["rect"]);
    }

    // Keys that are not given keep their present values. "anchor" sets both anchorLo and anchorHi
    // and sorts before those two keys, so one of them given beside it wins.
    void applyRect(SceneObject& obj, const Json& r) {
        auto& rt = obj.editRect();
        try {
            for (auto& [k, v] : r.items()) {
                if (k == "anchorLo") rt.anchorLo = vec2(v, "anchorLo");
                else if (k == "anchorHi") rt.anchorHi = vec2(v, "anchorHi");
                else if (k == "anchor") rt.anchorLo = rt.anchorHi = vec2(v, "anchor");
                else if (k == "pivot") rt.pivot = vec2(v, "pivot");
                else if (k == "pos") rt.pos = vec2(v, "pos");
                else if (k == "size") rt.size = vec2(v, "size");
                else if (k == "scale") rt.scale = vec2(v, "scale");
                else if (k == "rotation") rt.rotation = v.get<float>();
                else if (k == "alpha") rt.alpha = v.get<float>();
                else fail(obj, "unknown rect key \"" + k + "\"");
            }
        } catch (const SceneError& e) {
            // An error that has a file came from fail() and is complete; one without came from
            // vec2() and gets the object's path here.
            if (!e.file().empty()) throw;
            fail(obj, e.what());
        } catch (const Json::exception& e) {
            fail(obj, std::string("rect: ") + e.what());
        }
    }

    const Json& listOf(SceneObject& obj, const Json& layer, const char* key) {
        auto it = layer.find(key);
        if (it == layer.end()) return noList_;
        if (!it->is_array()) fail(obj, std::string("\"") + key + "\" must be a list");
        return *it;
    }

    // Each entry makes a new component: entries of the same type in several layers are not merged.
    void component(SceneObject& obj, const Json& desc) {
        if (!desc.is_object() || !desc.contains("type")) fail(obj, "a component needs a \"type\"");
        if (!desc["type"].is_string()) fail(obj, "a component's \"type\" must be a text");
        std::string type = desc["type"].get<std::string>();
        const ClassInfo* info = Registry::instance().find(type);
        if (!info) fail(obj, "unknown component \"" + type + "\"");
        auto comp = info->make();
        obj.attach(comp);
        for (auto& [k, v] : desc.items()) {
            if (k == "type") continue;
            if (k == "enabled") {
                if (!v.is_boolean()) fail(obj, "\"enabled\" of " + type + " must be true or false");
                comp->setEnabled(v.get<bool>());
            } else {
                field(obj, *comp, *info, type, k, v);
            }
        }
    }

    // A value of the wrong type surfaces as some other std::exception, which says nothing of the
    // field, so the field and type are added here. A SceneError passes unchanged.
    void field(SceneObject& obj, Component& comp, const ClassInfo& info, const std::string& type,
               const std::string& key, const Json& v) {
        const FieldInfo* f = info.field(key);
        if (!f) fail(obj, "unknown field \"" + key + "\" of " + type);
        try {
            f->read(comp, SceneJson::view(v), *this);
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& e) {
            fail(obj, "field \"" + key + "\" of " + type + ": " + e.what());
        }
    }

    // References and wired calls; one may defer another, so the list can grow on the way.
    void resolveDeferred() {
        for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    }

    // The limit itself is allowed: with a limit of 100, the 101st throws.
    void count(size_t& n, size_t limit, const char* what) {
        if (++n > limit) throw SceneError(file_, "more than " + std::to_string(limit) + " " + what + " in one scene");
    }

    // A fault found before the object exists, named by where it would have gone.
    [[noreturn]] void raise(const SceneObject* parent, const std::string& what) {
        throw SceneError(file_, parent ? parent->path() : std::string("objects"), what);
    }

    SceneLoader& loader_;
    World& world_;
    const std::string file_;
    std::vector<std::string>* warnings_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::function<void()>> deferred_;
    ExpansionBudget budget_;
    size_t objects_ = 0, instances_ = 0;
    const Json noArgs_ = Json::object(), noList_ = Json::array();
};

std::vector<std::shared_ptr<SceneObject>> SceneLoader::buildDetached(World& world, const std::string& name,
                                                                     std::vector<std::string>* warnings) {
    Builder builder(*this, world, sceneTexts_.count(name) ? "scene " + name : "scenes/" + name + ".json", warnings);
    const Json doc = builder.document(name);
    return builder.build(doc);
}

// An exception ends the build, so a scene reports its warnings and that one fault, and the
// registered checks run just on a scene that was built whole.
std::vector<std::string> SceneLoader::checkScene(const std::string& name) {
    std::vector<std::string> problems;
    World scratch;
    try {
        auto roots = buildDetached(scratch, name, &problems);
        for (auto& check : Registry::instance().sceneChecks()) check(roots, name, problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    return problems;
}

std::vector<std::string> SceneLoader::checkAll() {
    std::vector<std::string> problems;
    auto names = sceneNames();
    // Finding nothing counts as a problem, so an empty result means that at least one scene was
    // checked.
    if (names.empty()) problems.push_back("no scenes found under " + (root_ / "scenes").string());
    for (auto& n : names) {
        auto p = checkScene(n);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

}  // namespace rt
