// The frame and the lifecycle as game code relies on them.
#include <gtest/gtest.h>

#include "rt/log.h"
#include "rt/registry.h"
#include "rt/world.h"
#include "support/test_game.h"

namespace {

// Runs small scenes written as JSON through a test world and compares the order of lifecycle calls
// with an expected list. A recording component, registered before each test, appends its calls
// through a global pointer to the fixture's event list. Tests load a scene, step it with frames
// and clear the list between steps, so each comparison covers one step. Other cases check lookup,
// object references and error logging on the same world.
std::vector<std::string>* g_events = nullptr;

// Does nothing while no list is attached, so a component may make lifecycle calls outside a
// running test.
void note(const std::string& s) {
    if (g_events) g_events->push_back(s);
}

// Writes every lifecycle call as "<object>.<call>".
class Recorder : public rt::Component {
    RT_COMPONENT(Recorder)
public:
    // Tells apart two recorders on one object, which would otherwise both report the object's
    // name.
    std::string tag;
    bool throwInUpdate = false;
    bool activateInAwake = false;
    rt::ObjRef other;
    void awake() override { note(name() + ".awake"); }
    void onEnable() override { note(name() + ".enable"); }
    void start() override { note(name() + ".start"); }
    void update() override {
        // Recorded before the throw, so a failing update still appears in the list.
        note(name() + ".update");
        if (throwInUpdate) throw rt::NullReferenceError("boom");
    }
    void onDisable() override { note(name() + ".disable"); }
    void onDestroy() override { note(name() + ".destroy"); }
    std::string name() const { return tag.empty() ? gameObject().name() : tag; }
    // Binds scene JSON keys to the fields, which is how a test sets a tag, a reference or the
    // throwing flag for one object.
    static void reflect(rt::ClassBuilder<Recorder>& b) {
        b.field("tag", &Recorder::tag).field("other", &Recorder::other).field("throwInUpdate", &Recorder::throwInUpdate);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any scene is loaded, since the scenes name this component by its type
        // string.
        rt::Registry::instance().add<Recorder>();
        g_events = &events;
    }
    // Runs before the fixture's members are destroyed, so calls made while the world is torn down
    // are dropped.
    void TearDown() override { g_events = nullptr; }
    std::vector<std::string> events;
    testsupport::TestGame g;
};

TEST_F(LifecycleTest, SceneLoadAwakesInPreorderAndStartsNextFrameBeforeUpdates) {
    g.addScene("S", R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}], "children": [
            {"name": "A1", "components": [{"type": "Recorder"}]},
            {"name": "A2", "active": false, "components": [{"type": "Recorder"}]}]},
        {"name": "B", "components": [{"type": "Recorder"}, {"type": "Recorder", "tag": "B#2"}]}]})");
    g.load("S");
    // Awake and enable come as a pair for each component before the next one is reached. A2 is
    // inactive and gets neither.
    EXPECT_EQ(events, (std::vector<std::string>{"A.awake", "A.enable", "A1.awake", "A1.enable", "B.awake",
                                                "B.enable", "B#2.awake", "B#2.enable"}));
    EXPECT_EQ(g.world.activeSceneName(), "S");
    events.clear();
    g.frame();
    // Every start comes before the first update, so an update can rely on what any start in this
    // scene has set up.
    EXPECT_EQ(events, (std::vector<std::string>{"A.start", "A1.start", "B.start", "B#2.start", "A.update",
                                                "A1.update", "B.update", "B#2.update"}));
    events.clear();
    g.obj("A/A2").setActive(true);
    // The first activation wakes the object inside setActive itself, without waiting for a frame;
    // only its start is left for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"A2.awake", "A2.enable"}));
    events.clear();
    g.frame();
    EXPECT_EQ(events.front(), "A2.start");
}

