// Scene files: prefabs, references, wired calls, and the errors an author sees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "rt/event.h"
#include "rt/registry.h"
#include "rt/resources.h"
#include "rt/screen.h"
#include "support/test_game.h"

namespace {

namespace fs = std::filesystem;

std::string repeat(const std::string& s, size_t n) {
    std::string out;
    // Reserved up front because the tests below repeat brackets a hundred thousand times.
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// Objects inside objects through "children", `levels` deep.
std::string nestedChildren(int levels) {
    // The wrappers number one less than the levels, as the innermost object counts too: 3 gives
    // two wrappers round a plain N. The argument must be at least 1, since levels - 1 turns into
    // an unsigned count.
    return repeat(R"({"name": "N", "children": [)", levels - 1) + R"({"name": "N"})" + repeat("]}", levels - 1);
}

// A list of `n` objects, comma separated.
std::string objectList(const std::string& object, size_t n) {
    // The first object is written without a comma before it, so the list holds at least one object
    // even for n = 0.
    std::string out = object;
    for (size_t i = 1; i < n; ++i) out += ", " + object;
    return out;
}

void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before a caller loads it. Binary mode keeps the file's size equal to the text's, which the
    // size limit test counts on.
    std::ofstream(p, std::ios::binary) << text;
}

class Target : public rt::Component {
    RT_COMPONENT(Target)
public:
    // This and last are shared by all Targets, so a test can see that a wired call ran without
    // asking which object received it. They outlive a test, hence the reset in SetUp.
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
    // The names here are what scene files write, and they need not match the members: "friend" is
    // a keyword in C++, so it fills friendRef. Operations listed with op can be named in wired
    // calls, and a classField is read as "Target.calls".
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
        rt::Registry::instance().add<Target>();
        Target::calls = Target::last = 0;
    }
    // Gives the error's text, or an empty text if the scene builds, so a table of cases can expect
    // either. The scene is built detached and not loaded into the world, which lets one test try
    // many under the same name. An exception of another type is not caught and fails the test.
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
    // "../Other" starts from the object that holds the component: up from T to Canvas, then down
    // to Other.
    EXPECT_EQ(t.friendRef.get(), &g.obj("Canvas/Other"));
    ASSERT_EQ(t.list.size(), 2u);
    // A lone "." is the holder itself, whereas the entry before it, "Canvas/Other", is found from
    // the roots.
    EXPECT_EQ(t.list[1].get(), &g.obj("Canvas/T"));
    // Runs both wired calls: Poke raises calls from 0 to 1, and Set passes the 4 from the file on
    // to last.
    t.onPoke.invoke();
    EXPECT_EQ(Target::calls, 1);
    EXPECT_EQ(Target::last, 4);
    std::string shown;
    // Reads the static member by class and field name, with no object involved, and gives it back
    // as text.
    ASSERT_TRUE(rt::Registry::instance().readClassField("Target.calls", shown));
    EXPECT_EQ(shown, "1");
}

TEST_F(SceneLoaderTest, PrefabsTakeArgumentsAndOverrides) {
    g.addPrefab("Item", R"({"params": {"n": 1, "title": "x"},
        "object": {"name": "Item${n}", "rect": {"size": [10, 10]},
                   "components": [{"type": "Target", "number": "$n", "label": "item ${title} ${n}"}]}})");
    g.addScene("S", R"({"objects": [{"name": "P", "children": [
        {"prefab": "Item", "args": {"n": 3, "title": "skirt"}, "rect": {"pos": [5, 6]}},
        {"prefab": "Item", "active": false}]}]})");
    g.load("S");
    auto& t = g.obj("P/Item3").require<Target>();
    // "$n" as the whole value keeps the argument's type, so the number field receives the number 3
    // and not a text.
    EXPECT_EQ(t.number, 3);
    // Inside a longer text, "${title}" and "${n}" are written out in place, giving "item skirt 3".
    EXPECT_EQ(t.label, "item skirt 3");
    EXPECT_EQ(g.obj("P/Item3").rect().size, (rt::Vec2{10, 10}));
    // The instance's rect is merged key by key: it sets pos, and the size from the prefab, checked
    // above, stays.
    EXPECT_EQ(g.obj("P/Item3").rect().pos, (rt::Vec2{5, 6}));
    // The second instance passes no arguments, so the default n = 1 makes its name "Item1". Its
    // "active" overrides a key the prefab does not even mention.
    EXPECT_FALSE(g.obj("P/Item1").active());
}

