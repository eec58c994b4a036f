/*
 * Keeps a tree of objects and takes their components through onCreate, onEnabled, onStart,
 * onFrame, onDisabled and onDestroyed, with coroutines and scene changes fitted into the same
 * frame. Component calls may change the tree, so the walks that make them go over copied lists,
 * and starts, removals and scene loads are queued. destroy marks a subtree and runFrame takes it
 * out at set points; loadScene notes a name and the swap ends the frame. Survivors have a list of
 * their own, which a scene swap does not tear down. An exception from a component call is logged
 * and the world goes on.
 */
#include "rt/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "object_path.h"
#include "rt/log.h"
#include "rt/services.h"

namespace rt {
namespace {

// Parents come before their children. The copy is taken after fn has run on o, so children that fn
// adds to o are visited too.
void preorder(SceneObject& o, const std::function<void(SceneObject&)>& fn) {
    fn(o);
    auto children = o.children();  // snapshot: fn may reparent
    for (auto& c : children) preorder(*c, fn);
}

}  // namespace

World::World() = default;

World::~World() {
    // Objects go first, while the world is still whole, because this runs onDisabled and
    // onDestroyed. Coroutine frames still held after that are destroyed by hand, as a handle does
    // not free its frame.
    clear();
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
    routines_.clear();
    // A fixture or an engine that failed half-way may leave the services pointing here.
    if (services().world == this) services().world = nullptr;
}

// False means fn threw; the exception ends here as a log line.
bool World::guarded(const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        logLine(e.what());
    } catch (...) {
        logLine("Unknown error");
    }
    return false;
}

// Catches per call, so one failing component does not cut short the walk over the others.
void World::callSafely(Component& c, void (Component::*fn)(), const char* what) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        logLine(e.what());
    } catch (...) {
        logLine(std::string("Unknown error in ") + std::string(c.typeName()) + "." + what);
    }
}

// --- objects -----------------------------------------------------------------------------

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_shared<SceneObject>(*this, std::move(name));
    obj->live_ = true;
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        // Under a parent that is not live yet, the new object waits too; adoptRoots marks the
        // whole subtree live later.
        if (!parent->live_) obj->live_ = false;
    } else {
        roots_.push_back(obj);
    }
    markDirty();
    return *obj;
}

// No list of the world holds the result, so the caller's pointer keeps it alive until adoptRoots
// takes it or it is given a parent.
std::shared_ptr<SceneObject> World::newDetached(SceneBuildKey, std::string name) {
    return std::make_shared<SceneObject>(*this, std::move(name));
}

void World::adoptRoots(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    // Two passes: all the roots are live and listed before the first onCreate runs, so a component
    // of the first root can already find objects under the last one.
    for (auto& r : roots) {
        r->parent_ = nullptr;
        preorder(*r, [](SceneObject& o) { o.live_ = true; });
        roots_.push_back(r);
    }
    for (auto& r : roots)
        if (r->activeInTree()) becameActive(*r);
    markDirty();
}

void World::attachComponent(SceneObject& obj, std::shared_ptr<Component> c) {
    c->owner_ = &obj;
    obj.components_.push_back(c);
    // On an inactive object the component just waits, and its onCreate comes when becameActive
    // reaches it.
    if (obj.activeInTree() && !obj.destroyed_) enableComponent(*c);
    markDirty();
}

void World::activate(SceneObject& obj, bool active) {
    // Has to be read before the flag changes, since refreshActivation acts on the difference
    // between the two states.
    bool was = obj.activeInTree();
    obj.active_ = active;
    refreshActivation(obj, was);
    markDirty();
}

void World::refreshActivation(SceneObject& obj, bool wasActive) {
    bool now = obj.activeInTree();
    if (wasActive == now) return;
    if (now) becameActive(obj);
    else becameInactive(obj);
}

void World::becameActive(SceneObject& root) {
    // Only the part of the subtree that is now active in the tree wakes up.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.active_ || o.destroyed_) return;
        auto comps = o.components_;
        for (auto& c : comps) {
            // Checked again before each component, because a call made for the one before may have
            // deactivated or destroyed the object.
            if (o.destroyed_ || !o.activeInTree()) break;
            enableComponent(*c);
        }
        auto children = o.children_;
        for (auto& ch : children) walk(*ch);
    };
    walk(root);
}

// onCreate once, then onEnabled and a queued start if the component is enabled; an onCreate that
// deactivates or destroys its own object ends the walk there.
void World::enableComponent(Component& c) {
    SceneObject& o = *c.owner_;
    if (!c.created_) {
        // Set before the call, so an onCreate that leads back here through componentEnabledChanged
        // does not run a second time. enabledCalled_ below follows the same order.
        c.created_ = true;
        callSafely(c, &Component::onCreate, "onCreate");
    }
    if (c.enabled_ && !c.enabledCalled_ && !o.destroyed_ && o.activeInTree()) {
        c.enabledCalled_ = true;
        callSafely(c, &Component::onEnabled, "onEnabled");
        queueStart(c);
    }
}

