// Stored settings: the file format, and that nothing stored is lost whatever the disk does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "platform_test_util.h"
#include "rt/errors.h"
#include "rt/log.h"
#include "rt/settings.h"

namespace {

using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;
using Values = std::map<std::string, rt::Settings::Value>;

// Gives each test its own folder and a settings path in it that does not exist yet. The crash and
// disk fault suites build on it as well.
class SettingsFile : public ::testing::Test {
protected:
    // Quiet logging still reaches a LogCapture, which the line counts below depend on.
    void SetUp() override { rt::logging::setQuiet(true); }
    // Lines that name the settings file.
    size_t linesAbout(const rt::LogCapture& log) const {
        // Matches the path as part of the line. A line naming "settings.txt.damaged" therefore
        // counts too, and a line naming both paths counts once.
        size_t n = 0;
        for (auto& l : log.lines()) n += l.find(file.string()) != std::string::npos;
        return n;
    }
    // Must stay above file: members are built in the order of declaration, and file is made from
    // dir.
    TempDir dir;
    std::filesystem::path file = dir / "settings.txt";
};

// --- the format ------------------------------------------------------------------------------

TEST(SettingsFormat, EveryValueSurvivesSerializeAndParse) {
    // Each entry strains one rule of the format: a bare "#hash" would read as a comment, and "a=b"
    // would split at the wrong sign. The explicit lengths keep "a\0b" at 3 bytes, where a plain
    // literal would stop at the zero. The Unicode literal is cut in two because "\x9f" followed
    // directly by "e" would be taken as one longer hex escape.
    const Values values = {
        {"MusicVolume", 0.1f},
        {"SoundVolume", 1.0f},
        {"Tiny", 1e-30f},
        {"Huge", std::numeric_limits<float>::max()},
        {"Infinite", std::numeric_limits<float>::infinity()},
        {"Age", 20},
        {"Low", INT_MIN},
        {"High", INT_MAX},
        {"Negative", -7},
        {"Empty", std::string()},
        {"Quoted", std::string("say \"hi\"\\ now")},
        {"Lines", std::string("one\ntwo\r\n\tthree")},
        {"Control", std::string("\x01\x1f\x7f", 3)},
        {"Zero byte", std::string("a\0b", 3)},
        {"Unicode", std::string("Gr\xc3\xbc\xc3\x9f"
                                "e \xe2\x9c\x93")},
        {"", 1},
        {" padded ", 2},
        {"#hash", 3},
        {"a=b", 4},
        {"quote\"key", 5},
        {"back\\slash", 6},
        {"new\nline", 7},
        {"Privacy Policy/Underage", std::string("x = string:\"y\"")},
    };
    std::string text = rt::Settings::serialize(values);
    Values back = rt::Settings::parse(text);
    // Stops here if keys were lost or ran together, and prints the text that was parsed.
    ASSERT_EQ(back.size(), values.size()) << text;
    for (auto& [k, v] : values) {
        ASSERT_TRUE(back.count(k)) << "lost key [" << k << "] in\n" << text;
        // Checks the stored type on its own, so 1.0f coming back as the int 1 is reported as a
        // change of type.
        EXPECT_EQ(back[k].index(), v.index()) << k;
        EXPECT_TRUE(back[k] == v) << k;
    }
}

// Kept out of the table above because NaN does not equal itself, so the comparison there would
// fail even after a perfect round trip.
TEST(SettingsFormat, NotANumberSurvives) {
    Values back = rt::Settings::parse(rt::Settings::serialize({{"N", std::nanf("")}}));
    EXPECT_TRUE(std::isnan(std::get<float>(back["N"])));
}

TEST(SettingsFormat, AHandWrittenFileReads) {
    // Comments, blank lines, spaces around '=', Windows line ends, no newline at the end,
    // a plus sign, a repeated key (the last one counts).
    Values v = rt::Settings::parse(
        "# my settings\r\n"
        "\n"
        "   MusicVolume=float:0.5\r\n"
        "SoundVolume   =   float:1   \n"
        "Age = int:+12\n"
        "Age = int:13\n"
        "\t# indented comment\n"
        "Player name = string:\"Ana \\\"M\\\" \\x41\"\n"
        "\"odd = key\" = int:-1");
    EXPECT_EQ(std::get<float>(v["MusicVolume"]), 0.5f);
    EXPECT_EQ(std::get<float>(v["SoundVolume"]), 1.0f);
    // The later line wins over "+12", and the repeat is no error.
    EXPECT_EQ(std::get<int>(v["Age"]), 13);
    // The escape \x41 is the character code of "A", and the space inside the unquoted key belongs
    // to its name.
    EXPECT_EQ(std::get<std::string>(v["Player name"]), "Ana \"M\" A");
    // The "=" inside the quotes is part of the key, so the separator is looked for after the
    // closing quote.
    EXPECT_EQ(std::get<int>(v["odd = key"]), -1);
    // Six entries are written, but the two Age lines make one key.
    EXPECT_EQ(v.size(), 5u);
}

TEST(SettingsFormat, WhatSaveWritesIsReadableByAPerson) {
    std::string text = rt::Settings::serialize({{"AdsOn", 1}, {"MusicVolume", 0.75f}, {"Name", std::string("Ana")}});
    // AdsOn sorts first in the map, so finding a line break in front of it also means that
    // something is written ahead of the first entry.
    EXPECT_NE(text.find("\nAdsOn = int:1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMusicVolume = float:0.75\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName = string:\"Ana\"\n"), std::string::npos) << text;
}

// One broken text and where its error belongs; what is both the failure message and, once cleaned
// up, the name of the test.
struct Damage {
    const char* what;
    std::string text;
    int line;  // the line the error names
};

class SettingsDamage : public ::testing::TestWithParam<Damage> {};

// Parsing must throw rather than skip the bad line; an exception not derived from
// std::runtime_error fails the test as well.
TEST_P(SettingsDamage, ParseNamesTheLine) {
    try {
        rt::Settings::parse(GetParam().text);
        FAIL() << "parsed: " << GetParam().what;
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line " + std::to_string(GetParam().line) + ":"), std::string::npos)
            << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsDamage,
    ::testing::Values(Damage{"no equals", "Age int:3\n", 1}, Damage{"no type", "# ok\nAge = 3\n", 2},
                      Damage{"unknown type", "Age = long:3\n", 1}, Damage{"int too big", "Age = int:2147483648\n", 1},
                      Damage{"int with fraction", "Age = int:3.5\n", 1}, Damage{"empty int", "Age = int:\n", 1},
                      Damage{"float garbage", "V = float:0.5x\n", 1}, Damage{"float too big", "V = float:1e99\n", 1},
                      Damage{"unquoted string", "N = string:Ana\n", 1}, Damage{"open string", "N = string:\"Ana\n", 1},
                      Damage{"bad escape", "N = string:\"a\\q\"\n", 1}, Damage{"bad hex", "N = string:\"\\x4\"\n", 1},
                      Damage{"trailing text", "Age = int:3 4\n", 1}, Damage{"empty key", " = int:3\n", 1},
                      Damage{"quote in bare key", "a\"b = int:3\n", 1},
                      Damage{"binary garbage", std::string("A = int:1\n\x89PNG\r\n\x1a\n\0\0", 20), 2},
                      Damage{"half a line (torn write)", "A = int:1\nMusicVol", 2}),
    [](const auto& info) {
        // Test names allow no spaces or brackets: "half a line (torn write)" becomes
        // "half_a_line__torn_write_". Two texts must not end up as the same name. The cast is
        // needed because isalnum is undefined for negative char values.
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// --- loading --------------------------------------------------------------------------------

TEST_F(SettingsFile, SaveThenLoadGivesTheSameValues) {
    {
        rt::Settings s(file);
        s.setInt("Age", 20);
        s.setFloat("MusicVolume", 0.25f);
        s.setString("Note", "a \"b\"\nc");
        ASSERT_TRUE(s.save());
    }
    // The first object is gone by now, so these values can only come from the file.
    rt::Settings again(file);
    EXPECT_EQ(again.getInt("Age"), 20);
    EXPECT_EQ(again.getFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(again.getString("Note"), "a \"b\"\nc");
    EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});  // no temp left
}

TEST_F(SettingsFile, AMissingFileLoadsEmptyWithOneLogLine) {
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    // Loading on its own creates nothing; the file first appears with a save.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsFile, AnEmptyFileLoadsEmptyWithOneLogLine) {
    writeFile(file, "");
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    // An empty file is logged but does not count as damage, so no copy is set aside.
    EXPECT_FALSE(std::filesystem::exists(rt::Settings::damagedPath(file)));
}

TEST_F(SettingsFile, ADamagedFileLoadsEmptyAndIsKeptAsideWhole) {
    // The first line is valid on purpose. Its AdsOn is not kept either, because a file with one
    // bad line is refused as a whole.
    const std::string damaged = "AdsOn = int:1\nAge = int:2\x01\x02\x03 garbage\n";
    writeFile(file, damaged);
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    ASSERT_EQ(linesAbout(log), 1u);
    EXPECT_NE(log.lines().back().find("line 2"), std::string::npos) << log.lines().back();
    auto aside = dir / "settings.txt.damaged";
    EXPECT_EQ(readFile(aside), damaged);
    // The same single log line gives both the broken line and the place where the old file now
    // lies, so a person can find and repair it.
    EXPECT_NE(log.lines().back().find(aside.string()), std::string::npos) << log.lines().back();

    // The next save writes a fresh file and leaves the damaged one alone.
    s.setInt("Age", 9);
    ASSERT_TRUE(s.save());
    // A fresh object reads the file again, so the check does not see the value held by s.
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 9);
    EXPECT_EQ(readFile(aside), damaged);
}

TEST_F(SettingsFile, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    // Text without "=" fails to parse. Constructing the object is enough to move the file away; no
    // save is needed.
    writeFile(file, "first damage");
    { rt::Settings s(file); }
    writeFile(file, "second damage");
    { rt::Settings s(file); }
    EXPECT_EQ(readFile(dir / "settings.txt.damaged"), "first damage");
    // The first name is taken, so a number is added, starting at 2.
    EXPECT_EQ(readFile(dir / "settings.txt.damaged.2"), "second damage");
}

TEST_F(SettingsFile, AFolderWhereTheFileShouldBeLoadsEmptyAndIsMovedAside) {
    // Makes settings.txt itself a folder with something in it, which can be neither read as
    // settings nor replaced by renaming a file over it.
    std::filesystem::create_directories(file / "inner");
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    s.setInt("A", 1);
    // Succeeds because loading has already freed the path by moving the folder away.
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.txt.damaged" / "inner"));
}

// --- reading -----------------------------------------------------------------------------------

TEST(SettingsValues, DefaultsForMissingKeysAndTheTypeIsChecked) {
    // Without a path the object has no file behind it, so the test starts empty and leaves nothing
    // on disk.
    rt::Settings s;
    EXPECT_EQ(s.getInt("Age", 7), 7);
    EXPECT_EQ(s.getFloat("MusicVolume", 1.0f), 1.0f);
    EXPECT_EQ(s.getString("Name", "x"), "x");
    EXPECT_FALSE(s.hasKey("Age"));
    s.setInt("Age", 12);
    s.setFloat("MusicVolume", 0.5f);
    s.setString("Name", "Ana");
    EXPECT_TRUE(s.hasKey("Age"));

    struct Read {
        const char* key;
        std::function<void()> read;
    };
    // Covers the six ways of reading one type as another, int as float included. The last two pass
    // a default, which stands in for a missing key only and must not hide a wrong type.
    std::vector<Read> wrong = {
        {"Age", [&] { s.getFloat("Age"); }},
        {"Age", [&] { s.getString("Age"); }},
        {"MusicVolume", [&] { s.getInt("MusicVolume"); }},
        {"MusicVolume", [&] { s.getString("MusicVolume"); }},
        {"Name", [&] { s.getInt("Name", 3); }},
        {"Name", [&] { s.getFloat("Name", 3); }},
    };
    for (auto& r : wrong) {
        try {
            r.read();
            // ADD_FAILURE lets the loop go on, so one run reports each read that failed to throw.
            ADD_FAILURE() << "no TypeError for " << r.key;
        } catch (const rt::TypeError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + r.key + "\""), std::string::npos) << e.what();
        }
    }
    // Setting a key with another type replaces it.
    s.setString("Age", "twelve");
    EXPECT_EQ(s.getString("Age"), "twelve");
    s.deleteKey("Age");
    EXPECT_FALSE(s.hasKey("Age"));
    s.deleteAll();
    EXPECT_TRUE(s.values().empty());
}