TEST_F(SceneLoaderTest, ErrorsNameTheFileAndTheObjectPath) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages are beginnings, not whole texts. Those that stop after a colon leave the rest
    // open, because the reason that follows isn't pinned by this test.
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
        // A case that builds without an error gives an empty text here, which doesn't begin with
        // the message and so fails.
        std::string msg = loadError(c.json);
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
        {"onPoke", R"([{"target": 4, "component": "Target", "op": "Poke"}])",
         "scene Bad: A: a wired call's \"target\", \"component\" and \"op\" must be texts"},
    };
    // The value goes into the JSON as it stands, so a text in the table brings its own quotes:
    // "friend" with 3 becomes "friend": 3.
    for (auto& c : cases) {
        std::string msg = loadError(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Target", ")") +
                                    c.field + "\": " + c.value + "}]}]}");
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << c.field << " = " << c.value << ", got: " << msg;
        // A message that stops at the colon would also match an error that gives no reason, so
        // something must follow it.
        if (std::string_view(c.message).ends_with(": ")) {  // and then says what was wrong
            EXPECT_GT(msg.size(), std::string(c.message).size()) << c.field << " = " << c.value;
        }
    }
}

TEST_F(SceneLoaderTest, ABrokenSceneChangesNothing) {
    g.addScene("Good", R"({"objects": [{"name": "Stay"}]})");
    g.addScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    g.load("Good");
    g.world.loadScene("Broken");
    // The load is carried out at the end of this frame; before it, the checks below would pass
    // without the broken scene having been tried.
    g.frame();
    EXPECT_TRUE(g.log.contains("scene Broken: X: unknown component \"Nope\""));
    // The scene is built completely before it replaces the current one, so not even its valid
    // part, the object X, gets in.
    EXPECT_EQ(g.world.findPath("X"), nullptr);
    EXPECT_NE(g.world.find("Stay"), nullptr);
    EXPECT_EQ(g.world.sceneName(), "Good");
}