// Stops the component's routines and runs onDisabled if onEnabled ran.
void World::disableComponent(Component& c) {
    // Done even if onEnabled is not in force: a component switched off by itself keeps its
    // routines, and they must still end when its object goes inactive.
    stopRoutines(c);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        callSafely(c, &Component::onDisabled, "onDisabled");
    }
}

void World::becameInactive(SceneObject& root) {
    // Goes through parts that were inactive already as well; enabledCalled_ is false there, so
    // onDisabled is not repeated.
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        auto comps = o.components_;
        for (auto& c : comps) disableComponent(*c);
        auto children = o.children_;
        for (auto& ch : children) walk(*ch);
    };
    walk(root);
}

void World::componentEnabledChanged(Component& c) {
    markDirty();
    SceneObject& o = *c.owner_;
    // Nothing to run now; enableComponent reads enabled_ when the object next becomes active.
    if (!o.activeInTree() || o.destroyed_) return;
    if (c.enabled_) {
        enableComponent(c);
    } else if (c.enabledCalled_) {  // a disabled component keeps its routines
        c.enabledCalled_ = false;
        callSafely(c, &Component::onDisabled, "onDisabled");
    }
}

void World::queueStart(Component& c) {
    // startQueued_ prevents a second entry when a component is switched off and on before its
    // start, and started_ prevents a second onStart. The queue holds weak pointers, so it keeps no
    // component alive.
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(c.weak_from_this());
}

void World::destroy(SceneObject& obj) {
    if (obj.destroyed_) return;
    // The whole subtree counts as destroyed and its routines stop at once, but onDisabled,
    // onDestroyed and the unlinking wait for removeDestroyed. Until then toRemove_ keeps the
    // object alive.
    preorder(obj, [this](SceneObject& o) {
        o.destroyed_ = true;
        for (auto& c : o.components_) stopRoutines(*c);
    });
    toRemove_.push_back(obj.shared_from_this());
    markDirty();
}

void World::keepAcrossLoads(SceneObject& obj) {
    // Survival belongs to whole trees: asking for a child keeps its topmost parent and everything
    // below that.
    SceneObject* root = &obj;
    while (root->parent_) root = root->parent_;
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return;  // already a survivor, or not live
    survivors_.push_back(*it);
    roots_.erase(it);
    markDirty();  // survivors are drawn first
}

void World::detach(SceneObject& obj) {
    // Keeps obj alive while the lists below let go of it.
    auto self = obj.shared_from_this();
    markDirty();
    if (obj.parent_) {
        std::erase(obj.parent_->children_, self);
        obj.parent_ = nullptr;
    } else {
        std::erase(roots_, self);
        std::erase(survivors_, self);
    }
}

void World::destroyNow(std::shared_ptr<SceneObject> obj) {
    // Disable calls over what was enabled, then destroy calls over what was created.
    preorder(*obj, [this](SceneObject& o) {
        // Set here too, because clear and applySceneLoad come here without going through destroy.
        o.destroyed_ = true;
        auto comps = o.components_;
        for (auto& c : comps) disableComponent(*c);
    });
    preorder(*obj, [this](SceneObject& o) {
        auto comps = o.components_;
        for (auto& c : comps)
            if (c->created_) callSafely(*c, &Component::onDestroyed, "onDestroyed");
    });
    // Comes after both passes, so onDisabled and onDestroyed still see the object in its place in
    // the tree.
    detach(*obj);
    preorder(*obj, [](SceneObject& o) { o.live_ = false; });
}

void World::removeDestroyed() {
    // The calls made by destroyNow may destroy further objects, which land in a new batch; the
    // loop runs until none is left. An object can also have been taken out by clear or a scene
    // swap since it was queued, and live_ keeps it from being torn down twice.
    while (!toRemove_.empty()) {
        auto batch = std::move(toRemove_);
        toRemove_.clear();
        for (auto& o : batch)
            if (o->live_) destroyNow(o);
    }
}

void World::clear() {
    removeDestroyed();
    // Copied because destroyNow takes each object out of roots_ or survivors_ as it goes.
    auto all = roots_;
    all.insert(all.begin(), survivors_.begin(), survivors_.end());
    for (auto& o : all) destroyNow(o);
    roots_.clear();
    survivors_.clear();
    pendingStarts_.clear();
}

// --- finding -----------------------------------------------------------------------------

