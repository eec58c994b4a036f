#pragma once
// Scene files: JSON under assets/scenes/<Name>.json, prefabs under assets/prefabs/<Name>.json.
// The format is described in docs/scenes.md. A load builds the whole tree detached, sets every
// field, resolves every reference and wired call, and only then adopts the roots into the
// world (onCreate and onEnabled in pre-order); a file that cannot be built changes nothing and
// raises one SceneError naming the file and the object path.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/registry.h"
#include "rt/world.h"

namespace rt {

// What one scene may ask of the loader. Scene and prefab files come from --scene-dir too, so
// they are input: each limit lies far above the real scenes (docs/scenes.md gives both) and a
// file past one fails to load with an error naming the file and the limit, before it can take
// the stack or the memory with it.
struct SceneLimits {
    static constexpr size_t fileBytes = 4 << 20;  // one scene or prefab file
    static constexpr int nesting = 256;  // brackets open at once, in a file or an expanded value
    static constexpr int objectDepth = 100;  // objects inside objects, prefabs' included
    static constexpr int prefabDepth = 16;  // prefabs inside prefabs on one path
    static constexpr size_t objects = 20000;  // objects built for one scene
    static constexpr size_t prefabInstances = 20000;  // prefab instances expanded for one scene
    static constexpr size_t expandedBytes = 8 << 20;  // what those expansions make, about as text
};

class SceneLoader : public SceneSource {
public:
    explicit SceneLoader(std::filesystem::path assetsRoot);

    bool hasScene(const std::string& name) const override;
    std::string notFound(const std::string& name) const override;
    std::vector<std::shared_ptr<SceneObject>> prepare(World& world, const std::string& name) override {
        return buildDetached(world, name);
    }

    // Another folder of scenes (<dir>/<Name>.json) and prefabs (<dir>/prefabs/<Name>.json),
    // looked at before the assets (test fixtures for scripted play).
    void addSceneDir(std::filesystem::path dir) { extraDirs_.push_back(std::move(dir)); }

    // Scenes and prefabs given as text (tests); they take precedence over files.
    void addSceneText(const std::string& name, std::string json);
    void addPrefabText(const std::string& name, std::string json);

    std::vector<std::string> sceneNames() const;
    // Builds every scene without running any lifecycle call, runs the registry's scene
    // checks, and returns one line per problem (empty: all good).
    std::vector<std::string> checkAll();
    std::vector<std::string> checkScene(const std::string& name);

    // Builds the scene's roots detached (no lifecycle); warnings are appended when given.
    std::vector<std::shared_ptr<SceneObject>> buildDetached(World& world, const std::string& name,
                                                            std::vector<std::string>* warnings = nullptr);

private:
    class Builder;  // one scene's build, in scene_loader.cpp

    std::string readScene(const std::string& name) const;
    const SceneValue& prefab(const std::string& name, const std::string& file);

    std::filesystem::path sceneFile(const std::string& name) const;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> extraDirs_;
    std::map<std::string, std::string> sceneTexts_;
    std::map<std::string, std::string> prefabTexts_;
    std::map<std::string, SceneValue> prefabCache_;  // parsed, each owning its copy
};

}  // namespace rt