// Scene and prefab files are input too (--scene-dir): a hostile one fails with an error naming
// the file and the limit, quickly and without taking the stack or the memory with it.
TEST_F(SceneLoaderTest, HostileFilesFailOnALimit) {
    using Limits = rt::SceneLimits;
    // The limits are taken from SceneLimits rather than written as numbers, so the cases stay
    // right at the edge when a limit changes.
    const std::string n = std::to_string(Limits::nesting);
    const std::string tooDeep = "scene Bad: line 1: nests deeper than " + n + " levels";
    // Three levels come from the text around the brackets: the file's object, its "objects" list
    // and the object A. The rest are arrays, so levels must be at least 3.
    auto deepArrays = [](size_t levels) {  // the whole file nests `levels` deep
        return R"({"objects": [{"name": "A", "comment": )" + repeat("[", levels - 3) + repeat("]", levels - 3) + "}]}";
    };
    // The same count with objects in place of arrays; the innermost 1 is a plain value and adds no
    // level.
    auto deepObjects = [](size_t levels) {
        return R"({"objects": [{"name": "A", "comment": )" + repeat(R"({"a": )", levels - 3) + "1" +
               repeat("}", levels - 3) + "}]}";
    };
    // Eight prefabs, each holding twelve children of the next: billions of objects if expanded.
    std::map<std::string, std::string> bomb;
    for (int i = 0; i < 8; ++i) {
        // B0 to B6 hold the next prefab and B7 holds plain objects, so the files are few and small
        // while the expansion grows twelvefold at each step.
        std::string child = i < 7 ? R"({"prefab": "B)" + std::to_string(i + 1) + "\"}" : R"({"name": "Leaf"})";
        bomb["B" + std::to_string(i)] = R"({"object": {"name": "B", "children": [)" + objectList(child, 12) + "]}}";
    }
    // One use of C0 leads through C1 to C2: three prefab instances for a single object. A third of
    // the instance limit, plus one, is therefore enough copies to pass it.
    std::map<std::string, std::string> chain = {{"C0", R"({"object": {"prefab": "C1"}})"},
                                                {"C1", R"({"object": {"prefab": "C2"}})"},
                                                {"C2", R"({"object": {"name": "C"}})"}};
    // Ten copies of 10,000 characters make a name of 100,000. The hundred instances in the case
    // below come to 10,000,000 characters, with no more than a hundred objects.
    const std::string big(10000, 'x');  // a default that each instance writes out ten times
    std::map<std::string, std::string> wordy = {
        {"Wordy",
         R"({"params": {"t": ")" + big + R"("}, "object": {"name": "${t}${t}${t}${t}${t}${t}${t}${t}${t}${t}"}})"}};
    // It holds itself twice, so following it would double the work at each level; it has to end on
    // the depth of prefabs.
    std::map<std::string, std::string> itself = {
        {"Self", R"({"object": {"name": "S", "children": [{"prefab": "Self"}, {"prefab": "Self"}]}})"}};
    // The scene that uses this one is shallow, so the error must name the prefab's file and not
    // the scene.
    std::map<std::string, std::string> deepPrefab = {
        {"Deep", R"({"object": {"name": "D", "comment": )" + repeat("[", 100000) + repeat("]", 100000) + "}}"}};
    struct Case {
        const char* what;
        std::string scene;
        std::map<std::string, std::string> prefabs;
        // Empty means the scene must build. Cases exactly at a limit use this, so a check that is
        // off by one shows on either side.
        std::string message;
    };
    // In the oversized case, the text {"objects": []} is 15 characters long. With fileBytes spaces
    // after it the size is fileBytes + 15, the number the message must give.
    const Case cases[] = {
        {"arrays one past the limit", deepArrays(Limits::nesting + 1), {}, tooDeep},
        {"arrays at the limit build", deepArrays(Limits::nesting), {}, ""},
        {"100,000 nested arrays", deepArrays(100000), {}, tooDeep},
        {"100,000 nested objects", deepObjects(100000), {}, tooDeep},
        {"children one past the limit",
         R"({"objects": [)" + nestedChildren(Limits::objectDepth + 1) + "]}",
         {},
         "scene Bad: " + repeat("N/", Limits::objectDepth - 1) + "N: objects nest deeper than " +
             std::to_string(Limits::objectDepth) + " levels"},
        {"children at the limit build", R"({"objects": [)" + nestedChildren(Limits::objectDepth) + "]}", {}, ""},
        {"a prefab nesting past the limit", R"({"objects": [{"prefab": "Deep"}]})", deepPrefab,
         "prefabs/Deep.json: line 1: nests deeper than " + n + " levels"},
        {"a prefab holding itself", R"({"objects": [{"prefab": "Self"}]})", itself, "prefabs nest too deeply"},
        {"a prefab bomb", R"({"objects": [{"prefab": "B0"}]})", bomb,
         "scene Bad: more than " + std::to_string(Limits::objects) + " objects in one scene"},
        {"a wide scene",
         R"({"objects": [)" + objectList("{}", Limits::objects + 1) + "]}",
         {},
         "scene Bad: more than " + std::to_string(Limits::objects) + " objects in one scene"},
        {"prefab instances",
         R"({"objects": [)" + objectList(R"({"prefab": "C0"})", Limits::prefabInstances / 3 + 1) + "]}", chain,
         "scene Bad: more than " + std::to_string(Limits::prefabInstances) + " prefab instances in one scene"},
        {"expansion size", R"({"objects": [)" + objectList(R"({"prefab": "Wordy"})", 100) + "]}", wordy,
         "scene Bad: objects: prefab \"Wordy\": prefabs expand to more than " + std::to_string(Limits::expandedBytes) +
             " bytes in one scene"},
        {"an oversized text",
         R"({"objects": []})" + std::string(Limits::fileBytes, ' '),
         {},
         "scene Bad: " + std::to_string(Limits::fileBytes + 15) + " bytes, more than the " +
             std::to_string(Limits::fileBytes) + " a scene or prefab file may hold"},
        {"an absolute prefab",
         R"({"objects": [{"prefab": "/etc/passwd"}]})",
         {},
         "scene Bad: objects: prefab \"/etc/passwd\" is not a name inside the prefab folders"},
        {"an escaping prefab",
         R"({"objects": [{"name": "A", "children": [{"prefab": "Sub/../../scenes/X"}]}]})",
         {},
         "scene Bad: A: prefab \"Sub/../../scenes/X\" is not a name inside the prefab folders"},
    };
    for (auto& c : cases) {
        // Prefabs added for one case stay in the loader for the later ones, so the tables above
        // use names that don't clash.
        for (auto& [name, text] : c.prefabs) g.addPrefab(name, text);
        std::string msg = loadError(c.scene);
        if (c.message.empty()) {
            EXPECT_EQ(msg, "") << c.what;
        } else if (c.message.rfind("scene Bad: ", 0) == 0 || c.message.rfind("prefabs/", 0) == 0) {
            // Messages that open with the scene or the prefab file are compared whole, including
            // the limit they quote.
            EXPECT_EQ(msg, c.message) << c.what;
        } else {
            // The other messages are looked for anywhere in the text: the self-holding prefab's
            // error may say more around it.
            EXPECT_NE(msg.find(c.message), std::string::npos) << c.what << ", got: " << msg;
        }
    }
}