// With no file to write, save has nothing that can fail and reports success, so callers need no
// special case.
TEST(SettingsValues, InMemorySettingsSaveWithoutWriting) {
    rt::Settings s;
    s.setInt("A", 1);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(s.file().empty());
}

// --- saving when things go wrong ----------------------------------------------------------

class SettingsCrash : public SettingsFile, public ::testing::WithParamInterface<rt::FileStep> {};

// Saves good values, then stops a second save at the chosen step and reads the folder as a
// restarted game would. Each step gets its own run.
TEST_P(SettingsCrash, ACrashAtAnyStepLeavesTheOldFileWhole) {
    {
        rt::Settings s(file);
        s.setInt("Age", 20);
        s.setFloat("MusicVolume", 0.5f);
        ASSERT_TRUE(s.save());
    }
    const std::string before = readFile(file);
    rt::Settings s(file);
    s.setInt("Age", 21);
    // Makes the new content over 100,000 bytes long, so any of it in the real file would show in
    // the comparison with before.
    s.setString("Big", std::string(100000, 'x'));
    rt::FileStep at = GetParam();
    // The hook is asked at each step of the save: 0 lets it go on, kCrashHere abandons it there
    // with no tidying up.
    s.setFaultHook([at](rt::FileStep step) { return step == at ? rt::kCrashHere : 0; });
    EXPECT_FALSE(s.save());

    // What a restart finds: the old values, whole (or the new ones once renamed).
    rt::Settings after(file);
    // The folder is synced after the rename, so here the new file is already in place, although
    // save reported failure.
    if (at == rt::FileStep::SyncFolder) {
        EXPECT_EQ(after.getInt("Age"), 21);
    } else {
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(after.getInt("Age"), 20);
        EXPECT_EQ(after.getFloat("MusicVolume"), 0.5f);
    }
    // What the broken save left behind was read as a valid file, so nothing was set aside as
    // damaged.
    EXPECT_FALSE(std::filesystem::exists(rt::Settings::damagedPath(file)));

    // The restarted game saves over the left-over temporary file.
    after.setInt("Age", 30);
    EXPECT_TRUE(after.save());
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 30);
    // The temporary file of the stopped save must not pile up beside the settings.
    EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});
}

