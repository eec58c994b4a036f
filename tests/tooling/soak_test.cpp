// The soak itself on fixture scenes: a faulty wiring is caught, its logs replay it exactly
// (the whole run and the failing session alone), a slow frame breaks the budget and a frame
// that never ends is reported by the watchdog.
//
// Fixture scenes (tests/tooling/scenes):
//   SoakBroken  a skirt panel of three items wired as the game wires them, and a "Clear"
//               button that empties the skirt slot behind the panel's back
//   SoakSlow    one screen-wide button whose click stalls the frame for 0.6 s
//   SoakHang    the same, stalling for 30 s
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "app/desktop_wiring.h"
#include "game/register.h"
#include "game_tooling/soak_game.h"
#include "rt/monkey.h"
#include "rt/registry.h"

namespace {

namespace fs = std::filesystem;

// Holds up the frame its click runs in.
class SoakStall : public rt::Component {
    RT_COMPONENT(SoakStall)
public:
    float seconds = 0;
    void Stall() { std::this_thread::sleep_for(std::chrono::duration<float>(seconds)); }
    static void reflect(rt::ClassBuilder<SoakStall>& b) {
        b.field("seconds", &SoakStall::seconds).op("Stall", &SoakStall::Stall);
    }
};

class Soak : public ::testing::Test {
protected:
    fs::path work = fs::temp_directory_path() / ("dressup-soak-test-" + std::to_string(::getpid()));

    void SetUp() override {
        auto& r = rt::Registry::instance();
        if (!r.find("SoundManager")) game::registerAll(r);
        if (!r.find("SoakStall")) r.add<SoakStall>();
        fs::remove_all(work);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(work, ec);
    }
    monkey::Options options(const std::string& scene, const std::string& dir) const {
        monkey::Options o;
        o.seed = 3;
        o.events = 3000;
        o.base.assetsDir = DRESSUP_TEST_ASSETS;
        o.wiring = app::desktopWiring();
        o.game = monkey::dressUpGame;
        o.base.sceneDir = std::string(DRESSUP_SOURCE_DIR) + "/tests/tooling/scenes";
        o.base.scene = scene;
        o.scenes = {scene};
        o.meanSessionEvents = 4;  // restarts before the fault shows
        o.workDir = work / dir;
        // These check what is played, not speed: a sanitizer build on busy cores took over the
        // default 5 s for the first frame after a restart. The budget's own test sets its own.
        o.frameBudget = 30;
        return o;
    }
};

TEST_F(Soak, AFaultyWiringIsCaughtAndBothLogsReplayItExactly) {
    // A seed whose fault shows after a restart, so the session alone starts from stored data.
    monkey::Summary s;
    monkey::Options first = options("SoakBroken", "run");
    for (first.seed = 1; first.seed < 40; ++first.seed) {
        s = monkey::run(first);
        if (s.restarts > 0) break;
    }
    ASSERT_TRUE(s.failed);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0].rfind("\"Canvas/PanelFuste\" highlights item ", 0), 0u) << s.problems[0];
    EXPECT_NE(s.problems[0].find(" while PersonajID.IDfusta is 0"), std::string::npos) << s.problems[0];
    ASSERT_GT(s.restarts, 0);
    EXPECT_EQ(s.events, s.failedEvent);
    for (const char* f : {"soak.play", "session.play", "session-data", "game.log", "tree.txt"})
        EXPECT_TRUE(fs::exists(work / "run" / "failure" / f)) << f;

    monkey::Options again = options("SoakBroken", "replay");
    again.seed = first.seed;
    again.replayFile = work / "run" / "failure" / "soak.play";
    monkey::Summary r = monkey::run(again);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.failedEvent, s.failedEvent);
    EXPECT_EQ(r.problems, s.problems);
    EXPECT_EQ(r.frames, s.frames);

    monkey::Options alone = options("SoakBroken", "session");
    alone.replayFile = work / "run" / "failure" / "session.play";
    monkey::Summary a = monkey::run(alone);
    EXPECT_TRUE(a.failed);
    EXPECT_EQ(a.problems, s.problems);
    EXPECT_LE(a.events, s.events);
}

