// The frame and the lifecycle as game code relies on them.
#include <gtest/gtest.h>

#include "rt/log.h"
#include "rt/registry.h"
#include "rt/world.h"
#include "support/test_game.h"

namespace {

// Where the Recorder components of the running test write their calls. It is set in SetUp and
// cleared in TearDown, so calls that come while the fixture's members are destroyed are dropped by
// note instead of landing in a vector the test no longer reads.
std::vector<std::string>* g_events = nullptr;

void note(const std::string& s) {
    if (g_events) g_events->push_back(s);
}

// Writes every lifecycle call as "<object>.<call>".
class Recorder : public rt::Component {
    RT_COMPONENT(Recorder)
public:
    std::string tag;
    bool throwInFrame = false;
    bool activateInCreate = false;
    rt::ObjRef other;
    void onCreate() override { note(name() + ".create"); }
    void onEnabled() override { note(name() + ".enable"); }
    void onStart() override { note(name() + ".start"); }
    void onFrame() override {
        note(name() + ".frame");
        // Thrown after the note above, so the call is still recorded for the component that fails.
        if (throwInFrame) throw rt::MissingObjectError("boom");
    }
    void onDisabled() override { note(name() + ".disable"); }
    void onDestroyed() override { note(name() + ".destroy"); }
    // The tag tells two Recorders on one object apart, as with "B#2" below. With no tag the
    // object's own name stands in, which is enough for one Recorder per object.
    std::string name() const { return tag.empty() ? object().name() : tag; }
    // The strings are the keys a scene's JSON uses to set these members, so renaming one breaks
    // the scenes written in the tests.
    static void reflect(rt::ClassBuilder<Recorder>& b) {
        b.field("tag", &Recorder::tag).field("other", &Recorder::other).field("throwInFrame", &Recorder::throwInFrame);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scenes name the component by the text "Recorder", so the class must be registered
        // before a test loads one. SetUp runs for every test, so the same class is added again
        // each time.
        rt::Registry::instance().add<Recorder>();
        g_events = &events;
    }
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
    // Create and enable come as a pair for one component before the next component gets either. A2
    // is inactive and so gets neither, while its sibling and the second root carry on in tree
    // order.
    EXPECT_EQ(events, (std::vector<std::string>{"A.create", "A.enable", "A1.create", "A1.enable", "B.create",
                                                "B.enable", "B#2.create", "B#2.enable"}));
    EXPECT_EQ(g.world.sceneName(), "S");
    events.clear();
    g.frame();
    // Every start comes before the first frame call, so a component's onFrame may rely on what the
    // others did in onStart.
    EXPECT_EQ(events, (std::vector<std::string>{"A.start", "A1.start", "B.start", "B#2.start", "A.frame", "A1.frame",
                                                "B.frame", "B#2.frame"}));
    events.clear();
    g.obj("A/A2").setActive(true);
    // The late create and enable run inside setActive itself; no frame is needed. The start still
    // waits for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"A2.create", "A2.enable"}));
    events.clear();
    g.frame();
    // The front of the list is enough: the other components started earlier, so a late start has
    // to come before their frame calls.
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
    // "Off" was already inactive, so switching its parent off sends it nothing. Parent comes
    // before child here, as it does on enabling.
    EXPECT_EQ(events, (std::vector<std::string>{"P.disable", "C.disable"}));
    events.clear();
    g.frame();
    EXPECT_TRUE(events.empty());
    g.obj("P").setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"P.enable", "C.enable"}));  // no second onCreate or onStart
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndRemovesAtTheEndOfTheFrame) {
    g.addScene("S", R"({"objects": [{"name": "X", "components": [{"type": "Recorder"}]},
                                    {"name": "Y", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    g.frame();
    // Taken before the destroy, because find stops returning the object straight after it and the
    // handle is then the test's way to ask whether it still exists.
    rt::ObjRef x(g.obj("X"));
    g.world.destroy(g.obj("X"));
    EXPECT_EQ(g.world.find("X"), nullptr);  // finding no longer sees it
    EXPECT_TRUE(static_cast<bool>(x));  // but it is still there until the frame ends
    events.clear();
    g.frame();
    // X gets no frame call in the frame that removes it, although it still exists then. Its
    // disable and destroy follow the updates of the others.
    EXPECT_EQ(events, (std::vector<std::string>{"Y.frame", "X.disable", "X.destroy"}));
    EXPECT_FALSE(static_cast<bool>(x));
    EXPECT_THROW(x->name(), rt::MissingObjectError);
}

TEST_F(LifecycleTest, SceneLoadHappensAfterTheFrameAndKeepsSurvivors) {
    g.addScene("S1", R"({"objects": [{"name": "Keep", "components": [{"type": "Recorder"}]},
                                     {"name": "Old", "components": [{"type": "Recorder"}]}]})");
    g.addScene("S2", R"({"objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})");
    g.load("S1");
    g.frame();
    g.world.keepAcrossLoads(g.obj("Keep"));
    g.world.loadScene("S2");
    // loadScene just asks for the change: the old scene's name and objects stay until the coming
    // frame has run.
    EXPECT_EQ(g.world.sceneName(), "S1");
    events.clear();
    g.frame();
    // Old gets one last frame and is fully taken down before New is created. Keep gets no disable,
    // destroy or second create, which is what surviving a load means.
    EXPECT_EQ(events, (std::vector<std::string>{"Keep.frame", "Old.frame", "Old.disable", "Old.destroy", "New.create",
                                                "New.enable"}));
    EXPECT_EQ(g.world.sceneName(), "S2");
    events.clear();
    g.frame();
    // Starts come first again, then the survivor is updated ahead of the new scene's objects.
    EXPECT_EQ(events, (std::vector<std::string>{"New.start", "Keep.frame", "New.frame"}));
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndChangesNothing) {
    g.addScene("S", R"({"objects": [{"name": "X"}]})");
    g.load("S");
    g.world.loadScene("Nowhere");
    g.frame();
    EXPECT_EQ(g.world.sceneName(), "S");
    EXPECT_NE(g.world.find("X"), nullptr);
    // The expected text is asked of the loader, so the wording may change without touching this
    // test; the next check pins that it names the missing file.
    EXPECT_TRUE(g.log.contains(g.loader.notFound("Nowhere")));
    EXPECT_NE(g.loader.notFound("Nowhere").find("Nowhere.json"), std::string::npos);
}

