#include "rt/scene_loader.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "rt/event.h"
#include "rt/log.h"
#include "scene_json.h"

namespace rt {
namespace {

constexpr int kMaxPrefabDepth = 16;

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces "$name" strings by the argument's value and "${name}" inside strings by its text.
Json substitute(const Json& j, const Json& args) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
            auto key = s.substr(1);
            if (args.contains(key)) return args[key];
            throw SceneError("unknown prefab parameter \"" + key + "\"");
        }
        if (s.find("${") == std::string::npos) return j;
        std::string out;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, 2, "${") == 0) {
                auto end = s.find('}', i);
                if (end == std::string::npos) throw SceneError("unclosed ${ in \"" + s + "\"");
                auto key = s.substr(i + 2, end - i - 2);
                if (!args.contains(key)) throw SceneError("unknown prefab parameter \"" + key + "\"");
                const Json& v = args[key];
                out += v.is_string() ? v.get<std::string>() : v.dump();
                i = end + 1;
            } else {
                out += s[i++];
            }
        }
        return out;
    }
    if (j.is_array()) {
        Json out = Json::array();
        for (auto& e : j) out.push_back(substitute(e, args));
        return out;
    }
    if (j.is_object()) {
        Json out = Json::object();
        for (auto& [k, v] : j.items()) out[k] = substitute(v, args);
        return out;
    }
    return j;
}

Vec2 vec2(const Json& j, const char* what) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw SceneError(std::string("\"") + what + "\" must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

struct BuildContext : LoadContext {
    World& world;
    Resources& res;
    std::string file;
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::vector<std::function<void()>> deferred;
    std::vector<std::string>* warnings = nullptr;

    BuildContext(World& w, Resources& r, std::string f) : world(w), res(r), file(std::move(f)) {}

    SceneObject& resolve(SceneObject& from, const std::string& path) override {
        auto fail_ = [&]() -> SceneObject& {
            throw SceneError(file + ": " + from.path() + ": no object at path \"" + path + "\"");
        };
        if (path.empty()) fail_();
        SceneObject* cur = nullptr;
        std::string rest;
        if (path == ".") return from;
        if (path == "..") {
            if (!from.parent()) fail_();
            return *from.parent();
        }
        if (path.rfind("./", 0) == 0) {
            cur = &from;
            rest = path.substr(2);
        } else if (path.rfind("../", 0) == 0) {
            cur = &from;
            rest = path;
            while (rest.rfind("../", 0) == 0) {
                if (!cur->parent()) fail_();
                cur = cur->parent();
                rest = rest.substr(3);
            }
        } else {
            rest = path[0] == '/' ? path.substr(1) : path;
        }
        std::vector<std::string> parts;
        std::stringstream ss(rest);
        for (std::string part; std::getline(ss, part, '/');)
            if (!part.empty()) parts.push_back(part);
        size_t i = 0;
        if (!cur) {
            if (parts.empty()) fail_();
            for (auto& r : roots)
                if (r->name() == parts[0]) {
                    cur = r.get();
                    break;
                }
            if (!cur) fail_();
            i = 1;
        }
        for (; i < parts.size(); ++i) {
            if (parts[i] == "..") {
                if (!cur->parent()) fail_();
                cur = cur->parent();
                continue;
            }
            SceneObject* next = nullptr;
            for (auto& c : cur->children())
                if (c->name() == parts[i]) {
                    next = c.get();
                    break;
                }
            if (!next) fail_();
            cur = next;
        }
        return *cur;
    }
    void defer(std::function<void()> fn) override { deferred.push_back(std::move(fn)); }
    Resources& resources() override { return res; }
    [[noreturn]] void fail(SceneObject& at, const std::string& what) override {
        throw SceneError(file + ": " + at.path() + ": " + what);
    }
    void warn(SceneObject& at, const std::string& what) override {
        std::string line = file + ": " + at.path() + ": " + what;
        if (warnings) warnings->push_back(line);
        else logLine(line);
    }
};

void applyRect(SceneObject& obj, const Json& r, BuildContext& ctx) {
    auto& rt = obj.rect();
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
            else ctx.fail(obj, "unknown rect key \"" + k + "\"");
        }
    } catch (const SceneError& e) {
        if (std::string(e.what()).rfind(ctx.file, 0) == 0) throw;
        ctx.fail(obj, e.what());
    } catch (const Json::exception& e) {
        ctx.fail(obj, std::string("rect: ") + e.what());
    }
}

}  // namespace

SceneLoader::SceneLoader(std::filesystem::path assetsRoot, Resources& resources)
    : root_(std::move(assetsRoot)), resources_(resources) {}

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
    prefabCache_.erase(name);
}