// The lines of the item buttons in a printed tree (their outline says which is highlighted).
std::vector<std::string> itemLines(const std::string& tree) {
    std::vector<std::string> out;
    std::istringstream in(tree);
    for (std::string l; std::getline(in, l);)
        if (l.find(" Item") != std::string::npos) out.push_back(l);
    return out;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Soak, TheFailingSessionPlaysAsAPlainScriptToTheSameState) {
    monkey::Summary s = monkey::run(options("SoakBroken", "run"));
    ASSERT_TRUE(s.failed);
    fs::path failure = work / "run" / "failure";
    // Its third line is the command that plays it; the copies it asks for go in the work folder.
    std::istringstream header(readAll(failure / "session.play"));
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(header, line);
    const std::string prefix = "# The input only:   dressup ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    std::string args = line.substr(prefix.size());
    fs::copy(failure / "session-data", work / "data", fs::copy_options::recursive);
    auto put = [&](const std::string& from, const std::string& to) {
        auto at = args.find(from);
        ASSERT_NE(at, std::string::npos) << args;
        args.replace(at, args.find('>', at) + 1 - at, to);
    };
    put("<a copy of ", (work / "data").string());
    put("<a folder>", (work / "gallery").string());
    fs::path script = work / "plain.play";
    fs::copy_file(failure / "session.play", script);
    std::ofstream(script, std::ios::app) << "dump-tree\n";
    args.replace(args.find(" --script "), std::string::npos, " --script " + script.string());
    std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + DRESSUP_GAME + " " + args +
                          " > " + (work / "tree.txt").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto replayed = itemLines(readAll(work / "tree.txt"));
    EXPECT_FALSE(replayed.empty());
    EXPECT_EQ(replayed, itemLines(readAll(failure / "tree.txt")));
}

TEST_F(Soak, TheSameSeedPlaysTheSameGame) {
    monkey::Options o = options("MainMenu", "first");  // the real game
    o.events = 40;
    o.meanSessionEvents = 20;
    o.scenes = {};
    monkey::Summary a = monkey::run(o);
    o.workDir = work / "second";
    monkey::Summary b = monkey::run(o);
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.restarts, b.restarts);
    EXPECT_EQ(a.adRequests, b.adRequests);
    EXPECT_EQ(a.scenes, b.scenes);
}

// A phone is played with fingers: the soak's log holds finger taps (some with a second finger
// down meanwhile) and swipes beside mouse taps and drags, and plays back to the same game.
TEST_F(Soak, ItPlaysByFingerAndByMouseAndItsLogReplaysExactly) {
    monkey::Options o = options("MainMenu", "fingers");  // the real game
    o.events = 400;
    o.meanSessionEvents = 200;
    o.scenes = {};
    o.frameBudget = 30;
    o.keepWorkDir = true;
    monkey::Summary s = monkey::run(o);
    ASSERT_FALSE(s.failed);
    std::map<std::string, int> kinds;
    std::istringstream in(readAll(work / "fingers" / "soak.play"));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name, arg;
        words >> name;
        int args = 0;
        while (words >> arg) ++args;
        if (name == "touch" && args == 4) ++kinds["second finger"];
        ++kinds[name];
    }
    for (const char* k : {"tap", "drag", "touch", "swipe", "second finger"}) EXPECT_GT(kinds[k], 0) << k;
    EXPECT_GT(kinds["touch"], kinds["tap"] / 4);

    monkey::Options again = options("MainMenu", "again");
    again.scenes = {};
    again.frameBudget = 30;
    again.replayFile = work / "fingers" / "soak.play";
    monkey::Summary r = monkey::run(again);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.frames, s.frames);
    EXPECT_EQ(r.scenes, s.scenes);
}

TEST_F(Soak, ABadLineOfALogIsNamedByItsFileAndLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", ":3: unknown command \"jump\""},
        {"tap 10", ":3: \"tap\" takes 2 arguments"},
        {"#! fault settings", ":3: fault needs settings|gallery off|STEP ERRNO|STEP crash"},
    };
    fs::create_directories(work);
    for (auto& c : cases) {
        fs::path log = work / "bad.play";
        std::ofstream(log) << "# a hand-written log\n#! session ads=fill size=480x270 seed=1\n" << c.line << "\n";
        monkey::Options o = options("SoakBroken", "bad");
        o.replayFile = log;
        monkey::Summary s = monkey::run(o);
        ASSERT_TRUE(s.failed) << c.line;
        ASSERT_EQ(s.problems.size(), 1u) << c.line;
        EXPECT_EQ(s.problems[0], log.string() + c.message);
    }
}