TEST_F(LifecycleTest, AnErrorEndsOnlyItsOwnUnit) {
    // Bad stands first in tree order, so its error would keep Good from being updated if it ended
    // the whole frame rather than one component's call.
    g.addScene("S", R"({"objects": [{"name": "Bad", "components": [{"type": "Recorder", "throwInFrame": true}]},
                                    {"name": "Good", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    g.frame();
    EXPECT_TRUE(g.log.contains("missing object: boom"));
    EXPECT_NE(std::find(events.begin(), events.end(), "Good.frame"), events.end());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsSurvivorsFirstInPreorder) {
    g.addScene("S", R"({"objects": [
        {"name": "Root", "children": [{"name": "Dup", "children": [{"name": "Deep"}]}, {"name": "Dup"}]},
        {"name": "Hidden", "active": false, "children": [{"name": "Under"}]},
        {"name": "Dup"}]})");
    g.load("S");
    // In preorder the "Dup" inside Root is reached before the root object of the same name,
    // although that one is nearer the top.
    EXPECT_EQ(g.world.find("Dup"), &g.obj("Root/Dup"));
    EXPECT_EQ(g.world.find("Under"), nullptr);  // parent inactive
    EXPECT_EQ(g.world.find("Hidden"), nullptr);
    EXPECT_THROW(g.world.findRequired("Hidden"), rt::MissingObjectError);
    // Survivors are searched before the scene's roots, so the same name now finds the object that
    // came last a moment ago.
    g.world.keepAcrossLoads(*g.world.sceneRoots().back());  // the last "Dup" survives
    EXPECT_EQ(g.world.find("Dup"), g.world.survivors().front().get());
    // Root has two children, so the valid indexes are 0 and 1; a negative index must raise the
    // same error as one past the end.
    EXPECT_THROW(g.obj("Root").child(5), rt::IndexError);
    EXPECT_THROW(g.obj("Root").child(-1), rt::IndexError);
}

// This class and DerivedMark carry no behaviour, since the test needs nothing but their
// inheritance. They are added in code, not named in a scene, so they are not registered here.
class BaseMark : public rt::Component {
    RT_COMPONENT(BaseMark)
};
class DerivedMark : public BaseMark {
    RT_COMPONENT(DerivedMark)
};

