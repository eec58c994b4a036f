// The game binary's own process: bad command-line values stop it before it starts, a log it
// cannot write says so, and SIGTERM or SIGINT quit it the way the application quits.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/headless/headless_game.h"

// Runs the built game binary as a child process and judges it from outside, by its exit status,
// its stderr and the files it leaves. Runs that end by themselves go through runGame, which builds
// a shell command and waits for it. The signal case spawns the binary directly, because it needs
// the game's own process id, and then polls the log and the process until each is ready.
// Everything a run writes to disk lands under one work folder, made fresh before each test and
// deleted after it. The environment below is passed on to the spawned game.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, as a stream that failed to open yields no
// characters. The polling of the log relies on this before the game has created it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CommandLine : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same moment apart; tests within one
    // process share the path, so SetUp clears it first.
    fs::path work = fs::temp_directory_path() / ("dressup-command-line-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a folder that cannot be deleted does
        // not fail a test that passed.
        std::error_code ec;
        fs::remove_all(work, ec);
    }

    // The game headless on a fresh data folder, stopping after a few frames unless args say
    // otherwise; its exit status, stderr in err.
    int runGame(const std::string& args, std::string& err) {
        // The shell empties this file at each run, so err holds the output of this run alone. The
        // shell also splits args and strips their quotes: --frames "" reaches the game as an empty
        // argument.
        fs::path errFile = work / "stderr.txt";
        // The watchdog: a value taken for an endless run ends in a kill, not a hung test.
        std::string command = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 120 ") +
                              DRESSUP_GAME + " --headless --size 480x270 --no-open --assets " +
                              testsupport::builtAssets().string() + " --data-dir " + (work / "data").string() +
                              " --gallery-dir " + (work / "gallery").string() + " --frames 3 " + args +
                              " >/dev/null 2>" + errFile.string();
        int status = std::system(command.c_str());
        err = readAll(errFile);
        // A status lies between 0 and 255, so -1 for a shell that did not exit normally matches
        // none of the expected values.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(CommandLine, ABadValueIsExit2AndOneLineNamingIt) {
    struct Case {
        const char* args;
        const char* line;
    };
    const Case cases[] = {
        {"--frames 99999999999999999999",
         "dressup: --frames takes a whole number from 0 to 9223372036854775807, not \"99999999999999999999\""},
        {"--seed 99999999999999999999",
         "dressup: --seed takes a whole number from 0 to 18446744073709551615, not \"99999999999999999999\""},
        {"--monkey 18446744073709551616",
         "dressup: --monkey takes a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        {"--frames 1e7", "dressup: --frames takes a whole number, not \"1e7\""},
        {"--frames 0x10", "dressup: --frames takes a whole number, not \"0x10\""},
        {"--frames -1", "dressup: --frames takes a whole number, not \"-1\""},
        {"--frames \"\"", "dressup: --frames takes a whole number, not \"\""},
        {"--frames \" 5\"", "dressup: --frames takes a whole number, not \" 5\""},
        {"--seed +3", "dressup: --seed takes a whole number, not \"+3\""},
        {"--events 1e3", "dressup: --events takes a whole number, not \"1e3\""},
        {"--fps 0x10", "dressup: --fps takes a whole number from 1 to 1000, not \"0x10\""},
        {"--size 100000x100000", "dressup: --size takes WxH (for example 1920x1080), not \"100000x100000\""},
        {"--size 0x10x20", "dressup: --size takes WxH (for example 1920x1080), not \"0x10x20\""},
        {"--today 0001-01-01", "dressup: --today takes a date in the years 100 to 9999, not \"0001-01-01\""},
        {"--today 0099-12-31", "dressup: --today takes a date in the years 100 to 9999, not \"0099-12-31\""},
        {"--today 2026-02-30", "dressup: --today takes YYYY-MM-DD, not \"2026-02-30\""},
        {"--today +026-01-01", "dressup: --today takes YYYY-MM-DD, not \"+026-01-01\""},
        {"--log /nonexistent-dressup-folder/game.log",
         "dressup: --log cannot write to /nonexistent-dressup-folder/game.log: No such file or directory"},
        {"--log /proc", "dressup: --log cannot write to /proc: Is a directory"},
        // What the value holds reaches the terminal inert, on one line.
        {"--frames \"$(printf '1\\033]2;owned\\007\\nforged')\"",
         "dressup: --frames takes a whole number, not \"1\\x1b]2;owned\\x07\\nforged\""},
    };
    for (auto& c : cases) {
        std::string err;
        EXPECT_EQ(runGame(c.args, err), 2) << c.args << "\n" << err;
        EXPECT_EQ(err.substr(0, err.find('\n')), c.line) << c.args;
        EXPECT_NE(err.find("usage: dressup"), std::string::npos) << c.args;
    }
}