// A session line is read as strictly as the command line, and names no folder but its own.
TEST_F(Soak, ABadSessionLineIsRefusedNamingTheSetting) {
    struct Case {
        const char* settings;
        const char* message;
    };
    const Case cases[] = {
        {"size=100000x100000", ":2: size takes WxH, each from 16 to 16384, not \"100000x100000\""},
        {"size=-480x270", ":2: size takes WxH, each from 16 to 16384, not \"-480x270\""},
        {"seed=99999999999999999999",
         ":2: seed takes a whole number from 0 to 18446744073709551615, not \"99999999999999999999\""},
        {"seed=1e3", ":2: seed takes a whole number, not \"1e3\""},
        {"today=0001-01-01", ":2: today takes YYYY-MM-DD in the years 100 to 9999, not \"0001-01-01\""},
        {"ads=plenty", ":2: ads takes one of fill, fail, offline, slow, not \"plenty\""},
        {"network=sideways", ":2: network takes one of up, down, not \"sideways\""},
        {"wipe=yes", ":2: wipe takes one of 0, 1, not \"yes\""},
        {"data=/etc", ":2: data takes the name of a folder beside the log (as session-data), not \"/etc\""},
        {"data=../../etc", ":2: data takes the name of a folder beside the log (as session-data), not \"../../etc\""},
        {"data=..", ":2: data takes the name of a folder beside the log (as session-data), not \"..\""},
    };
    fs::create_directories(work);
    for (auto& c : cases) {
        fs::path log = work / "bad.play";
        std::ofstream(log) << "# a hand-written log\n#! session " << c.settings << "\nframes 1\n";
        monkey::Options o = options("SoakBroken", "bad");
        o.replayFile = log;
        monkey::Summary s = monkey::run(o);
        ASSERT_TRUE(s.failed) << c.settings;
        ASSERT_EQ(s.problems.size(), 1u) << c.settings;
        EXPECT_EQ(s.problems[0], log.string() + c.message);
        EXPECT_TRUE(fs::is_empty(work / "bad" / "data")) << c.settings;
    }
    // A link beside the log is not followed out of it.
    fs::create_symlink("/etc", work / "linked");
    fs::path log = work / "linked.play";
    std::ofstream(log) << "#! session data=linked\nframes 1\n";
    monkey::Options o = options("SoakBroken", "linked");
    o.replayFile = log;
    monkey::Summary s = monkey::run(o);
    ASSERT_TRUE(s.failed);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_EQ(s.problems[0],
              "the session's data folder " + (work / "linked").string() + " is a link, not a folder beside the log");
    EXPECT_TRUE(fs::is_empty(work / "linked" / "data"));
}

// Without --soak-dir the soak works in a temporary folder: gone after a run that held, unless
// kept; a failed run keeps it, for its failure logs.
TEST_F(Soak, TheTemporaryFolderGoesAfterARunThatHeld) {
    struct Case {
        const char* scene;
        bool keep;
        bool folderAfter;
    };
    const Case cases[] = {{"MainMenu", false, false}, {"MainMenu", true, true}, {"SoakBroken", false, true}};
    for (auto& c : cases) {
        monkey::Options o = options(c.scene, "");
        o.workDir.clear();
        o.keepWorkDir = c.keep;
        o.seed = 4;
        o.events = 30;
        fs::path temp = fs::temp_directory_path() / ("dressup-soak-4-" + std::to_string(::getpid()));
        fs::remove_all(temp);
        monkey::Summary s = monkey::run(o);
        EXPECT_EQ(s.failed, std::string(c.scene) == "SoakBroken") << c.scene;
        EXPECT_EQ(fs::exists(temp), c.folderAfter) << c.scene << (c.keep ? " kept" : "");
        std::error_code ec;
        fs::remove_all(temp, ec);
    }
}

TEST_F(Soak, AFrameOverItsBudgetFailsTheRun) {
    monkey::Options o = options("SoakSlow", "slow");
    o.frameBudget = 0.3;
    o.events = 200;
    monkey::Summary s = monkey::run(o);
    ASSERT_TRUE(s.failed);
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find("over the budget of 0.3"), std::string::npos) << s.problems[0];
}

TEST_F(Soak, AFrameThatNeverEndsIsReportedByTheWatchdog) {
    monkey::Options o = options("SoakHang", "hang");
    o.hangSeconds = 1;
    o.events = 200;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(monkey::run(o), ::testing::ExitedWithCode(1), "the game stopped responding: no frame ended for 1");
}

}  // namespace