TEST_F(LifecycleTest, DeactivationDisablesTheActiveSubtreeOnly) {
    g.addScene("S", R"({"objects": [{"name": "P", "components": [{"type": "Recorder"}], "children": [
        {"name": "C", "components": [{"type": "Recorder"}]},
        {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}]}]})");
    g.load("S");
    g.frame();
    events.clear();
    g.obj("P").setActive(false);
    // "Off" was already inactive, so it has nothing to disable and is missing from the list.
    EXPECT_EQ(events, (std::vector<std::string>{"P.disable", "C.disable"}));
    events.clear();
    g.frame();
    // Objects under an inactive parent get no updates, although C's own flag was never changed.
    EXPECT_TRUE(events.empty());
    g.obj("P").setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"P.enable", "C.enable"}));   // no second awake or start
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndRemovesAtTheEndOfTheFrame) {
    g.addScene("S", R"({"objects": [{"name": "X", "components": [{"type": "Recorder"}]},
                                    {"name": "Y", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    g.frame();
    // Taken before the destroy, because the name lookup below stops finding the object at once.
    rt::ObjRef x(g.obj("X"));
    g.world.destroy(g.obj("X"));
    EXPECT_EQ(g.world.find("X"), nullptr);      // finding no longer sees it
    EXPECT_TRUE(static_cast<bool>(x));            // but it is still there until the frame ends
    events.clear();
    g.frame();
    // X gets no update in the frame that removes it, and its disable and destroy come after the
    // other object's update.
    EXPECT_EQ(events, (std::vector<std::string>{"Y.update", "X.disable", "X.destroy"}));
    EXPECT_FALSE(static_cast<bool>(x));
    // Going through the dead reference throws an error that can be caught, instead of touching a
    // removed object.
    EXPECT_THROW(x->name(), rt::NullReferenceError);
}

TEST_F(LifecycleTest, SceneLoadHappensAfterTheFrameAndKeepsSurvivors) {
    g.addScene("S1", R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder"}]},
                                     {"name": "Old", "components": [{"type": "Recorder"}]}]})");
    g.addScene("S2", R"({"objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})");
    g.load("S1");
    g.frame();
    g.world.dontDestroyOnLoad(g.obj("Keep"));
    // Only requests the load: the active scene stays S1 until the next frame has run its updates.
    g.world.loadScene("S2");
    EXPECT_EQ(g.world.activeSceneName(), "S1");
    events.clear();
    g.frame();
    // The old scene gets one last update and is torn down before the new one wakes. Keep is
    // neither disabled nor woken again.
    EXPECT_EQ(events, (std::vector<std::string>{"Keep.update", "Old.update", "Old.disable", "Old.destroy",
                                                "New.awake", "New.enable"}));
    EXPECT_EQ(g.world.activeSceneName(), "S2");
    events.clear();
    g.frame();
    // Starts still come first, even before a survivor's update; among the updates, the survivor
    // precedes the new scene's object.
    EXPECT_EQ(events, (std::vector<std::string>{"New.start", "Keep.update", "New.update"}));
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndChangesNothing) {
    g.addScene("S", R"({"objects": [{"name": "X"}]})");
    g.load("S");
    g.world.loadScene("Nowhere");
    // Loads take effect at the end of a frame, so one has to run before the checks mean anything.
    g.frame();
    EXPECT_EQ(g.world.activeSceneName(), "S");
    EXPECT_NE(g.world.find("X"), nullptr);
    EXPECT_TRUE(g.log.contains(
        "Scene 'Nowhere' couldn't be loaded because it has not been added to the build settings."));
}

TEST_F(LifecycleTest, AnErrorEndsOnlyItsOwnUnit) {
    g.addScene("S", R"({"objects": [{"name": "Bad", "components": [{"type": "Recorder", "throwInUpdate": true}]},
                                    {"name": "Good", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    g.frame();
    EXPECT_TRUE(g.log.contains("NullReferenceException: boom"));
    // Bad comes before Good in the scene, so Good's update shows that the frame went on after the
    // throw.
    EXPECT_NE(std::find(events.begin(), events.end(), "Good.update"), events.end());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsSurvivorsFirstInPreorder) {
    g.addScene("S", R"({"objects": [
        {"name": "Root", "children": [{"name": "Dup", "children": [{"name": "Deep"}]}, {"name": "Dup"}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Under"}]},
        {"name": "Dup"}]})");
    g.load("S");
    // Preorder goes down into Root before reaching the later roots, so the nested "Dup" wins over
    // the top-level one.
    EXPECT_EQ(g.world.find("Dup"), &g.obj("Root/Dup"));
    EXPECT_EQ(g.world.find("Under"), nullptr);            // parent inactive
    EXPECT_EQ(g.world.find("Hidden"), nullptr);
    EXPECT_THROW(g.world.findRequired("Hidden"), rt::NullReferenceError);
    // Moves the third root, which the search above reached last, to the survivors. These are
    // searched first, so the same name now finds a different object.
    g.world.dontDestroyOnLoad(*g.world.sceneRoots().back());   // the last "Dup" survives
    EXPECT_EQ(g.world.find("Dup"), g.world.survivors().front().get());
    // Root has two children, so 0 and 1 are the valid indexes; one past the range and a negative
    // one both throw.
    EXPECT_THROW(g.obj("Root").child(5), rt::IndexError);
    EXPECT_THROW(g.obj("Root").child(-1), rt::IndexError);
}

TEST_F(LifecycleTest, FindByTypeTakesTheFirstLiveComponentOfExactlyThatClass) {
    g.addScene("S", R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Recorder"}]},
                                    {"name": "On", "components": [{"type": "Recorder"}]},
                                    {"name": "On2", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    EXPECT_EQ(&g.world.findByType<Recorder>()->gameObject(), &g.obj("On"));
    // Three objects carry the component, but the one on the inactive object is not counted.
    EXPECT_EQ(g.world.findAllByType<Recorder>().size(), 2u);
    g.world.destroy(g.obj("On"));
    // No frame has run since the destroy: a marked object is skipped at once, as in the search by
    // name.
    EXPECT_EQ(&g.world.findByType<Recorder>()->gameObject(), &g.obj("On2"));
}

TEST_F(LifecycleTest, ReferencesAreCheckedHandles) {
    g.addScene("S", R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "B"}]}, {"name": "B"}]})");
    g.load("S");
    auto& r = g.obj("A").require<Recorder>();
    // B stands after A in the scene, so a reference may name an object that is declared later.
    EXPECT_EQ(r.other.get(), &g.obj("B"));
    g.world.destroy(g.obj("B"));
    // Completes the removal; until the frame ends, the reference would still reach B.
    g.frame();
    EXPECT_THROW(r.other->setActive(true), rt::NullReferenceError);
    // A reference that was never set throws the same error as one whose object is gone.
    rt::ObjRef unset;
    EXPECT_THROW(unset->name(), rt::NullReferenceError);
}

}  // namespace