std::vector<std::string> SceneLoader::sceneNames() const {
    std::vector<std::string> names;
    for (auto& [n, _] : sceneTexts_) names.push_back(n);
    std::vector<std::filesystem::path> dirs = extraDirs_;
    dirs.push_back(root_ / "scenes");
    for (auto& d : dirs) {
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
    if (auto it = sceneTexts_.find(name); it != sceneTexts_.end()) return it->second;
    auto file = sceneFile(name);
    auto text = file.empty() ? std::string() : readFile(file);
    if (text.empty()) throw SceneError("scenes/" + name + ".json: the file is missing or empty");
    return text;
}

const SceneValue& SceneLoader::prefab(const std::string& name, const std::string& file) {
    if (auto it = prefabCache_.find(name); it != prefabCache_.end()) return it->second;
    std::string text;
    if (auto it = prefabTexts_.find(name); it != prefabTexts_.end()) text = it->second;
    else if (name.find("..") == std::string::npos) {
        for (auto& d : extraDirs_)
            if (text.empty()) text = readFile(d / "prefabs" / (name + ".json"));
        if (text.empty()) text = readFile(root_ / "prefabs" / (name + ".json"));
    }
    if (text.empty()) throw SceneError(file + ": unknown prefab \"" + name + "\"");
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {
        throw SceneError("prefabs/" + name + ".json: " + e.what());
    }
    if (!j.is_object() || !j.contains("object") || !j["object"].is_object())
        throw SceneError("prefabs/" + name + ".json: a prefab needs an \"object\"");
    return prefabCache_[name] = SceneJson::own(std::move(j));
}

std::vector<std::shared_ptr<SceneObject>> SceneLoader::buildDetached(World& world, const std::string& name,
                                                                     std::vector<std::string>* warnings) {
    const std::string file = sceneTexts_.count(name) ? "scene " + name : "scenes/" + name + ".json";
    Json doc;
    try {
        doc = Json::parse(readScene(name));
    } catch (const Json::exception& e) {
        throw SceneError(file + ": " + e.what());
    }
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(file + ": a scene needs an \"objects\" list");

    BuildContext ctx(world, resources_, file);
    ctx.warnings = warnings;
    Registry& reg = Registry::instance();

    // A prefab instance becomes the prefab's object with the arguments put in and the
    // instance's own keys laid over it (rect keys merged, children and components appended).
    std::function<Json(const Json&, int, const std::string&)> expand;
    expand = [&](const Json& desc, int depth, const std::string& where) -> Json {
        if (!desc.contains("prefab")) return desc;
        if (depth > kMaxPrefabDepth) throw SceneError(file + ": " + where + ": prefabs nest too deeply");
        std::string pname = desc["prefab"].get<std::string>();
        const Json& p = SceneJson::of(prefab(pname, file));
        Json args = p.value("params", Json::object());
        const Json given = desc.value("args", Json::object());
        for (auto& [k, v] : given.items()) {
            if (!args.contains(k))
                throw SceneError(file + ": " + where + ": prefab \"" + pname + "\" has no parameter \"" + k + "\"");
            args[k] = v;
        }
        Json node;
        try {
            node = substitute(p["object"], args);
        } catch (const SceneError& e) {
            throw SceneError(file + ": " + where + ": prefab \"" + pname + "\": " + e.what());
        }
        node = expand(node, depth + 1, where);
        for (auto& [k, v] : desc.items()) {
            if (k == "prefab" || k == "args") continue;
            if (k == "rect" && node.contains("rect")) {
                for (auto& [rk, rv] : v.items()) node["rect"][rk] = rv;
            } else if ((k == "children" || k == "components") && node.contains(k)) {
                for (auto& e : v) node[k].push_back(e);
            } else {
                node[k] = v;
            }
        }
        return node;
    };

    std::function<std::shared_ptr<SceneObject>(const Json&, SceneObject*, int, const std::string&)> make;
    make = [&](const Json& desc, SceneObject* parent, int depth,
               const std::string& where) -> std::shared_ptr<SceneObject> {
        if (!desc.is_object()) throw SceneError(file + ": " + where + ": an object must be a JSON object");
        Json node = expand(desc, depth, where);
        std::string oname = node.value("name", std::string("SceneObject"));
        auto obj = world.newDetached(oname);
        if (parent) obj->moveUnder(parent);
        std::string here = parent ? parent->path() + "/" + oname : oname;
        for (auto& [k, v] : node.items()) {
            if (k == "name" || k == "children" || k == "components" || k == "prefab" || k == "args") continue;
            if (k == "active") obj->setActive(v.get<bool>());
            else if (k == "rect") applyRect(*obj, v, ctx);
            else if (k == "stretch") {
                if (v.get<bool>()) {
                    obj->rect().anchorLo = {0, 0};
                    obj->rect().anchorHi = {1, 1};
                    obj->rect().size = {0, 0};
                    obj->rect().pos = {0, 0};
                }
            } else if (k == "comment" || k == "//") {
            } else {
                ctx.fail(*obj, "unknown object key \"" + k + "\"");
            }
        }
        if (node.contains("stretch") && node.contains("rect")) applyRect(*obj, node["rect"], ctx);
        const Json components = node.value("components", Json::array());
        for (auto& cdesc : components) {
            if (!cdesc.is_object() || !cdesc.contains("type")) ctx.fail(*obj, "a component needs a \"type\"");
            std::string type = cdesc["type"].get<std::string>();
            const ClassInfo* info = reg.find(type);
            if (!info) ctx.fail(*obj, "unknown component \"" + type + "\"");
            auto comp = info->make();
            obj->attach(comp);
            for (auto& [k, v] : cdesc.items()) {
                if (k == "type") continue;
                if (k == "enabled") {
                    comp->setEnabled(v.get<bool>());
                    continue;
                }
                const FieldInfo* f = info->field(k);
                if (!f) ctx.fail(*obj, "unknown field \"" + k + "\" of " + type);
                try {
                    f->read(*comp, SceneJson::view(v), ctx);
                } catch (const SceneError&) {
                    throw;
                } catch (const std::exception& e) {
                    ctx.fail(*obj, "field \"" + k + "\" of " + type + ": " + e.what());
                }
            }
        }
        const Json children = node.value("children", Json::array());
        for (auto& child : children) make(child, obj.get(), depth + 1, here);
        return obj;
    };

    try {
        for (auto& desc : doc["objects"]) ctx.roots.push_back(make(desc, nullptr, 0, "objects"));
        for (size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();
    } catch (const SceneError&) {
        throw;
    } catch (const std::exception& e) {
        throw SceneError(file + ": " + e.what());
    }
    return ctx.roots;
}

std::vector<std::string> SceneLoader::checkScene(const std::string& name) {
    std::vector<std::string> problems;
    World scratch;
    World* previous = World::currentOrNull();
    try {
        auto roots = buildDetached(scratch, name, &problems);
        for (auto& check : Registry::instance().sceneChecks()) check(roots, name, problems);
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    }
    World::setCurrent(previous);
    return problems;
}

std::vector<std::string> SceneLoader::checkAll() {
    std::vector<std::string> problems;
    auto names = sceneNames();
    if (names.empty()) problems.push_back("no scenes found under " + (root_ / "scenes").string());
    for (auto& n : names) {
        auto p = checkScene(n);
        problems.insert(problems.end(), p.begin(), p.end());
    }
    return problems;
}

// --- wired calls -----------------------------------------------------------------------

void resolveWiredCall(WiredCall& out, const SceneValue& call, SceneObject& at, LoadContext& ctx, ArgKind eventValue) {
    const Json& j = SceneJson::of(call);
    if (!j.is_object() || !j.contains("target") || !j.contains("component") || !j.contains("op"))
        ctx.fail(at, "a wired call needs \"target\", \"component\" and \"op\"");
    std::string path = j["target"].get<std::string>();
    std::string type = j["component"].get<std::string>();
    std::string opName = j["op"].get<std::string>();
    SceneObject& target = ctx.resolve(at, path);
    const ClassInfo* info = Registry::instance().find(type);
    if (!info) ctx.fail(at, "wired call: unknown component \"" + type + "\"");
    const OpInfo* op = info->op(opName);
    if (!op) ctx.fail(at, "wired call: " + type + " has no operation \"" + opName + "\"");
    Component* comp = target.componentNamed(type);
    if (!comp) ctx.fail(at, "wired call: \"" + path + "\" carries no " + type);
    out.target = comp->weak_from_this();
    out.op = op;
    out.description = target.path() + ":" + type + "." + opName;
    if (j.contains("arg")) {
        try {
            out.arg = parseArg(op->arg, call["arg"]);
        } catch (const SceneError& e) {
            ctx.fail(at, "wired call " + type + "." + opName + " " + e.what());
        }
    } else if (op->arg == ArgKind::None) {
        out.arg = std::monostate{};
    } else if (op->arg == eventValue) {
        out.passEventValue = true;
    } else {
        ctx.fail(at, "wired call " + type + "." + opName + " needs an \"arg\"");
    }
}

}  // namespace rt