void World::forEachObject(const std::function<void(SceneObject&)>& fn) const {
    // Survivors come before the scene's roots. Inactive objects are included, so callers filter
    // for themselves, and roots added by fn are not visited in this walk.
    auto all = survivors_;
    all.insert(all.end(), roots_.begin(), roots_.end());
    for (auto& r : all) preorder(*r, fn);
}

void World::forEachComponent(const std::function<void(Component&)>& fn) const {
    forEachObject([&](SceneObject& o) {
        auto comps = o.components_;
        for (auto& c : comps) fn(*c);
    });
}

namespace {
SceneObject* findIn(const std::vector<std::shared_ptr<SceneObject>>& list, std::string_view name) {
    // Depth first, so among equal names the first in tree order wins, even if a later one sits
    // nearer the root.
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (!o.active() || o.destroyed()) return nullptr;  // nothing below is active either
        if (o.name() == name) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto& r : list)
        if (auto* f = walk(*r)) return f;
    return nullptr;
}
}  // namespace

SceneObject* World::find(std::string_view name) const {
    // A survivor hides a scene object of the same name.
    if (auto* f = findIn(survivors_, name)) return f;
    return findIn(roots_, name);
}

SceneObject& World::findRequired(std::string_view name) const {
    if (auto* f = find(name)) return *f;
    throw MissingObjectError("No active object named \"" + std::string(name) + "\" was found.");
}

SceneObject* World::findPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return followPathFromRoots({&survivors_, &roots_}, path);
}

// --- scenes ------------------------------------------------------------------------------

std::string SceneSource::notFound(const std::string& name) const {
    return "No scene named \"" + name + "\" to load; run dressup --check to list the scenes there are.";
}

void World::loadScene(const std::string& name) {
    if (!sceneSource_) {
        logLine("No scene named \"" + name + "\" to load: the world has no scene source.");
        return;
    }
    if (!sceneSource_->hasScene(name)) {
        logLine(sceneSource_->notFound(name));
        return;
    }
    // Just a request: applySceneLoad carries it out, and a later valid request before then
    // replaces this one.
    pendingScene_ = name;
}

void World::prepareAhead(const std::string& name) {
    if (!sceneSource_ || !sceneSource_->hasScene(name)) return;
    try {
        sceneSource_->prepare(*this, name);
    } catch (const std::exception&) {
        // loadScene says what is wrong with it, once, when it is asked for.
    }
}

void World::loadSceneNow(const std::string& name) {
    loadScene(name);
    applySceneLoad();
}

void World::applySceneLoad() {
    if (pendingScene_.empty()) return;
    // The request is cleared before anything runs, so a loadScene made during the swap stands as a
    // new request.
    std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    std::vector<std::shared_ptr<SceneObject>> built;
    try {
        // Built before the old scene is touched, so when this throws a std::exception the current
        // scene simply carries on.
        built = sceneSource_->prepare(*this, name);
    } catch (const std::exception& e) {
        logLine(e.what());
        return;
    }
    removeDestroyed();
    auto old = roots_;
    for (auto& o : old) destroyNow(o);
    roots_.clear();
    // Set before adoptRoots, which runs the onCreate and onEnabled calls of the new scene.
    activeScene_ = name;
    adoptRoots(built);
}

// --- frame -------------------------------------------------------------------------------

void World::runPendingStarts() {
    // Starts queued by a start run in this same pass too, so they all precede the frame calls.
    while (!pendingStarts_.empty()) {
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& w : batch) {
            auto c = w.lock();
            if (!c) continue;
            // Cleared before the checks below, so a component skipped for being disabled can be
            // queued again.
            c->startQueued_ = false;
            if (c->started_ || c->destroyed()) continue;
            if (!c->enabledInTree()) continue;  // queued again when next enabled
            c->started_ = true;
            callSafely(*c, &Component::onStart, "onStart");
        }
    }
}

void World::runUpdates() {
    // The list is fixed before the first onFrame, so components added during the pass wait for the
    // next frame. Its raw pointers rely on removal coming later: destroy marks objects, and
    // runFrame calls removeDestroyed after this pass.
    std::vector<Component*> list;
    list.reserve(256);
    forEachObject([&](SceneObject& o) {
        if (!o.active()) return;
        for (auto& c : o.components_) list.push_back(c.get());
    });
    // State is read right before each call, so a component that an earlier onFrame disabled or
    // destroyed is passed over.
    for (Component* c : list)
        if (c->started_ && c->enabledInTree()) callSafely(*c, &Component::onFrame, "onFrame");
}

void World::registerRoutine(Component& owner, Routine::Handle h) {
    auto e = std::make_shared<RoutineEntry>();
    e->owner = owner.weak_from_this();
    e->ownerRaw = &owner;
    e->handle = h;
    // From here the world owns the coroutine frame and destroys it in cancel, step or the
    // destructor.
    routines_.push_back(e);
    step(*e);  // the first step runs inside the caller
}