INSTANTIATE_TEST_SUITE_P(Steps, SettingsCrash,
                         ::testing::Values(rt::FileStep::Open, rt::FileStep::Write, rt::FileStep::Sync,
                                           rt::FileStep::Rename, rt::FileStep::SyncFolder));

// Does with a real process what the crash hook only imitates: the child dies inside save, and the
// parent then looks at the folder.
TEST_F(SettingsFile, AProcessKilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
    {
        rt::Settings s(file);
        s.setInt("Age", 20);
        ASSERT_TRUE(s.save());
    }
    const std::string before = readFile(file);
    // The "fast" style forks without re-running the test, so the child writes to this folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in a forked child, so its memory is lost but its files stay. Code 3 shows
    // that it died at the rename; if the hook had not fired, the child would reach the last line
    // and leave with 0, failing the test.
    EXPECT_EXIT(
        {
            rt::Settings s(file);
            s.setInt("Age", 99);
            s.setFaultHook([](rt::FileStep step) {
                if (step == rt::FileStep::Rename) ::_exit(3);  // no destructors, no cleanup
                return 0;
            });
            s.save();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 20);
    // The new content was written in full to the temporary file before the kill.
    auto left = rt::atomicTempFiles(file);
    // Exactly one is expected, since only the child's save was cut short; the parent's earlier
    // save cleaned up after itself.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(readFile(left[0]).find("Age = int:99"), std::string::npos);
}

// An error that one step of a save reports, as opposed to a crash. what becomes the test's name
// unchanged, so it may hold no spaces.
struct DiskFault {
    const char* what;
    rt::FileStep step;
    // An errno value. It must not be 0, which tells the save to go on.
    int error;
};

class SettingsDiskFault : public SettingsFile, public ::testing::WithParamInterface<DiskFault> {};

// Unlike after a crash, the program lives on here: it has to report the error, clear its temporary
// file and keep the values for another try.
TEST_P(SettingsDiskFault, AFailingSaveIsLoggedKeepsTheValuesAndTheNextSaveRetries) {
    {
        rt::Settings s(file);
        s.setInt("Age", 20);
        ASSERT_TRUE(s.save());
    }
    const std::string before = readFile(file);
    rt::Settings s(file);
    s.setInt("Age", 21);
    auto fault = GetParam();
    s.setFaultHook([fault](rt::FileStep step) { return step == fault.step ? fault.error : 0; });

    // Capturing starts only now, so lines from loading and from the first save are not counted.
    rt::LogCapture log;
    EXPECT_FALSE(s.save());
    ASSERT_EQ(linesAbout(log), 1u);
    // The log must carry the system's own wording for the error, so that a full disk can be told
    // from a missing permission.
    EXPECT_NE(log.lines().back().find(std::strerror(fault.error)), std::string::npos) << log.lines().back();
    EXPECT_EQ(s.getInt("Age"), 21);  // still in memory
    // When syncing the folder fails, the rename is already done and the file holds the new
    // content, so the old text cannot be expected.
    if (fault.step != rt::FileStep::SyncFolder) {
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});  // temp removed
    }

    s.setFaultHook({});  // the disk has room again
    // No value is set between the two saves, so this one has to write because the last one failed,
    // not because something changed.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 21);
}

