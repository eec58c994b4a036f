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

class SceneLoader : public SceneSource {
public:
    SceneLoader(std::filesystem::path assetsRoot, Resources& resources);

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
    std::string readScene(const std::string& name) const;
    const SceneValue& prefab(const std::string& name, const std::string& file);

    std::filesystem::path sceneFile(const std::string& name) const;
    std::filesystem::path root_;
    std::vector<std::filesystem::path> extraDirs_;
    Resources& resources_;
    std::map<std::string, std::string> sceneTexts_;
    std::map<std::string, std::string> prefabTexts_;
    std::map<std::string, SceneValue> prefabCache_;  // parsed, each owning its copy
};

}  // namespace rt
