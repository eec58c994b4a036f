#pragma once
// The world: every loaded scene object, the frame, scene loads and timed routines.
//
// One frame, in this order (World::runFrame):
//   1. pending starts, in tree order (survivors first)
//   2. input events: the UI event system routes pointer presses, releases and drags to
//      controls (click and value-changed listeners run here); keys become readable
//   3. onFrame of every enabled component whose object is active in the tree
//   4. routine resumes (NextFrame, Delay)
//   5. removal of destroyed objects (onDisabled, onDestroyed)
//   6. drawing
//   7. end-of-frame routine resumes (the drawn frame can be read back here)
//   8. presenting
//   9. a requested scene load: everything but the survivors is destroyed, the new scene is
//      built (onCreate and onEnabled), and its starts run at the beginning of the next frame.
// Loops over objects, components and routines walk a snapshot, so what a step adds or
// removes takes effect from the next step on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/object.h"
#include "rt/routine.h"

namespace rt {

// Builds scenes by name (the scene-file loader implements it).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual bool hasScene(const std::string& name) const = 0;
    // Builds the scene's root objects detached (no lifecycle call yet); throws SceneError
    // when it cannot, before anything in the world has changed.
    virtual std::vector<std::shared_ptr<SceneObject>> prepare(World& world, const std::string& name) = 0;
    // The log line for a scene name it does not have: what was missing, where it looked, and
    // what to run to see the scenes it does have.
    virtual std::string notFound(const std::string& name) const;
};

// The parts of a frame that the presentation layer supplies.
class FrameHooks {
public:
    virtual ~FrameHooks() = default;
    virtual void beginFrame(World&) {}  // before pending starts: poll the platform
    virtual void dispatchInput(World&) {}  // phase 2
    virtual void draw(World&) {}  // phase 6
    virtual void present(World&) {}  // phase 8
};

class SceneLoader;

// Lets the scene loader make objects outside the tree; nothing else can make one.
class SceneBuildKey {
    friend class SceneLoader;
    SceneBuildKey() = default;
};