// Files on disk: nothing outside the prefab folders is read, by a path, a "..", or a link that
// leads out; a file past the size limit is refused before it is read, a deep one before it is
// parsed.
TEST_F(SceneLoaderTest, FilesStayInsideTheSceneFolders) {
    // The process id keeps two runs at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("dressup-scene-loader-test-" + std::to_string(::getpid()));
    // Files left by a run that stopped early would get in the way: making the link fails if it
    // already exists.
    fs::remove_all(root);
    const fs::path dir = root / "scenes";
    // A well-formed prefab, so if it is refused, the reason is where it lies and not what it
    // holds.
    writeFile(root / "Outside.json", R"({"object": {"name": "Outside"}})");
    writeFile(dir / "prefabs" / "Inside.json", R"({"object": {"name": "Inside"}})");
    // The link's name is an ordinary one inside the folder. It takes a look at where it leads to
    // refuse it, which is why its message differs from the one for names with "..".
    fs::create_symlink(root / "Outside.json", dir / "prefabs" / "Link.json");
    writeFile(dir / "Big.json", R"({"objects": []})" + std::string(rt::SceneLimits::fileBytes, ' '));
    // The arrays are never closed, so this is not valid JSON either. The error expected below is
    // still the one about nesting, which shows that depth is checked first.
    writeFile(dir / "Deep.json", R"({"objects": [{"name": "A", "comment": )" + repeat("[", 100000) + "}]}");
    g.loader.addSceneDir(dir);
    struct Case {
        std::string scene;
        std::string message;
    };
    // Written without ".json", since a prefab is named without its extension.
    const std::string outside = (root / "Outside").string();
    const Case cases[] = {
        {R"({"objects": [{"prefab": "Inside"}]})", ""},
        {R"({"objects": [{"prefab": ")" + outside + R"("}]})",
         "scene Bad: objects: prefab \"" + outside + "\" is not a name inside the prefab folders"},
        {R"({"objects": [{"prefab": "../../Outside"}]})",
         "scene Bad: objects: prefab \"../../Outside\" is not a name inside the prefab folders"},
        {R"({"objects": [{"prefab": "Link"}]})",
         "scene Bad: prefab \"Link\" leads outside " + (dir / "prefabs").string()},
    };
    // The first case, which expects no error, shows that the folder is really searched; without it
    // the refusals would prove little.
    for (auto& c : cases) EXPECT_EQ(loadError(c.scene), c.message) << c.scene;
    std::string big;
    try {
        g.loader.buildDetached(g.world, "Big");
    } catch (const rt::SceneError& e) {
        big = e.what();
    }
    // A scene read from disk is named by its file, "scenes/Big.json", where one added as text is
    // named "scene Bad". The 15 is again the length of the JSON before the spaces.
    EXPECT_EQ(big, "scenes/Big.json: " + std::to_string(rt::SceneLimits::fileBytes + 15) + " bytes, more than the " +
                       std::to_string(rt::SceneLimits::fileBytes) + " a scene or prefab file may hold");
    // What dressup --check prints for it.
    EXPECT_EQ(g.loader.checkScene("Deep"),
              std::vector<std::string>{"scenes/Deep.json: line 1: nests deeper than " +
                                       std::to_string(rt::SceneLimits::nesting) + " levels"});
    fs::remove_all(root);
}

