// Application services: identity, reachability, opening addresses (on the desktop without a
// shell), quitting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "rt/app.h"
#include "rt/desktop_app.h"
#include "rt/log.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"
#include "support/platform_test_util.h"

namespace {

using platformtest::readFile;
using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;

// The checks hold for a plain App, which has no system behind it, so identifier and version cannot
// depend on the desktop class. The streamed identifier shows the wrong value when the dot is
// missing.
TEST(AppIdentity, IdentifierAndVersionComeFromTheBuild) {
    rt::App app;
    EXPECT_NE(app.identifier().find('.'), std::string::npos) << app.identifier();
    EXPECT_FALSE(app.version().empty());
    EXPECT_NE(app.version(), "0.0.0");  // the fallback when the build gives none
    EXPECT_EQ(app.platform(), rt::Platform::Desktop);
    EXPECT_STREQ(rt::platformName(rt::Platform::Android), "Android");
}

TEST(AppReachability, TheOverrideElseNone) {
    rt::App app;
    EXPECT_EQ(app.reachability(), rt::Reachability::None);  // nothing to ask
    app.setReachabilityOverride(rt::Reachability::LocalNetwork);
    EXPECT_EQ(app.reachability(), rt::Reachability::LocalNetwork);
}

TEST(AppReachability, DesktopOverrideAndSystemAnswer) {
    rt::DesktopApp app;
    EXPECT_EQ(app.platform(), rt::Platform::Desktop);
    // Both values are forced in turn. A machine can only have one real state, so an app that
    // ignored the override would fail at least one of the two checks wherever the test runs.
    app.setReachabilityOverride(rt::Reachability::None);
    EXPECT_EQ(app.reachability(), rt::Reachability::None);
    app.setReachabilityOverride(rt::Reachability::LocalNetwork);
    EXPECT_EQ(app.reachability(), rt::Reachability::LocalNetwork);
    // nullopt takes the override away, so the next call asks the machine. Its answer is not known
    // here, and only the range of allowed values can be checked.
    app.setReachabilityOverride(std::nullopt);
    rt::Reachability r = app.reachability();  // whatever this machine has, never carrier data
    EXPECT_TRUE(r == rt::Reachability::None || r == rt::Reachability::LocalNetwork);
}

// A stand-in for the system opener on PATH that writes its argument count and arguments.
class FakeOpener : public ::testing::Test {
protected:
    // Runs after the members are built, so PATH already names the bin folder before that folder
    // exists. That is enough, because PATH is searched only when an opener starts.
    void SetUp() override {
        rt::logging::setQuiet(true);
        std::filesystem::create_directories(bin);
        // The script writes its argument count on the first line and then one argument per line.
        // It collects them in args.tmp and renames that at the end, so a file called args is
        // complete as soon as it exists. FAKE_OPENER_STATUS sets the exit status, 0 when unset.
        writeFile(bin / "xdg-open",
                  "#!/bin/sh\n"
                  "out=\"" +
                      (dir / "args").string() +
                      "\"\n"
                      "echo \"$#\" > \"$out.tmp\"\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.tmp\"; done\n"
                      "mv \"$out.tmp\" \"$out\"\n"
                      "exit ${FAKE_OPENER_STATUS:-0}\n");
        ::chmod((bin / "xdg-open").c_str(), 0755);
    }
    // The order of these members matters: bin and path are both built from dir, and members are
    // initialised in the order they are declared.
    TempDir dir;
    std::filesystem::path bin = dir / "bin";
    // The fake folder comes first so that its xdg-open is found before a real one. The old PATH
    // stays behind it because the script itself needs mv. The fallback covers an unset PATH, since
    // a std::string must not be built from a null pointer.
    ScopedEnv path{"PATH", (dir / "bin").string() + ":" +
                               std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
};

TEST_F(FakeOpener, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const std::string marker = (dir / "pwned").string();
    // Holds a space, semicolons, a command substitution, backticks, a pipe and both kinds of
    // quote. If a shell read this text, a touch command in it would create the marker file.
    const std::string url = "https://example.com/a b;touch " + marker + ";$(touch " + marker + ")&x=`id`|'\"";
    rt::DesktopApp app;
    EXPECT_TRUE(app.openLink(url));
    // The opener runs as a process of its own, so args may not exist yet when openLink returns.
    // Reading it without this wait would be a race.
    rt::DesktopApp::waitForOpeners();
    // The leading 1 is the argument count. A split at the space in "a b" would give a higher count
    // and spread the address over several lines.
    EXPECT_EQ(readFile(dir / "args"), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
    EXPECT_EQ(app.openedUrls(), std::vector<std::string>{url});
}

TEST_F(FakeOpener, AnOpenerThatFailsIsLogged) {
    // Set before openLink because the opener process inherits its environment when it starts.
    ScopedEnv status("FAKE_OPENER_STATUS", "3");
    rt::DesktopApp app;
    rt::LogCapture log;
    // True means only that the opener was started. Its exit status is known later, which is why
    // the log is read after waitForOpeners.
    EXPECT_TRUE(app.openLink("https://example.com/"));
    rt::DesktopApp::waitForOpeners();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("exit status 3"), std::string::npos) << log.lines()[0];
}

TEST_F(FakeOpener, AReplacedOpenerKeepsTheSystemOneFromStarting) {
    rt::DesktopApp app;
    std::vector<std::string> handed;
    app.setUrlOpener([&](const std::string& u) {  // as --no-open does
        handed.push_back(u);
        return true;
    });
    EXPECT_TRUE(app.openLink("https://example.com/"));
    // Waits even though no process is expected: one started by mistake would then have had time to
    // write args, and the check below would find it.
    rt::DesktopApp::waitForOpeners();
    EXPECT_EQ(handed, std::vector<std::string>{"https://example.com/"});
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
    EXPECT_EQ(app.openedUrls(), handed);
}

TEST(AppOpenUrl, AnOpenerThatCannotStartReturnsFalseWithALogLine) {
    rt::logging::setQuiet(true);
    rt::DesktopApp app;
    app.setOpenerProgram("no-such-opener-program-here");
    rt::LogCapture log;
    // A program that cannot be started is known before openLink returns, so this case needs no
    // waitForOpeners, and the address is not recorded as opened.
    EXPECT_FALSE(app.openLink("https://example.com/"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("no-such-opener-program-here could not be started"), std::string::npos)
        << log.lines()[0];
    EXPECT_TRUE(app.openedUrls().empty());
}

struct UrlCase {
    std::string url;
    bool opened;
};

class AppUrlSchemes : public ::testing::TestWithParam<UrlCase> {};

// The opener here accepts whatever it gets, so a false result can only come from the check of the
// address itself. A refusal must leave one log line and no record, while an accepted address
// arrives unchanged and logs nothing.
TEST_P(AppUrlSchemes, OnlyWebAndMailAddressesAreHandedOn) {
    rt::logging::setQuiet(true);
    rt::App app;
    std::vector<std::string> handed;
    app.setUrlOpener([&](const std::string& u) {
        handed.push_back(u);
        return true;
    });
    rt::LogCapture log;
    EXPECT_EQ(app.openLink(GetParam().url), GetParam().opened);
    if (GetParam().opened) {
        EXPECT_EQ(handed, std::vector<std::string>{GetParam().url});
        EXPECT_TRUE(log.lines().empty());
    } else {
        EXPECT_TRUE(handed.empty());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(app.openedUrls().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AppUrlSchemes,
                         ::testing::Values(UrlCase{"https://play.google.com/store/apps/details?id=a.b.c", true},
                                           UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM/X", true},
                                           UrlCase{"mailto:hello@example.com", true}, UrlCase{"", false},
                                           UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                                           UrlCase{"market://details?id=a.b.c", false}, UrlCase{"--help", false},
                                           UrlCase{"https://", false}, UrlCase{"http:relative", false},
                                           UrlCase{"https://example.com/\n--new-window", false},
                                           UrlCase{"example.com", false}));

TEST(AppOpenUrl, WithoutAnOpenerNothingIsOpenedAndThatIsLogged) {
    rt::logging::setQuiet(true);
    rt::App app;
    rt::LogCapture log;
    // The address is one that passes the scheme check, so the failure comes from the lack of an
    // opener, as the log text confirms.
    EXPECT_FALSE(app.openLink("https://example.com/"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "Could not open the address \"https://example.com/\": this platform has no opener for addresses.");
    EXPECT_TRUE(app.openedUrls().empty());
}

TEST(AppOpenUrl, AnOpenerThatDeclinesIsNotRecorded) {
    rt::App app;
    // The opener's return value becomes the result of openLink and decides whether openedUrls gets
    // the address.
    app.setUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(app.openLink("https://example.com"));
    EXPECT_TRUE(app.openedUrls().empty());
}

// The gallery folder shown in the file manager: a real folder only, handed on as an escaped
// file: address, while a file: link stays refused.
TEST(AppOpenFolder, OnlyARealFolderIsHandedOnAsAFileAddress) {
    rt::logging::setQuiet(true);
    TempDir dir;
    // The space and the # both need escaping in an address. A bare # would start a fragment and
    // cut the path short.
    std::filesystem::path real = dir / "My Photos #1";
    std::filesystem::create_directories(real);
    // The link leads to the folder that is accepted under its own name, so it can only be refused
    // for being a link.
    std::filesystem::create_directory_symlink(real, dir / "linked");
    writeFile(dir / "a-file", "x");
    struct Case {
        std::filesystem::path folder;
        const char* why;  // empty: opened
    };
    for (const Case& c : {Case{real, ""}, Case{dir / "linked", "it is a link, which is not followed"},
                          Case{dir / "a-file", "it is not a folder"}, Case{dir / "gone", "it does not exist"},
                          Case{"relative/folder", "it is not an absolute path"},
                          Case{real.string() + "\n--x", "it holds a control character"}}) {
        SCOPED_TRACE(c.folder.string());
        // A new App for each case keeps openedUrls free of addresses from earlier ones.
        rt::App app;
        std::vector<std::string> handed;
        app.setUrlOpener([&](const std::string& u) {
            handed.push_back(u);
            return true;
        });
        rt::LogCapture log;
        bool opened = app.openFolder(c.folder);
        EXPECT_EQ(opened, std::string(c.why).empty());
        if (opened) {
            std::string escaped = "file://";
            for (char ch : real.string())
                escaped += ch == ' ' ? std::string("%20") : ch == '#' ? std::string("%23") : std::string(1, ch);
            EXPECT_EQ(handed, std::vector<std::string>{escaped});
            EXPECT_EQ(app.openedUrls(), handed);
        } else {
            EXPECT_TRUE(handed.empty());
            ASSERT_EQ(log.lines().size(), 1u);
            // The log writes a control character as an escape.
            EXPECT_EQ(log.lines()[0], "Refused to show the folder \"" + rt::logging::printable(c.folder.string()) +
                                          "\": " + c.why + ".");
        }
        // Kept after the log checks, because a refused link writes a log line of its own and would
        // spoil the count of one.
        EXPECT_FALSE(app.openLink("file://" + real.string()));
    }
}

TEST(AppQuit, GoesThroughTheQuitHandler) {
    rt::App app;
    int calls = 0;
    app.setQuitHandler([&] { ++calls; });
    app.quit();
    EXPECT_EQ(calls, 1);
}

TEST(AppQuit, WithoutAHandlerSavesTheSettingsAndEndsTheWorld) {
    rt::logging::setQuiet(true);
    TempDir dir;
    rt::World world;
    rt::Settings settings(dir / "settings.txt");
    settings.setInt("RateApp", 1);
    // services() gives a reference to shared state, so this copy is put back after quit. Otherwise
    // later tests would find pointers to the world and settings of this one, which are gone by
    // then.
    auto saved = rt::services();
    rt::services().world = &world;
    rt::services().settings = &settings;
    rt::App app;
    app.quit();
    rt::services() = saved;
    EXPECT_TRUE(world.quitRequested());
    // A second Settings object reads the file afresh, so the 1 must have reached the disk and not
    // just the memory of the first.
    EXPECT_EQ(rt::Settings(dir / "settings.txt").getInt("RateApp"), 1);
}

}  // namespace
