// Scene and prefab files: any text must build or fail with a SceneError, never crash.
#include <cstdint>
#include <string>

#include "game/register.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/resources.h"
#include "rt/scene_loader.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool init = [] {
        rt::logging::setQuiet(true);
        game::registerAll(rt::Registry::instance());
        return true;
    }();
    (void)init;
    // The first half of the input is the scene, the second a prefab named "P" it may use.
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t cut = text.find('\x01');
    rt::Resources res("/nonexistent");
    rt::SceneLoader loader("/nonexistent");
    loader.addSceneText("S", text.substr(0, cut));
    if (cut != std::string::npos) loader.addPrefabText("P", text.substr(cut + 1));
    rt::World world;
    rt::services().world = &world;
    rt::uiServices().resources = &res;
    try {
        auto roots = loader.buildDetached(world, "S");
        (void)roots;
    } catch (const rt::SceneError&) {}
    rt::services().world = nullptr;
    return 0;
}
