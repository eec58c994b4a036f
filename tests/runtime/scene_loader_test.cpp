// Scene files: prefabs, references, wired calls, and the errors an author sees.
#include <gtest/gtest.h>

#include "rt/event.h"
#include "rt/registry.h"
#include "support/test_game.h"

namespace {

// The component the scenes below attach. Its static counters are shared by every Target in the
// process, so a wired call leaves its mark there whichever object receives it, and the fixture has
// to zero them between tests.
class Target : public rt::Component {
    RT_COMPONENT(Target)
public:
    static inline int calls = 0;
    static inline int last = 0;
    int number = 0;
    float speed = 1;
    bool flag = false;
    std::string label;
    rt::ObjRef friendRef;
    std::vector<rt::ObjRef> list;
    rt::Event<> onPoke;
    void Poke() { ++calls; }
    void Set(int v) { last = v; }
    // The strings here, not the C++ member names, are the keys scene JSON must use: "friend" fills
    // friendRef, since friend is a C++ keyword. calls is also registered as a class field, which
    // makes "Target.calls" readable through the registry; last is not, so tests read it directly.
    static void reflect(rt::ClassBuilder<Target>& b) {
        b.field("number", &Target::number)
            .field("speed", &Target::speed)
            .field("flag", &Target::flag)
            .field("label", &Target::label)
            .field("friend", &Target::friendRef)
            .field("list", &Target::list)
            .field("onPoke", &Target::onPoke)
            .classField("calls", &calls)
            .op("Poke", &Target::Poke)
            .op("Set", &Target::Set);
    }
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before each test against the one process-wide registry. The fixture's TestGame is
        // constructed earlier, so the game's own components are registered before Target is added.
        rt::Registry::instance().add<Target>();
        // Static members outlive the fixture object; without this, counts from one test would leak
        // into the next.
        Target::calls = Target::last = 0;
    }
    // Returns the error text of a scene, or "" when it builds. Each call stores its JSON under the
    // same name, which is why the expected messages start with "scene Bad: ". An exception of
    // another type is not caught here and fails the test.
    std::string loadError(const std::string& json) {
        g.addScene("Bad", json);
        try {
            g.loader.buildDetached(g.world, "Bad");
        } catch (const rt::SceneError& e) {
            return e.what();
        }
        return "";
    }
    testsupport::TestGame g;
};

TEST_F(SceneLoaderTest, FieldsReferencesAndWiredCalls) {
    // Covers three ways to name an object: "../Other" starts from T, "Canvas/Other" from the root,
    // and "." is the object holding the component. T refers to Other before Other appears in the
    // text, so the reference cannot be settled at the moment it is read.
    g.addScene("S", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "T", "components": [{"type": "Target", "number": 7, "speed": 2.5, "flag": true, "label": "hi",
            "friend": "../Other", "list": ["Canvas/Other", "."],
            "onPoke": [{"target": ".", "component": "Target", "op": "Poke"},
                       {"target": "Canvas/Other", "component": "Target", "op": "Set", "arg": 4}]}]},
        {"name": "Other", "components": [{"type": "Target"}]}]}]})");
    g.load("S");
    auto& t = g.obj("Canvas/T").require<Target>();
    EXPECT_EQ(t.number, 7);
    EXPECT_FLOAT_EQ(t.speed, 2.5f);
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.label, "hi");
    EXPECT_EQ(t.friendRef.get(), &g.obj("Canvas/Other"));
    ASSERT_EQ(t.list.size(), 2u);
    EXPECT_EQ(t.list[1].get(), &g.obj("Canvas/T"));
    // One invoke runs both wired entries: Poke on T raises calls from 0 to 1, and Set on Other
    // stores its argument, 4, in last.
    t.onPoke.invoke();
    EXPECT_EQ(Target::calls, 1);
    EXPECT_EQ(Target::last, 4);
    std::string shown;
    // Class fields are read by "Class.field" and come back as text, hence the comparison with "1"
    // and not 1.
    ASSERT_TRUE(rt::Registry::instance().readClassField("Target.calls", shown));
    EXPECT_EQ(shown, "1");
}