// Sprite paths and dye masks stay inside the assets as prefab names stay inside the prefab
// folders: a scene that names a picture elsewhere fails to load, and code asking for one
// gets none, with a log line.
TEST_F(SceneLoaderTest, SpritesAndMasksStayInsideTheAssets) {
    const fs::path root = fs::temp_directory_path() / ("dressup-outside-assets-" + std::to_string(::getpid()));
    fs::create_directories(root);
    rt::PixelBuffer px;
    px.width = px.height = 2, px.channels = 4;
    // 2 by 2 pixels with 4 channels take 16 bytes.
    px.data.assign(16, 200);
    auto png = rt::png::encode(px);
    // A real picture is put there, so a missing or unreadable file can't be the reason it isn't
    // loaded.
    writeFile(root / "Outside.png", std::string(png.begin(), png.end()));
    // The way from the assets' root to the picture, so that joining the two would reach an
    // existing file.
    const std::string up = (root / "Outside").lexically_relative(g.resources.root()).string();
    const std::string absolute = (root / "Outside").string();
    // The cases need a path that starts by leaving the assets. If the temporary folder lay inside
    // them, the test would show nothing, so it stops here.
    ASSERT_EQ(up.rfind("../", 0), 0u);
    // The outside path is tried as the sprite itself, behind a harmless folder, as the mask after
    // "~in:" and with a dye added, because both the picture and the mask name a file.
    const std::string paths[] = {up,
                                 absolute,
                                 "Sprites/../" + up,
                                 "Bench/Background~hsl:10:0:0~in:" + up,
                                 "Bench/Background~hsl:10:0:0~in:" + absolute,
                                 up + "~hsl:10:0:0"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(loadError(R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": ")" + path +
                            R"("}]}]})"),
                  "scene Bad: A: sprite \"" + path + "\" is not a path inside the assets");
        // A fresh capture for each path, so a line logged for an earlier one can't satisfy the
        // check.
        rt::LogCapture log;
        // Code that asks directly gets a null sprite and a log line, where a scene fails to load
        // with an error.
        EXPECT_EQ(g.resources.sprite(path), nullptr);
        EXPECT_TRUE(log.contains("Sprite " + path + ": not a path inside the assets; refused"));
    }
    // Sounds follow the same rule, with their own word in the message.
    EXPECT_EQ(
        loadError(R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": ")" + up + R"("}]}]})"),
        "scene Bad: A: sound \"" + up + "\" is not a path inside the assets");
    // Inside, dyed with a mask, still loads.
    EXPECT_EQ(loadError(R"({"objects": [{"name": "A", "components": [{"type": "Image", "sprite": )"
                        R"("Bench/Background~hsl:10:0:0~in:Bench/Background"}]}]})"),
              "");
    fs::remove_all(root);
}

// A value of the wrong JSON type in an object's own keys names the object it belongs to.
TEST_F(SceneLoaderTest, TypeErrorsNameTheObjectPath) {
    struct Case {
        const char* child;
        const char* message;
    };
    // The path ends at the innermost object whose name is known. With a bad "active" that is A/B;
    // with a name of 5, or a prefab that is not a text, the child has no name yet and the error is
    // put on A.
    const Case cases[] = {
        {R"({"name": "B", "active": "yes"})", "scene Bad: A/B: \"active\" must be true or false"},
        {R"({"name": "B", "stretch": 1})", "scene Bad: A/B: \"stretch\" must be true or false"},
        {R"({"name": "B", "rect": [1, 2]})", "scene Bad: A/B: \"rect\" must be an object"},
        {R"({"name": "B", "rect": {"rotation": "left"}})", "scene Bad: A/B: rect: "},
        {R"({"name": 5})", "scene Bad: A: an object's \"name\" must be a text"},
        {R"({"name": "B", "children": 5})", "scene Bad: A/B: \"children\" must be a list"},
        {R"({"name": "B", "components": {"type": "Target"}})", "scene Bad: A/B: \"components\" must be a list"},
        {R"({"name": "B", "components": [{"type": 3}]})", "scene Bad: A/B: a component's \"type\" must be a text"},
        {R"({"name": "B", "components": [{"type": "Target", "enabled": "no"}]})",
         "scene Bad: A/B: \"enabled\" of Target must be true or false"},
        {R"({"prefab": 7})", "scene Bad: A: \"prefab\" must be a prefab's name"},
        {R"({"prefab": "Item", "args": [3]})", "scene Bad: A: \"args\" must be an object"},
    };
    // The prefab must exist, or the case with a list for "args" would fail on an unknown prefab
    // instead.
    g.addPrefab("Item", R"({"params": {"n": 1}, "object": {"name": "Item"}})");
    for (auto& c : cases) {
        std::string msg = loadError(std::string(R"({"objects": [{"name": "A", "children": [)") + c.child + "]}]}");
        EXPECT_EQ(msg.rfind(c.message, 0), 0u) << c.child << ", got: " << msg;
    }
}