// The world's lookups by type follow SceneObject::get: a class matches what derives from it.
TEST_F(LifecycleTest, ByTypeLookupsMatchDerivedClassesAsGetDoes) {
    struct Case {
        std::string layout;  // one object per letter: B a BaseMark, D a DerivedMark
        // The "first" values are positions in layout. For "BD" the first BaseMark is at 0 and both
        // objects count as one, while the first and sole DerivedMark is at 1.
        int firstBase, allBase, firstDerived, allDerived;  // -1: none
    };
    const Case cases[] = {
        {"B", 0, 1, -1, 0},
        {"D", 0, 1, 0, 1},
        {"BD", 0, 2, 1, 1},
        {"DB", 0, 2, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Without this the objects of the earlier layouts would be counted too.
        g.world.clear();
        std::vector<rt::SceneObject*> objs;
        for (char k : c.layout) {
            // The name is the letter and the position, such as "B0" and "D1"; the last check below
            // reads the letter back.
            auto& o = g.world.createObject(std::string(1, k) + std::to_string(objs.size()));
            if (k == 'B') o.add<BaseMark>();
            else o.add<DerivedMark>();
            objs.push_back(&o);
        }
        auto at = [&](int i) -> rt::SceneObject* { return i < 0 ? nullptr : objs[static_cast<size_t>(i)]; };
        // No component becomes no object, so a lookup that finds nothing can be compared with what
        // at returns for -1.
        auto objectOf = [](rt::Component* comp) { return comp ? &comp->object() : nullptr; };
        EXPECT_EQ(objectOf(g.world.firstOfType<BaseMark>()), at(c.firstBase));
        EXPECT_EQ(g.world.allOfType<BaseMark>().size(), static_cast<size_t>(c.allBase));
        EXPECT_EQ(objectOf(g.world.firstOfType<DerivedMark>()), at(c.firstDerived));
        EXPECT_EQ(g.world.allOfType<DerivedMark>().size(), static_cast<size_t>(c.allDerived));
        for (auto* o : objs) {
            EXPECT_NE(o->get<BaseMark>(), nullptr);
            EXPECT_EQ(o->get<DerivedMark>() != nullptr, o->name()[0] == 'D');
        }
    }
}

// The steps behind setActive, attach, moveUnder, setEnabled and launch are not open to game
// code, nor is making an object outside the tree.
template <class W>
concept OpensTreeSteps = requires(W& w, rt::SceneObject& o, std::shared_ptr<rt::Component> c) {
    // W is a template parameter so that a step which can't be reached makes its requirement false
    // instead of stopping the build. The alternatives are joined by "or": one reachable step makes
    // the concept true.
    w.activate(o, true);
} || requires(W& w, rt::SceneObject& o, std::shared_ptr<rt::Component> c) {
    w.attachComponent(o, c);
} || requires(W& w, rt::SceneObject& o) {
    w.detach(o);
} || requires(W& w) {
    w.adoptRoots({});
} || requires(W& w, rt::Component& c) {
    w.registerRoutine(c, rt::Routine::Handle{});
} || requires(W& w) {
    w.newDetached(rt::SceneBuildKey{}, "x");
};
// Checked while compiling, so opening one of these steps to outside code fails the build, not a
// test run.
static_assert(!OpensTreeSteps<rt::World>);

TEST_F(LifecycleTest, FindByTypeTakesTheFirstLiveComponentOfThatClass) {
    g.addScene("S", R"({"objects": [{"name": "Off", "active": false, "components": [{"type": "Recorder"}]},
                                    {"name": "On", "components": [{"type": "Recorder"}]},
                                    {"name": "On2", "components": [{"type": "Recorder"}]}]})");
    g.load("S");
    EXPECT_EQ(&g.world.firstOfType<Recorder>()->object(), &g.obj("On"));
    EXPECT_EQ(g.world.allOfType<Recorder>().size(), 2u);
    g.world.destroy(g.obj("On"));
    // No frame has run since the destroy: being marked is enough for the lookup by type to pass
    // over the object.
    EXPECT_EQ(&g.world.firstOfType<Recorder>()->object(), &g.obj("On2"));
}

TEST_F(LifecycleTest, ReferencesAreCheckedHandles) {
    g.addScene("S",
               R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "other": "B"}]}, {"name": "B"}]})");
    g.load("S");
    auto& r = g.obj("A").require<Recorder>();
    // A refers to an object listed after it in the file, so references are resolved once the later
    // objects exist.
    EXPECT_EQ(r.other.get(), &g.obj("B"));
    g.world.destroy(g.obj("B"));
    // The object goes away at the end of a frame, and until then the handle would still work.
    g.frame();
    EXPECT_THROW(r.other->setActive(true), rt::MissingObjectError);
    rt::ObjRef unset;
    EXPECT_THROW(unset->name(), rt::MissingObjectError);
}

}  // namespace