TEST_F(SceneLoaderTest, PrefabsTakeArgumentsAndOverrides) {
    // "$n" alone must yield a number, because it fills an int field, while "${n}" is spliced into
    // surrounding text. With n = 3 the name becomes Item3 and the label "item skirt 3".
    g.addPrefab("Item", R"({"params": {"n": 1, "title": "x"},
        "object": {"name": "Item${n}", "rect": {"size": [10, 10]},
                   "components": [{"type": "Target", "number": "$n", "label": "item ${title} ${n}"}]}})");
    // The first use overrides only the position, so the prefab's size must survive. The second
    // passes no arguments, so n falls back to 1 and the object is found as Item1.
    g.addScene("S", R"({"objects": [{"name": "P", "children": [
        {"prefab": "Item", "args": {"n": 3, "title": "skirt"}, "rect": {"pos": [5, 6]}},
        {"prefab": "Item", "active": false}]}]})");
    g.load("S");
    auto& t = g.obj("P/Item3").require<Target>();
    EXPECT_EQ(t.number, 3);
    EXPECT_EQ(t.label, "item skirt 3");
    EXPECT_EQ(g.obj("P/Item3").rect().size, (rt::Vec2{10, 10}));
    EXPECT_EQ(g.obj("P/Item3").rect().pos, (rt::Vec2{5, 6}));
    EXPECT_FALSE(g.obj("P/Item1").active());
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileAndTheObjectPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a required beginning. Those ending in ": " leave the remaining wording open.
    // The object path grows with nesting (A/B), and is absent where the failing entry has no name,
    // as with the missing prefab.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "scene Bad: A/B: unknown component \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "colour": 1}]}]})",
         "scene Bad: A: unknown field \"colour\" of Target"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "friend": "A/Missing"}]}]})",
         "scene Bad: A: no object at path \"A/Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target",
            "onPoke": [{"target": ".", "component": "Target", "op": "Jump"}]}]}]})",
         "scene Bad: A: wired call: Target has no operation \"Jump\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target",
            "onPoke": [{"target": ".", "component": "Target", "op": "Set", "arg": "four"}]}]}]})",
         "scene Bad: A: wired call Target.Set expects a whole number argument"},
        {R"({"objects": [{"prefab": "Missing"}]})", "scene Bad: unknown prefab \"Missing\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Target", "number": "seven"}]}]})",
         "scene Bad: A: field \"number\" of Target: "},
        {R"({"objects": [ {"name": )", "scene Bad: "},
        {"  2e7777777777777777777777777777777777777777777777777777744,\n", "scene Bad: "},  // number overflow
        {R"({"objects": [{"name": "A", "rect": {"pos": [1e999, 0]}}]})", "scene Bad: "},
    };
    for (auto& c : cases) {
        std::string msg = loadError(c.json);
        // rfind with position 0 can match only at the start, so this is a prefix test: 0 on a
        // match, npos otherwise. A scene that wrongly loads gives "" and fails too.
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << "got: " << msg;
    }
}

// Values of the wrong shape for lists, references and wired calls: an error that names the
// field and says what was wrong, never a crash.
TEST_F(SceneLoaderTest, WrongValueTypesNameTheField) {
    struct Case {
        const char* field;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"list", R"("Canvas")", "scene Bad: A: field \"list\" of Target: "},
        {"list", R"([3])", "scene Bad: A: field \"list\" of Target: "},
        {"friend", R"(3)", "scene Bad: A: field \"friend\" of Target: "},
        {"speed", R"("fast")", "scene Bad: A: field \"speed\" of Target: "},
        {"onPoke", R"(5)", "scene Bad: A: field \"onPoke\" of Target: "},
        {"onPoke", R"({"target": "."})", "scene Bad: A: field \"onPoke\" of Target: "},
        {"onPoke", R"([{"target": "."}])", "scene Bad: A: a wired call needs \"target\", \"component\" and \"op\""},
        {"onPoke", R"([{"target": 4, "component": "Target", "op": "Poke"}])", "scene Bad: "},
    };
    for (auto& c : cases) {
        // Splices one field into a one-object scene. For friend and 3 the component reads {"type":
        // "Target", "friend": 3}. The value is raw JSON, so a string value carries its own quotes.
        std::string msg = loadError(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Target", ")") +
                                    c.field + "\": " + c.value + "}]}]}");
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << c.field << " = " << c.value << ", got: " << msg;
        // The prefix test alone would accept a message that stops after the colon, so these cases
        // must also be longer than their prefix.
        if (std::string_view(c.message).ends_with(": ")) {  // and then says what was wrong
            EXPECT_GT(msg.size(), std::string(c.message).size()) << c.field << " = " << c.value;
        }
    }
}

TEST_F(SceneLoaderTest, ABrokenSceneChangesNothing) {
    g.addScene("Good", R"({"objects": [{"name": "Stay"}]})");
    g.addScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    g.load("Good");
    // Unlike g.load, this does not use loadSceneNow, so a frame is run before checking. The
    // failure is expected in the log and not as an exception, with the earlier scene's objects and
    // name still in place.
    g.world.loadScene("Broken");
    g.frame();
    EXPECT_TRUE(g.log.contains("scene Broken: X: unknown component \"Nope\""));
    EXPECT_EQ(g.world.findPath("X"), nullptr);
    EXPECT_NE(g.world.find("Stay"), nullptr);
    EXPECT_EQ(g.world.sceneName(), "Good");
}

}  // namespace