void World::cancel(RoutineEntry& e) {
    e.cancelled = true;
    // A coroutine must be suspended to be destroyed. One that cancels itself, say by destroying
    // its own object, is flagged here and freed by step once it suspends.
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void World::stopRoutines(Component& owner) {
    // ownerRaw is compared and not followed. Emptied entries stay listed until resumeRoutines
    // erases them.
    for (auto& e : routines_)
        if (e->ownerRaw == &owner && e->handle) cancel(*e);
}

void World::step(RoutineEntry& e) {
    if (!e.handle || e.cancelled) return;
    // The locked pointer also keeps the component alive while its routine runs.
    auto owner = e.owner.lock();
    if (!owner || owner->destroyed() || !owner->object().activeInTree()) {
        cancel(e);
        return;
    }
    e.handle.promise().wait = WaitKind::None;
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    // The wait counts from this world's clock: the routine belongs to the world that
    // launched it, whichever world is running elsewhere.
    p.waitStart = time_;
    p.waitFrame = frame_;
    // An exception inside the routine ends that routine alone: it is logged, and cancel frees the
    // frame.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            logLine(ex.what());
        } catch (...) {
            logLine("Unknown error in a routine of " + std::string(owner->typeName()));
        }
        p.error = nullptr;
        cancel(e);
        return;
    }
    // Either the routine reached its end, or cancel was called while it ran and left the frame to
    // be freed here.
    if (e.handle.done() || e.cancelled) {
        e.cancelled = true;
        e.handle.destroy();
        e.handle = {};
    }
}

void World::resumeRoutines(bool endOfFrame) {
    // Collected first and stepped afterwards, because a step may register new routines and so grow
    // routines_. One cancelled by an earlier step is turned away at the top of step.
    std::vector<std::shared_ptr<RoutineEntry>> due;
    for (auto& e : routines_) {
        if (!e->handle || e->cancelled) continue;
        auto& p = e->handle.promise();
        bool ready = false;
        if (endOfFrame) {
            // The same frame is enough here, so a routine that asks during the updates resumes
            // after this frame's draw. One that asks again while being resumed has missed the
            // collecting and waits for the next frame.
            ready = p.wait == WaitKind::AfterDraw && p.waitFrame <= frame_;
        } else if (p.wait == WaitKind::NextFrame) {
            ready = p.waitFrame < frame_;
        } else if (p.wait == WaitKind::Seconds) {
            // At least one frame passes, even for a wait of 0 seconds. The small tolerance absorbs
            // rounding in the summed time: a 0.5 s wait is over at 0.4999995 s instead of a frame
            // later.
            ready = p.waitFrame < frame_ && time_ - p.waitStart >= p.seconds - 1e-6;
        }
        if (ready) due.push_back(e);
    }
    for (auto& e : due) step(*e);
    std::erase_if(routines_, [](auto& e) { return !e->handle; });
}

// 0 means a frame is needed now, and infinity that no start, scene load or routine is waiting. A 2
// s wait begun at 10 gives 0.5 when time_ is 11.5; overdue waits count as 0.
double World::secondsUntilDue() const {
    if (!pendingScene_.empty() || !pendingStarts_.empty()) return 0;
    double due = std::numeric_limits<double>::infinity();
    for (auto& e : routines_) {
        if (!e->handle || e->cancelled) continue;
        auto& p = e->handle.promise();
        if (p.wait != WaitKind::Seconds) return 0;
        due = std::min(due, std::max(0.0, p.waitStart + p.seconds - time_));
    }
    return due;
}

void World::runFrame(float dt) {
    inFrame_ = true;
    // Clock and frame number move first, so waits begun in this frame are stamped with its values.
    ++frame_;
    dt_ = dt;
    time_ += dt;
    if (hooks_) hooks_->beginFrame(*this);
    // Runs before input and updates, so a component queued by either of those starts in the next
    // frame.
    runPendingStarts();
    if (hooks_) hooks_->dispatchInput(*this);
    runUpdates();
    resumeRoutines(false);
    // Before the draw, so objects destroyed by input, updates or routines are gone from the
    // picture. The second call below does the same for routines resumed after the draw.
    removeDestroyed();
    if (hooks_) hooks_->draw(*this);
    resumeRoutines(true);
    removeDestroyed();
    if (hooks_) hooks_->present(*this);
    // Last, so the frame that asked for a scene finishes with the old one; the onStart calls of
    // the new scene come in the next frame.
    applySceneLoad();
    inFrame_ = false;
}

void World::quit() {
    // Disabled components and inactive objects get onQuit as well. Nothing is torn down here; the
    // flag is set once they have all been told.
    forEachComponent([this](Component& c) { callSafely(c, &Component::onQuit, "onQuit"); });
    quit_ = true;
}

}  // namespace rt