// ENOSPC is tried at both Write and Sync because a file system may accept the data first and
// report the full disk only when it is flushed.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsDiskFault,
                         ::testing::Values(DiskFault{"FullDiskOnWrite", rt::FileStep::Write, ENOSPC},
                                           DiskFault{"FullDiskOnFlush", rt::FileStep::Sync, ENOSPC},
                                           DiskFault{"ReadOnlyFolder", rt::FileStep::Open, EROFS},
                                           DiskFault{"NoPermission", rt::FileStep::Open, EACCES},
                                           DiskFault{"RenameRefused", rt::FileStep::Rename, EACCES},
                                           DiskFault{"FolderFlushFails", rt::FileStep::SyncFolder, EIO}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsFile, AFolderThatCannotExistFailsTheSaveWithALogLine) {
    // A regular file stands where a parent folder is needed, so "sub" cannot be created, whatever
    // rights the test runs with.
    writeFile(dir / "blocker", "a file, not a folder");
    rt::Settings s(dir / "blocker" / "sub" / "settings.txt");
    s.setInt("A", 1);
    rt::LogCapture log;
    EXPECT_FALSE(s.save());
    // Counts all lines rather than using linesAbout, which looks for the fixture's own path and
    // not the one used here.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("blocker"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(s.getInt("A"), 1);
}

// --- where the file lives ---------------------------------------------------------------------

TEST(SettingsDataDir, FollowsXdgDataHomeElseHome) {
    using platformtest::ScopedEnv;
    {
        // With an absolute XDG_DATA_HOME the HOME value plays no part, and the name is added
        // directly to it.
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/data/xdg/dressup"));
    }
    {
        // A relative value is passed over as if it were not set, so the folder does not depend on
        // where the program was started.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/home/ana/.local/share/dressup"));
    }
    {
        // With no XDG value, the path falls back to .local/share under HOME, the default of the
        // XDG standard.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/home/ana/.local/share/dressup"));
    }
}

}  // namespace