// A scene's references and World::findPath follow one rule where names repeat: the first
// object in tree order from which the rest of the path leads somewhere.
TEST_F(SceneLoaderTest, ReferencesAndFindPathAgreeOnDuplicateNames) {
    // Writes an object with a Target whose number is the id, so that objects with the same name
    // can be told apart once loaded. The "children" key is left out when there are none.
    auto tagged = [](const char* name, int id, const std::string& children = "") {
        return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Target", "number": )" +
               std::to_string(id) + "}]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
    };
    // Two roots are called Root and three children of Canvas are called Panel, each with different
    // contents, so a path may have to go past the first match to find its end.
    const std::string fixture =
        tagged("Root", 1, tagged("A", 2)) + ", " + tagged("Root", 3, tagged("B", 4)) + ", " +
        R"({"name": "Canvas", "children": [)" + tagged("Panel", 10, tagged("Item", 11)) + ", " +
        tagged("Panel", 20, tagged("Item", 21) + ", " + tagged("Extra", 22)) + ", " +
        tagged("Panel", 30, R"({"name": "Deep", "children": [)" + tagged("X", 31) + "]}") + "]}";
    struct Case {
        const char* path;
        // No object in the fixture has the id 0, so it is free to mean that nothing is there.
        int id;  // 0: no object there
    };
    // For "Canvas/Panel/Extra" the first Panel has just Item, so the search goes on to the second
    // and finds 22. With "Item/../Extra" it enters Item 11, goes back up to the first Panel, finds
    // no Extra there and again moves on to the second.
    const Case cases[] = {
        {"Root", 1},
        {"Root/B", 4},                         // only the second root has it
        {"Canvas/Panel/Item", 11},             // both panels have it: the first
        {"Canvas/Panel/Extra", 22},            // only a later panel has it
        {"Canvas/Panel/Deep/X", 31},
        {"/Canvas/Panel/Item/../Extra", 22},   // back up from a duplicate
        {"Canvas//Panel/Item/", 11},           // empty parts skipped
        {"Canvas/Panel/Nope", 0},
        {"Root/A/B", 0},
    };
    // The fixture without a Holder, for the paths that lead nowhere: a scene whose reference can't
    // be resolved fails to load, so findPath needs this one to search.
    g.addScene("Dups", R"({"objects": [)" + fixture + "]}");
    for (auto& c : cases) {
        // Holder comes last among the roots, so it doesn't change which of the repeated names is
        // first.
        std::string scene = R"({"objects": [)" + fixture +
                            R"(, {"name": "Holder", "components": [{"type": "Target", "friend": ")" + c.path +
                            R"("}]}]})";
        if (c.id == 0) {
            EXPECT_EQ(loadError(scene), std::string("scene Bad: Holder: no object at path \"") + c.path + "\"");
            g.load("Dups");
            EXPECT_EQ(g.world.findPath(c.path), nullptr) << c.path;
            continue;
        }
        g.addScene("Refs", scene);
        g.load("Refs");
        rt::SceneObject* found = g.world.findPath(c.path);
        ASSERT_NE(found, nullptr) << c.path;
        // Shows which of the repeated objects was found; the line below then checks that the
        // scene's own reference chose the very same one.
        EXPECT_EQ(found->require<Target>().number, c.id) << c.path;
        EXPECT_EQ(g.obj("Holder").require<Target>().friendRef.get(), found) << c.path;
    }
}

}  // namespace