// The README's Command line section is the --help text, indented, so the two cannot part.
TEST_F(CommandLine, TheReadmeListsTheOptionsAsHelpDoes) {
    fs::path out = work / "help.txt";
    ASSERT_EQ(std::system((std::string(DRESSUP_GAME) + " --help >" + out.string()).c_str()), 0);
    std::istringstream help(readAll(out));
    std::string want, line;
    while (std::getline(help, line)) {
        if (line.rfind("usage: ", 0) == 0) line.erase(0, 7);
        want += "    " + line + "\n";
    }
    std::istringstream readme(readAll(fs::path(DRESSUP_SOURCE_DIR) / "README.md"));
    std::string got;
    bool in = false;
    while (std::getline(readme, line)) {
        if (line == "## Command line") in = true;
        else if (in && !got.empty() && line.empty()) break;
        else if (in && !line.empty()) got += line + "\n";
    }
    EXPECT_EQ(got, want) << "the README's Command line section: " << out;
}

TEST_F(CommandLine, TheEdgesOfTheRangesStillRun) {
    const std::string log = (work / "game.log").string();
    // Some of these sit one step inside what the test above refuses: 0100-01-01 follows
    // 0099-12-31, and the seed is one below 18446744073709551616.
    const std::vector<std::string> cases = {"--today 0100-01-01", "--today 9999-12-31", "--seed 18446744073709551615",
                                            "--frames 0", "--log " + log};
    for (auto& args : cases) {
        std::string err;
        EXPECT_EQ(runGame(args, err), 0) << args << "\n" << err;
    }
}

// A device that takes the file open and refuses every write: the run goes on, and says so once.
TEST_F(CommandLine, ALogWhoseWritesFailIsSaidOnceOnStderr) {
    std::string err;
    EXPECT_EQ(runGame("--frames 30 --log /dev/full", err), 0) << err;
    const std::string line = "Log: cannot write to the log file /dev/full: No space left on device";
    size_t first = err.find(line);
    ASSERT_NE(first, std::string::npos) << err;
    // Searching on from first + 1 finds a second copy anywhere later, so 30 frames of logging may
    // produce the line just once.
    EXPECT_EQ(err.find(line, first + 1), std::string::npos) << err;
}

// Spawns the game running until it is stopped, waits for its first scene, sends the signal
// and waits for it to end; a game still running after the watchdog's time fails the case.
TEST_F(CommandLine, SigtermAndSigintQuitThroughTheApplicationsQuitAndSave) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        // Each signal gets its own folder and log, such as data-15 for SIGTERM on Linux, so the
        // settings saved in the first round cannot satisfy the second.
        fs::path data = work / ("data-" + std::to_string(sig)),
                 logFile = work / ("game-" + std::to_string(sig) + ".log");
        std::vector<std::string> args = {DRESSUP_GAME,
                                         "--headless",
                                         "--size",
                                         "480x270",
                                         "--no-open",
                                         "--today",
                                         "2026-12-23",
                                         "--assets",
                                         testsupport::builtAssets().string(),
                                         "--data-dir",
                                         data.string(),
                                         "--gallery-dir",
                                         (work / "gallery").string(),
                                         "--log",
                                         logFile.string()};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must stay unchanged until the spawn;
        // the list has to end with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, DRESSUP_GAME, &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);

        using Clock = std::chrono::steady_clock;
        // One deadline covers both waits: a start that takes 50 seconds leaves 10 for the quit.
        const auto watchdog = Clock::now() + std::chrono::seconds(60);
        auto waitFor = [&](auto done) {
            for (;;) {
                if (done()) return true;
                if (Clock::now() > watchdog) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        // The main menu's scene has started: the backend, and so the signal's handling, is up.
        bool started = waitFor([&] { return readAll(logFile).find("AdMob start...") != std::string::npos; });
        // An EXPECT, so that a failure still goes on to signal and reap the child instead of
        // leaving it running.
        EXPECT_TRUE(started) << readAll(logFile);
        EXPECT_FALSE(fs::exists(data / "settings.txt"));  // nothing stored before the quit
        ::kill(pid, sig);
        int status = 0;
        // With WNOHANG waitpid gives 0 while the game runs and its pid once it has ended, which
        // also fills status.
        bool ended = waitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "the game was still running after the signal";
        // A process killed by the signal's default action would fail WIFEXITED; a clean quit
        // returns 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        std::string saved = readAll(data / "settings.txt");
        // rfind from position 0 can only match at the start, so this asks whether the file begins
        // with the header.
        EXPECT_EQ(saved.rfind("# Stored settings of the game.", 0), 0u) << saved;
    }
}

// stderr a pipe whose reader has gone (`dressup 2>&1 | head`, a launcher's closed log): the
// log's writes fail and play goes on to the end, rather than the first line ending the game.
TEST_F(CommandLine, ALogPipeWithNoReaderDoesNotEndTheGame) {
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    std::vector<std::string> args = {DRESSUP_GAME,
                                     "--headless",
                                     "--size",
                                     "480x270",
                                     "--no-open",
                                     "--frames",
                                     "30",
                                     "--assets",
                                     testsupport::builtAssets().string(),
                                     "--data-dir",
                                     (work / "data").string(),
                                     "--gallery-dir",
                                     (work / "gallery").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, ends[1], 2);
    posix_spawn_file_actions_adddup2(&files, ends[1], 1);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);  // as a shell starts it, whatever this test process does
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, DRESSUP_GAME, &files, &attr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    ::close(ends[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(fs::exists(work / "data" / "settings.txt"));  // it went on to quit and save
}

}  // namespace