// No world is global: game code reaches the one it runs in through rt::world() (the
// services' world) or Component::world(), and a routine runs in its component's world.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects -------------------------------------------------------------------------
    // Creates an object (active) under parent, or as a root of the current scene. Its
    // components' onCreate and onEnabled run when they are attached, if it is active.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Marks the object at once (no more starts, frame calls or routine steps; find no longer
    // sees it) and removes it at the end of the frame.
    void destroy(SceneObject& obj);
    // Moves the object's root to the survivors of scene loads.
    void keepAcrossLoads(SceneObject& obj);

    // The first object active in the tree with exactly this name (survivors first, then
    // the scene, each in tree pre-order), or nullptr.
    SceneObject* find(std::string_view name) const;
    // Like find, but throws MissingObjectError naming the object.
    SceneObject& findRequired(std::string_view name) const;
    // An object by path from a root ("Canvas/Panel/Item"), active or not; nullptr if none.
    // The rule scene references follow too: where names repeat, the first object in tree
    // order from which the rest of the path leads somewhere.
    SceneObject* findPath(std::string_view path) const;

    // The first component of class T or one derived from it (as SceneObject::get matches)
    // that is not destroyed and whose object is active in the tree, or nullptr.
    template <class T>
    T* firstOfType() const {
        T* found = nullptr;
        forEachComponent([&](Component& c) {
            if (found || c.destroyed() || !c.object().activeInTree()) return;
            found = dynamic_cast<T*>(&c);
        });
        return found;
    }
    // Every such component, in the order forEachComponent visits them.
    template <class T>
    std::vector<T*> allOfType() const {
        std::vector<T*> out;
        forEachComponent([&](Component& c) {
            if (c.destroyed() || !c.object().activeInTree()) return;
            if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
        });
        return out;
    }

    const std::vector<std::shared_ptr<SceneObject>>& survivors() const { return survivors_; }
    const std::vector<std::shared_ptr<SceneObject>>& sceneRoots() const { return roots_; }
    // Survivors then scene roots, pre-order, every object (active or not).
    void forEachObject(const std::function<void(SceneObject&)>& fn) const;
    void forEachComponent(const std::function<void(Component&)>& fn) const;

    // --- scenes --------------------------------------------------------------------------
    void setSceneSource(SceneSource* source) { sceneSource_ = source; }
    SceneSource* sceneSource() const { return sceneSource_; }
    const std::string& sceneName() const { return activeScene_; }
    // Takes effect after the current frame has been drawn. An unknown name, or a scene file
    // that cannot be built, is logged and changes nothing. Outside a frame it takes effect at the end of the next frame.
    void loadScene(const std::string& name);
    // Builds the scene detached and lets it go, before it is loaded (when a leave towards it
    // begins): whatever building it starts, the sprites decoding on the workers, is then done
    // or under way by the frame that first shows it. Building runs no lifecycle; an unknown
    // name or a scene that cannot be built is left to loadScene to report.
    void prepareAhead(const std::string& name);
    // Loads a scene at once (for start-up and tests): as a requested load would at frame end.
    void loadSceneNow(const std::string& name);
    bool sceneLoadPending() const { return !pendingScene_.empty(); }
    // Game seconds until the frame loop has work of its own: 0 while a start, a scene load or a
    // routine waiting for a frame is pending; a timed routine's wait; infinity when none.
    double secondsUntilDue() const;

    // --- frame ---------------------------------------------------------------------------
    void setHooks(FrameHooks* hooks) { hooks_ = hooks; }
    // Runs one whole frame of dt seconds.
    void runFrame(float dt);
    float frameDelta() const { return dt_; }
    double time() const { return time_; }  // game time at this frame
    long long frameNumber() const { return frame_; }
    bool inFrame() const { return inFrame_; }
    // Something visible changed: every setter of drawn state calls it, and the painter draws
    // again only when the count moved since the frame it painted.
    void markDirty() { ++drawVersion_; }
    uint64_t drawVersion() const { return drawVersion_; }

    // Quit: onQuit runs on every component, then the quit flag is set.
    void quit();
    bool quitRequested() const { return quit_; }

    // Runs fn; an error it raises is written to the log and swallowed. Returns false on error.
    static bool guarded(const std::function<void()>& fn);

    size_t routineCount() const { return routines_.size(); }
    // Destroys everything, with onDisabled and onDestroyed (used on shutdown and by tests).
    void clear();
    // Scene building: objects made detached, filled in, then adopted as roots of the scene,
    // which runs onCreate and onEnabled over them in pre-order.
    std::shared_ptr<SceneObject> newDetached(SceneBuildKey, std::string name);

private:
    // The tree and lifecycle steps behind SceneObject's and Component's own operations
    // (setActive, moveUnder, attach, setEnabled, launch); reached only through those, so the
    // lifecycle order cannot be skipped from outside.
    friend class SceneObject;
    friend class Component;
    void registerRoutine(Component& owner, Routine::Handle h);
    void stopRoutines(Component& owner);
    void queueStart(Component& c);
    void activate(SceneObject& obj, bool active);
    // Runs the enable or disable walk when the object's state in the tree changed.
    void refreshActivation(SceneObject& obj, bool wasActive);
    void attachComponent(SceneObject& obj, std::shared_ptr<Component> c);
    void componentEnabledChanged(Component& c);
    // Takes a root or child out of the tree without any lifecycle call.
    void detach(SceneObject& obj);
    void adoptRoots(const std::vector<std::shared_ptr<SceneObject>>& roots);

    struct RoutineEntry {
        std::weak_ptr<Component> owner;
        Component* ownerRaw;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };
    void runPendingStarts();
    void runUpdates();
    void resumeRoutines(bool endOfFrame);
    void removeDestroyed();
    void applySceneLoad();
    void step(RoutineEntry& e);
    void becameActive(SceneObject& obj);
    void becameInactive(SceneObject& obj);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(std::shared_ptr<SceneObject> obj);
    void cancel(RoutineEntry& e);
    void callSafely(Component& c, void (Component::*fn)(), const char* what);

    std::vector<std::shared_ptr<SceneObject>> survivors_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::shared_ptr<SceneObject>> toRemove_;
    std::vector<std::shared_ptr<RoutineEntry>> routines_;
    SceneSource* sceneSource_ = nullptr;
    FrameHooks* hooks_ = nullptr;
    std::string activeScene_;
    std::string pendingScene_;
    float dt_ = 0;
    double time_ = 0;
    long long frame_ = 0;
    bool inFrame_ = false;
    uint64_t drawVersion_ = 1;
    bool quit_ = false;
};

}  // namespace rt
