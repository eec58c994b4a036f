// Stored settings: the file format, and that nothing stored is lost whatever the disk does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "rt/errors.h"
#include "rt/log.h"
#include "rt/settings.h"
#include "support/platform_test_util.h"

namespace {

using platformtest::readFile;
using platformtest::TempDir;
using platformtest::writeFile;
using Values = std::map<std::string, rt::Settings::Value>;

// Every test gets its own temporary folder and a path inside it. The file itself does not exist
// until a test writes or saves it, so a test that starts without writing one exercises the
// missing-file case.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { rt::logging::setQuiet(true); }
    // Lines that name the settings file.
    size_t linesAbout(const rt::LogCapture& log) const {
        size_t n = 0;
        // Adds one for each line that contains the path, however often it appears there. A line
        // that names both settings.txt and settings.txt.damaged still counts once, which the "one
        // log line" checks rely on.
        for (auto& l : log.lines()) n += l.find(file.string()) != std::string::npos;
        return n;
    }
    // Must stay declared before the path below, whose initializer uses it.
    TempDir dir;
    std::filesystem::path file = dir / "settings.txt";
};

// --- the format ------------------------------------------------------------------------------

TEST(SettingsFormat, EveryValueSurvivesSerializeAndParse) {
    // The strings with control or zero bytes pass an explicit length, since a plain literal would
    // end at its first zero byte. The last keys each hold something the format itself uses, such
    // as '=', '#', a quote, a backslash, a newline or outer spaces, so they survive only if they
    // are quoted and escaped on the way out.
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
    // A size check comes first because the loop below looks only for missing keys and would not
    // notice extra ones.
    ASSERT_EQ(back.size(), values.size()) << text;
    for (auto& [k, v] : values) {
        ASSERT_TRUE(back.count(k)) << "lost key [" << k << "] in\n" << text;
        // The index is the stored type. Checking it apart from the value makes a float that came
        // back as an int show up as a type error and not just as an unequal value.
        EXPECT_EQ(back[k].index(), v.index()) << k;
        EXPECT_TRUE(back[k] == v) << k;
    }
}

TEST(SettingsFormat, NotANumberSurvives) {
    // NaN never equals itself, so it cannot be in the table above, which compares with ==, and
    // needs isnan instead.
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
    EXPECT_EQ(std::get<int>(v["Age"]), 13);
    // The escapes are decoded: \" becomes a plain quote and \x41 becomes the letter A.
    EXPECT_EQ(std::get<std::string>(v["Player name"]), "Ana \"M\" A");
    // Quoting the key lets it contain " = ", which would otherwise end the key at its first '='.
    EXPECT_EQ(std::get<int>(v["odd = key"]), -1);
    // Seven entries and comments collapse to five keys, because the two Age lines share one key
    // and comments store nothing.
    EXPECT_EQ(v.size(), 5u);
}

TEST(SettingsFormat, WhatSaveWritesIsReadableByAPerson) {
    std::string text = rt::Settings::serialize({{"AdsOn", 1}, {"MusicVolume", 0.75f}, {"Name", std::string("Ana")}});
    // The search includes the newline before the key. AdsOn sorts first in the map, so this also
    // requires the text to have something ahead of the first entry.
    EXPECT_NE(text.find("\nAdsOn = int:1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMusicVolume = float:0.75\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName = string:\"Ana\"\n"), std::string::npos) << text;
}

struct Damage {
    const char* what;
    std::string text;
    int line;  // the line the error names
};

class SettingsDamage : public ::testing::TestWithParam<Damage> {};

// parse is strict and throws at a bad line, whereas constructing Settings from a file drops the
// bad lines and keeps the rest, as the loading tests below show.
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
        // GoogleTest accepts only letters, digits and underscores in a parameter name and needs
        // the names to be unique. "bad hex" becomes "bad_hex".
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// --- loading --------------------------------------------------------------------------------

TEST_F(SettingsFile, SaveThenLoadGivesTheSameValues) {
    {
        // The inner scope destroys this object before the file is read again, so the values below
        // can come only from disk.
        rt::Settings s(file);
        s.setInt("Age", 20);
        s.setFloat("MusicVolume", 0.25f);
        s.setString("Note", "a \"b\"\nc");
        ASSERT_TRUE(s.save());
    }
    rt::Settings again(file);
    EXPECT_EQ(again.getInt("Age"), 20);
    EXPECT_EQ(again.getFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(again.getString("Note"), "a \"b\"\nc");
    EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});  // no temp left
}

// A key is written back escaped (the file format allows any character in one); the log
// line naming it must not carry its newline or terminal escapes raw.
TEST_F(SettingsFile, AKeyWithControlCharactersIsLoggedInert) {
    // The doubled backslashes put escape sequences, not raw bytes, into the file. Loading decodes
    // them, so the key in memory holds a real newline, escape and bell character.
    writeFile(file, "\"Music\\nStored settings: forged\\x1b]2;owned\\x07\" = float:7\n");
    rt::Settings s(file);
    ASSERT_EQ(s.values().size(), 1u);
    // Capturing starts after the load, so the one line expected below is the one from the read.
    rt::LogCapture log;
    s.getFloatWithin(s.values().begin()->first, 0, 1, 1);
    ASSERT_EQ(log.lines().size(), 1u);
    // The key is compared in its escaped form. With the newline written raw, the text after it
    // would look like a separate log line from the settings code.
    EXPECT_EQ(log.lines()[0], "Stored settings: " + file.string() +
                                  ": \"Music\\nStored settings: forged\\x1b]2;owned\\x07\" is 7, not within 0 to 1; "
                                  "taking 1.");
}

TEST_F(SettingsFile, AMissingFileLoadsEmptyWithOneLogLine) {
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    // Loading alone must not create the file; only a save does.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsFile, AnEmptyFileLoadsEmptyWithOneLogLine) {
    writeFile(file, "");
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    // An empty file is not treated as damage, so nothing is set aside, though it still gets its
    // log line.
    EXPECT_FALSE(std::filesystem::exists(rt::Settings::damagedPath(file)));
}

TEST_F(SettingsFile, ADamagedFileKeepsWhatReadsAndIsKeptAsideWhole) {
    // The second line begins with a valid "int:2" before the garbage. The line must be dropped
    // whole and not read as 2, so Age is absent from the values below.
    const std::string damaged = "AdsOn = int:1\nAge = int:2\x01\x02\x03 garbage\n";
    writeFile(file, damaged);
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values() == (Values{{"AdsOn", 1}}));
    ASSERT_EQ(linesAbout(log), 1u);
    EXPECT_NE(log.lines().back().find("line 2"), std::string::npos) << log.lines().back();
    auto aside = dir / "settings.txt.damaged";
    // The copy set aside holds the original bytes, including the line that did load, so nothing
    // from the damaged file is lost.
    EXPECT_EQ(readFile(aside), damaged);
    EXPECT_NE(log.lines().back().find(aside.string()), std::string::npos) << log.lines().back();

    // The next save writes a fresh file and leaves the damaged one alone.
    s.setInt("Age", 9);
    ASSERT_TRUE(s.save());
    // A fresh object reads the file back, which shows that AdsOn, kept from the damaged file, was
    // written along with the new Age.
    EXPECT_TRUE(rt::Settings(file).values() == (Values{{"AdsOn", 1}, {"Age", 9}}));
    EXPECT_EQ(readFile(aside), damaged);
}

// What a load keeps of a hand-edited or damaged file, what it logs, and what the next save
// writes back. Volumes are read the way the game reads them, within 0..1.
struct Loaded {
    const char* what;
    std::string text;
    Values kept;  // after the volumes are read
    std::vector<int> dropped;  // the lines the log names; none: the file is not set aside
    std::vector<std::string> logged;  // parts of the log
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. It prints the case name instead of the raw contents.
void PrintTo(const Loaded& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SettingsLoad : public SettingsFile, public ::testing::WithParamInterface<Loaded> {};

TEST_P(SettingsLoad, KeepsEveryLineThatReadsAndClampsVolumes) {
    const Loaded& c = GetParam();
    writeFile(file, c.text);
    rt::LogCapture log;
    rt::Settings s(file);
    // A value out of range is replaced in memory and logged: 7 becomes 1, -0.5 becomes 0 and nan
    // becomes 1. A volume that is not in the file is not added by reading it, which is why most of
    // the expected values have none.
    for (const char* key : {"MusicVolume", "SoundVolume"}) s.getFloatWithin(key, 0, 1, 1);
    // The comparison runs after the volume reads because those reads change what is stored.
    EXPECT_TRUE(s.values() == c.kept) << rt::Settings::serialize(s.values());

    std::string text;
    for (auto& l : log.lines()) text += l + "\n";
    for (int line : c.dropped) EXPECT_NE(text.find("line " + std::to_string(line) + ":"), std::string::npos) << text;
    for (auto& part : c.logged) EXPECT_NE(text.find(part), std::string::npos) << text;
    auto aside = rt::Settings::damagedPath(file);
    // Clamping a volume is not damage. The file stays where it is and the log has one line for
    // each clamped value. An unreadable line sets the file aside, and a single log line covers
    // every line dropped.
    if (c.dropped.empty()) {
        EXPECT_EQ(linesAbout(log), c.logged.size()) << text;  // one a clamped volume
        EXPECT_FALSE(std::filesystem::exists(aside));
    } else {
        EXPECT_EQ(linesAbout(log), 1u) << text;
        EXPECT_EQ(readFile(dir / "settings.txt.damaged"), c.text);
    }

    // What was kept and clamped is what goes back to disk, and nothing else.
    ASSERT_TRUE(s.saveIfUnsaved());
    // When nothing could be read, the damaged file has been moved away and there is nothing to
    // write, so no settings file may exist here. In the other cases there must be one.
    ASSERT_EQ(std::filesystem::exists(file), !c.kept.empty());
    if (!c.kept.empty()) {
        EXPECT_TRUE(rt::Settings(file).values() == c.kept) << readFile(file);
    }
}

// A byte-order mark at the start is skipped, so the first key reads as "Age" and no line is
// dropped. A file torn in the middle of a string loses that line only. Infinities clamp to the
// nearer bound: inf to 1 and -inf to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoad,
    ::testing::Values(
        Loaded{"truncated last line", "AdsOn = int:1\nAge = int:20\nMusicVol", {{"AdsOn", 1}, {"Age", 20}}, {3}, {}},
        Loaded{"torn in a value", "Age = int:20\nRateApp = string:\"ye", {{"Age", 20}}, {2}, {"not closed"}},
        Loaded{"byte-order mark",
               "\xEF\xBB\xBF"
               "Age = int:20\nAdConsent = int:0\n",
               {{"Age", 20}, {"AdConsent", 0}},
               {},
               {}},
        Loaded{"garbage middle line",
               "AdsOn = int:1\n\x01\x02 garbage\nAge = int:20\n",
               {{"AdsOn", 1}, {"Age", 20}},
               {2},
               {"keeping the 2 settings"}},
        Loaded{"not a number",
               "MusicVolume = float:nan\nSoundVolume = float:0.5\n",
               {{"MusicVolume", 1.0f}, {"SoundVolume", 0.5f}},
               {},
               {"\"MusicVolume\" is nan"}},
        Loaded{"infinite",
               "MusicVolume = float:inf\nSoundVolume = float:-inf\n",
               {{"MusicVolume", 1.0f}, {"SoundVolume", 0.0f}},
               {},
               {"\"MusicVolume\" is inf", "\"SoundVolume\" is -inf"}},
        Loaded{"below zero",
               "SoundVolume = float:-0.5\n",
               {{"SoundVolume", 0.0f}},
               {},
               {"\"SoundVolume\" is -0.5, not within 0 to 1; taking 0"}},
        Loaded{"above one",
               "MusicVolume = float:7\n",
               {{"MusicVolume", 1.0f}},
               {},
               {"\"MusicVolume\" is 7, not within 0 to 1; taking 1"}},
        Loaded{"nothing reads", "garbage\nmore garbage", {}, {1, 2}, {"starting with empty settings"}}),
    [](const auto& info) {
        // The same mapping as for the damage cases: "below zero" becomes "below_zero".
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

TEST_F(SettingsFile, AHundredBadLinesAreCountedNotAllNamed) {
    std::string text = "Age = int:20\n";
    for (int i = 0; i < 100; ++i) text += "bad\n";
    writeFile(file, text);
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_EQ(s.getInt("Age"), 20);
    ASSERT_EQ(linesAbout(log), 1u);
    const std::string line = log.lines().back();
    EXPECT_NE(line.find("line 11:"), std::string::npos) << line;
    EXPECT_EQ(line.find("line 12:"), std::string::npos) << line;
    EXPECT_NE(line.find("and 90 more lines"), std::string::npos) << line;
}

// Files set aside get a numbered name when the plain one is taken. The loads run in separate
// scopes, so each starts from what is on disk at that moment.
TEST_F(SettingsFile, ASecondDamagedFileDoesNotReplaceTheFirstKeptAside) {
    writeFile(file, "first damage");
    { rt::Settings s(file); }
    writeFile(file, "second damage");
    { rt::Settings s(file); }
    EXPECT_EQ(readFile(dir / "settings.txt.damaged"), "first damage");
    // The first copy keeps the plain name and the newer one takes ".2", so a later failure cannot
    // overwrite what was kept earlier.
    EXPECT_EQ(readFile(dir / "settings.txt.damaged.2"), "second damage");
}

TEST_F(SettingsFile, AFolderWhereTheFileShouldBeLoadsEmptyAndIsMovedAside) {
    // The inner folder makes the obstacle non-empty, so it can be neither removed as an empty
    // folder nor replaced by renaming a file over it. It has to be moved away with its contents.
    std::filesystem::create_directories(file / "inner");
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    EXPECT_EQ(linesAbout(log), 1u);
    s.setInt("A", 1);
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.txt.damaged" / "inner"));
}

TEST_F(SettingsFile, AFifoWhereTheFileShouldBeIsRefusedWithoutWaitingForAWriter) {
    // Opening a FIFO for reading normally blocks until a writer opens the other end, which would
    // hang the game at start.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno);
    // Should the load block on the FIFO, the watchdog opens its other end, which lets it go on.
    std::atomic<bool> loaded{false}, unblocked{false};
    std::thread watchdog([&] {
        // Gives the load up to 600 waits of 50 ms, about 30 seconds, before stepping in, and ends
        // early once it has finished.
        for (int i = 0; i < 600 && !loaded; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        while (!loaded) {
            // A non-blocking open for writing fails while the FIFO has no reader. If it succeeds,
            // the load is sitting in its own open, and this both records that and releases it.
            int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                unblocked = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    rt::LogCapture log;
    // An optional delays construction until the watchdog is running and the log is being captured,
    // and keeps the object usable after the join.
    std::optional<rt::Settings> s;
    s.emplace(file);
    // This must be set before the join, because the watchdog loops until it sees it.
    loaded = true;
    // The join comes before any ASSERT that could return early. Destroying a thread that is still
    // joinable would end the whole process.
    watchdog.join();
    EXPECT_FALSE(unblocked) << "the load waited on the FIFO";
    EXPECT_TRUE(s->values().empty());
    ASSERT_EQ(linesAbout(log), 1u);
    EXPECT_NE(log.lines().back().find("a FIFO, not a regular file"), std::string::npos) << log.lines().back();
    // Moved aside, so the next save writes a plain file.
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "settings.txt.damaged"));
    s->setInt("A", 1);
    ASSERT_TRUE(s->save());
    EXPECT_EQ(rt::Settings(file).getInt("A"), 1);
}

TEST_F(SettingsFile, ADeviceWhereTheFileShouldBeIsRefused) {
    // Reading /dev/null gives no bytes at once, just like an empty file. Only a check of the
    // file's type can tell the two apart.
    std::filesystem::create_symlink("/dev/null", file);
    rt::LogCapture log;
    rt::Settings s(file);
    EXPECT_TRUE(s.values().empty());
    ASSERT_EQ(linesAbout(log), 1u);
    // The message describes what the link points to, so the type check follows links, while moving
    // it aside acts on the link itself.
    EXPECT_NE(log.lines().back().find("a character device, not a regular file"), std::string::npos)
        << log.lines().back();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "settings.txt.damaged"));  // the link moved, not the device
}

// --- when it saves ----------------------------------------------------------------------------

class SettingsSaves : public SettingsFile {
protected:
    void SetUp() override {
        // The base setup must still run, or these tests would write their log lines to the output.
        SettingsFile::SetUp();
        // Time is whatever the test puts in this field, so a one-second wait is just an addition
        // and no test has to sleep.
        s.setClock([this] { return now; });
        s.setFaultHook([this](rt::FileStep step) {
            // The hook is called at each step of a write. Counting the rename counts the saves
            // that got as far as replacing the file, and returning 0 lets the step go ahead.
            writes += step == rt::FileStep::Rename;
            return 0;
        });
    }
    double now = 100;
    int writes = 0;
    // Declared last, so it is destroyed before the fields its clock and hook refer to.
    rt::Settings s{file};
};

TEST_F(SettingsSaves, OnlyAChangeIsUnsavedAndSaveIfUnsavedWritesOnlyThen) {
    EXPECT_FALSE(s.unsaved());
    // With nothing to write, this reports success, so callers can treat false as a real failure.
    EXPECT_TRUE(s.saveIfUnsaved());
    s.saveIfDue();
    EXPECT_EQ(writes, 0);

    s.setInt("AdConsent", 0);
    EXPECT_TRUE(s.unsaved());
    EXPECT_TRUE(s.saveIfUnsaved());
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(s.unsaved());

    // Setting what is stored already, or deleting what is not there, changes nothing.
    s.setInt("AdConsent", 0);
    // Both calls follow a save, so if either marked the settings as changed, an identical file
    // would be written for nothing.
    s.deleteKey("Missing");
    EXPECT_FALSE(s.unsaved());
    s.deleteKey("AdConsent");
    EXPECT_TRUE(s.unsaved());
}

TEST_F(SettingsSaves, ADragWritesAtMostOnceASecondAndItsLastValue) {
    // Three seconds of a slider dragged at 24 frames a second, one step a frame.
    for (int frame = 0; frame < 72; ++frame) {
        now += 1.0 / 24;
        // Runs before the new value is set, as a frame loop would do, so a write that comes due
        // here stores the step from the frame before.
        s.saveIfDue();
        s.setFloat("MusicVolume", float(frame) / 100);
        s.saveSoon();
    }
    EXPECT_EQ(writes, 3);  // the first step, then one a second
    EXPECT_TRUE(s.unsaved());
    EXPECT_TRUE(s.saveIfUnsaved());  // the release
    EXPECT_EQ(writes, 4);
    // The last step was 71 / 100. Only the release stored it, because the write before it held an
    // earlier step.
    EXPECT_EQ(rt::Settings(file).getFloat("MusicVolume"), 0.71f);

    // A step left waiting is written once its second is up, without another change.
    s.setFloat("MusicVolume", 0.5f);
    s.saveSoon();
    EXPECT_EQ(writes, 4);
    now += 1;
    s.saveIfDue();
    EXPECT_EQ(writes, 5);
    EXPECT_EQ(rt::Settings(file).getFloat("MusicVolume"), 0.5f);
}

TEST_F(SettingsSaves, AFailedCoalescedSaveWaitsForTheNextChangeInsteadOfRetryingEverySecond) {
    // Replaces the fixture's hook to count attempts at the opening step. The save fails there and
    // never reaches the rename, so the fixture's count would stay at zero.
    s.setFaultHook([this](rt::FileStep step) {
        writes += step == rt::FileStep::Open;
        return step == rt::FileStep::Open ? ENOSPC : 0;
    });
    rt::LogCapture log;
    s.setFloat("MusicVolume", 0.5f);
    s.saveSoon();
    for (int i = 0; i < 10; ++i) {
        now += 1;
        s.saveIfDue();
    }
    // Ten seconds of due checks add no further attempt. One failure gives one log line, where a
    // retry every second would fill the log for as long as the disk is full.
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(linesAbout(log), 1u);
    EXPECT_TRUE(s.unsaved());
    s.setFloat("MusicVolume", 0.6f);
    s.saveSoon();
    // A new change clears the wait, and since more than a second has passed, the attempt is made
    // at once.
    EXPECT_EQ(writes, 2);
}

// --- reading -----------------------------------------------------------------------------------

TEST(SettingsValues, DefaultsForMissingKeysAndTheTypeIsChecked) {
    // Without a path the settings live in memory only, which is enough to test the getters.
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
    // A default does not hide a wrong type. The last two reads pass 3 and must still throw,
    // because the default is only for a missing key.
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
            ADD_FAILURE() << "no TypeError for " << r.key;
        } catch (const rt::TypeError& e) {
            // The message has to hold the key in quotes, so that a log shows which setting was
            // read with the wrong type.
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

TEST(SettingsValues, InMemorySettingsSaveWithoutWriting) {
    rt::Settings s;
    s.setInt("A", 1);
    // Saving without a file counts as success, so code that checks the result works the same with
    // in-memory settings.
    EXPECT_TRUE(s.save());
    EXPECT_TRUE(s.file().empty());
}

// --- saving when things go wrong ----------------------------------------------------------

class SettingsCrash : public SettingsFile, public ::testing::WithParamInterface<rt::FileStep> {};

TEST_P(SettingsCrash, ACrashAtAnyStepLeavesTheOldFileWhole) {
    {
        // Writes a complete old file first, which gives the interrupted save something to destroy
        // if it did not go through a temporary file.
        rt::Settings s(file);
        s.setInt("Age", 20);
        s.setFloat("MusicVolume", 0.5f);
        ASSERT_TRUE(s.save());
    }
    const std::string before = readFile(file);
    rt::Settings s(file);
    s.setInt("Age", 21);
    // Makes the new content far larger than the old, so any part of it that reached the real file
    // would show in the comparison.
    s.setString("Big", std::string(100000, 'x'));
    rt::FileStep at = GetParam();
    // Stops the save at one chosen step and lets the steps before it happen for real.
    s.setFaultHook([at](rt::FileStep step) { return step == at ? rt::kCrashHere : 0; });
    EXPECT_FALSE(s.save());

    // What a restart finds: the old values, whole (or the new ones once renamed).
    rt::Settings after(file);
    // Syncing the folder comes after the rename, so the new content is already in place when this
    // step is interrupted. At every earlier step the old file must be unchanged byte for byte.
    if (at == rt::FileStep::SyncFolder) {
        EXPECT_EQ(after.getInt("Age"), 21);
    } else {
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(after.getInt("Age"), 20);
        EXPECT_EQ(after.getFloat("MusicVolume"), 0.5f);
    }
    // An interrupted save must not look like damage at the next start, or the player's good file
    // would be moved away.
    EXPECT_FALSE(std::filesystem::exists(rt::Settings::damagedPath(file)));

    // The restarted game saves over the left-over temporary file.
    after.setInt("Age", 30);
    EXPECT_TRUE(after.save());
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 30);
    // The listing has only the settings file, so whatever the interrupted save left behind is gone
    // after one good save.
    EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});
}

INSTANTIATE_TEST_SUITE_P(Steps, SettingsCrash,
                         ::testing::Values(rt::FileStep::Open, rt::FileStep::Write, rt::FileStep::Sync,
                                           rt::FileStep::Rename, rt::FileStep::SyncFolder));

TEST_F(SettingsFile, AProcessKilledBetweenWriteAndRenameLeavesTheOldFileWhole) {
    {
        rt::Settings s(file);
        s.setInt("Age", 20);
        ASSERT_TRUE(s.save());
    }
    const std::string before = readFile(file);
    // The "fast" style forks without re-running the test, so the child writes to this folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The block runs in a child process. Exit code 3 can come only from the hook at the rename
    // step. If the save returned instead, the child would exit with 0 and the test would fail.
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
    // Reading through Settings ignores the left-over temporary file: the new value 99 sits in it,
    // yet the load gives 20.
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 20);
    // The new content was written in full to the temporary file before the kill.
    auto left = rt::atomicTempFiles(file);
    // Unlike a save that fails with an error, a killed process cannot clean up, so exactly one
    // temporary file remains.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(readFile(left[0]).find("Age = int:99"), std::string::npos);
}

// One simulated disk error: the step that fails and the errno value it fails with.
struct DiskFault {
    const char* what;
    rt::FileStep step;
    int error;
};

class SettingsDiskFault : public SettingsFile, public ::testing::WithParamInterface<DiskFault> {};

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
    // Returning an errno value makes that step fail as if the system had reported it. The other
    // steps return 0 and run normally.
    s.setFaultHook([fault](rt::FileStep step) { return step == fault.step ? fault.error : 0; });

    rt::LogCapture log;
    EXPECT_FALSE(s.save());
    ASSERT_EQ(linesAbout(log), 1u);
    // The system's own error text must be in the log line, so that a full disk can be told from a
    // missing permission.
    EXPECT_NE(log.lines().back().find(std::strerror(fault.error)), std::string::npos) << log.lines().back();
    EXPECT_EQ(s.getInt("Age"), 21);  // still in memory
    // When the folder sync fails, the rename has already put the new content in place, so the old
    // bytes can no longer be expected. For the other steps the old file stays and the temporary
    // one is removed.
    if (fault.step != rt::FileStep::SyncFolder) {
        EXPECT_EQ(readFile(file), before);
        EXPECT_EQ(platformtest::listDir(dir.path()), std::vector<std::string>{"settings.txt"});  // temp removed
    }

    s.setFaultHook({});  // the disk has room again
    // Nothing was changed since the failure, so this works only because a failed save keeps its
    // change pending.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 21);
}

// These names hold only letters, so they serve as test names without the replacement used for the
// tables above.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsDiskFault,
                         ::testing::Values(DiskFault{"FullDiskOnWrite", rt::FileStep::Write, ENOSPC},
                                           DiskFault{"FullDiskOnFlush", rt::FileStep::Sync, ENOSPC},
                                           DiskFault{"ReadOnlyFolder", rt::FileStep::Open, EROFS},
                                           DiskFault{"NoPermission", rt::FileStep::Open, EACCES},
                                           DiskFault{"RenameRefused", rt::FileStep::Rename, EACCES},
                                           DiskFault{"FolderFlushFails", rt::FileStep::SyncFolder, EIO}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsFile, AFolderThatCannotExistFailsTheSaveWithALogLine) {
    writeFile(dir / "blocker", "a file, not a folder");
    // The path runs through a regular file, so the folder "sub" can never be created under it,
    // whatever the permissions.
    rt::Settings s(dir / "blocker" / "sub" / "settings.txt");
    s.setInt("A", 1);
    // Capturing starts after construction, so the line counted below comes from the save and not
    // from the load.
    rt::LogCapture log;
    EXPECT_FALSE(s.save());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("blocker"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(s.getInt("A"), 1);
}

// --- where the file lives ---------------------------------------------------------------------

TEST(SettingsDataDir, FollowsXdgDataHomeElseHome) {
    using platformtest::ScopedEnv;
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/xdg");
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/data/xdg/dressup"));
    }
    {
        // A relative XDG_DATA_HOME is ignored and the path falls back to .local/share under HOME.
        // Otherwise the place of the settings would depend on the folder the game was started
        // from.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/home/ana/.local/share/dressup"));
    }
    {
        // With no value at all the result is the same as with a relative one.
        ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/ana");
        EXPECT_EQ(rt::defaultDataDir("dressup"), std::filesystem::path("/home/ana/.local/share/dressup"));
    }
}

// --- two holders of one file (the game started twice) ------------------------------------------

struct Interleaved {
    const char* what;
    std::function<void(rt::Settings& a, rt::Settings& b)> play;  // each saves after its change
    // The whole content expected on disk after both have saved, so a key that is lost or brought
    // back by mistake fails the comparison.
    Values stored;
};

void PrintTo(const Interleaved& c, std::ostream* os) { *os << c.what; }

class SettingsShared : public SettingsFile, public ::testing::WithParamInterface<Interleaved> {};

// Both read the file before either changes it, as two game processes started together do.
TEST_P(SettingsShared, EachSaveKeepsWhatTheOtherStored) {
    writeFile(file, "MusicVolume = float:0.5\nSoundVolume = float:0.5\nLook1.01 = string:\"fusta=1\"\n");
    rt::Settings a(file), b(file);
    // A failed ASSERT inside the lambda returns from the lambda only, so the checks below still
    // run and show what reached the disk.
    GetParam().play(a, b);
    // Compares the file itself, since either object's memory may lack what the other saved last.
    EXPECT_EQ(rt::Settings::parse(readFile(file)), GetParam().stored);
    // A later save of either takes what is on disk as it is.
    a.setInt("Age", 20);
    ASSERT_TRUE(a.save());
    Values now = GetParam().stored;
    now["Age"] = 20;
    // Saving also brings the other holder's changes into memory. In DifferentKeys, a loaded
    // SoundVolume as 0.5 but holds 0.75 after this save.
    EXPECT_EQ(a.values(), now);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsShared,
    ::testing::Values(
        Interleaved{"DifferentKeys",
                    [](rt::Settings& a, rt::Settings& b) {
                        a.setFloat("MusicVolume", 0.25f);
                        ASSERT_TRUE(a.save());
                        // b still has the old MusicVolume of 0.5 in memory. Its save must write
                        // only the key it changed over what is on disk, so a's 0.25 stays.
                        b.setFloat("SoundVolume", 0.75f);
                        ASSERT_TRUE(b.save());
                    },
                    {{"MusicVolume", 0.25f}, {"SoundVolume", 0.75f}, {"Look1.01", std::string("fusta=1")}}},
        Interleaved{"NewKeysOnBothSides",
                    [](rt::Settings& a, rt::Settings& b) {
                        a.setString("Look1.02", "fusta=2");
                        ASSERT_TRUE(a.save());
                        b.setString("Look2.01", "jacheta=1");
                        ASSERT_TRUE(b.save());
                        // The second save by a happens after b added Look2.01, which a has not
                        // seen before. The merge has to pick it up and not drop it as unknown.
                        a.setString("Look1.03", "fusta=3");
                        ASSERT_TRUE(a.save());
                    },
                    {{"MusicVolume", 0.5f},
                     {"SoundVolume", 0.5f},
                     {"Look1.01", std::string("fusta=1")},
                     {"Look1.02", std::string("fusta=2")},
                     {"Look1.03", std::string("fusta=3")},
                     {"Look2.01", std::string("jacheta=1")}}},
        Interleaved{"ADeleteAndASet",
                    [](rt::Settings& a, rt::Settings& b) {
                        a.deleteKey("Look1.01");
                        ASSERT_TRUE(a.save());
                        // b loaded Look1.01 before a deleted it. Its save must not bring the key
                        // back, because b never changed it.
                        b.setFloat("MusicVolume", 1.0f);
                        ASSERT_TRUE(b.save());
                    },
                    {{"MusicVolume", 1.0f}, {"SoundVolume", 0.5f}}},
        Interleaved{"OneKeyTheLaterSaveWins",
                    [](rt::Settings& a, rt::Settings& b) {
                        // b sets its value first but saves last, and its 0.1 is what stays. The
                        // order of the saves decides, not the order of the changes.
                        b.setFloat("MusicVolume", 0.1f);
                        a.setFloat("MusicVolume", 0.9f);
                        ASSERT_TRUE(a.save());
                        ASSERT_TRUE(b.save());
                    },
                    {{"MusicVolume", 0.1f}, {"SoundVolume", 0.5f}, {"Look1.01", std::string("fusta=1")}}},
        Interleaved{"AFailedSaveAppliesItsChangesAtTheNextOne",
                    [](rt::Settings& a, rt::Settings& b) {
                        // The failure leaves a's change pending while b saves its own. When a is
                        // written later, 0.3 goes on top of b's file and b's 0.6 remains.
                        a.setFaultHook([](rt::FileStep step) { return step == rt::FileStep::Write ? ENOSPC : 0; });
                        a.setFloat("MusicVolume", 0.3f);
                        EXPECT_FALSE(a.save());
                        b.setFloat("SoundVolume", 0.6f);
                        ASSERT_TRUE(b.save());
                        a.setFaultHook({});
                        ASSERT_TRUE(a.saveIfUnsaved());
                    },
                    {{"MusicVolume", 0.3f}, {"SoundVolume", 0.6f}, {"Look1.01", std::string("fusta=1")}}}),
    [](const auto& info) { return std::string(info.param.what); });

// --- what a file may hold --------------------------------------------------------------------

TEST_F(SettingsFile, AFileOverItsLimitIsSetAsideUnreadWithOneLogLine) {
    // Every line is valid, so the empty result below can come only from the size limit and not
    // from bad lines. The loop that follows stops at the first size above 4096.
    std::string big;
    while (big.size() <= 4096) big += "Stranger" + std::to_string(big.size()) + " = int:1\n";
    writeFile(file, big);
    rt::LogCapture log;
    rt::Settings s(file, {.maxBytes = 4096, .keeps = {}});
    EXPECT_TRUE(s.values().empty());
    ASSERT_EQ(linesAbout(log), 1u);
    EXPECT_NE(log.lines()[0].find("larger than the 4096 bytes"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(readFile(dir / "settings.txt.damaged"), big);
    s.setInt("Age", 20);
    ASSERT_TRUE(s.save());
    // Only the new key is on disk. Nothing from the oversized file is merged in, because it was
    // moved away before the save.
    EXPECT_EQ(rt::Settings::parse(readFile(file)), (Values{{"Age", 20}}));
}

TEST_F(SettingsFile, KeysTheRulesDoNotKeepAreDroppedWithOneLineAndNotWrittenBack) {
    std::string text = "Look1.01 = string:\"fusta=1\"\n";
    for (int i = 0; i < 1000; ++i) text += "Stranger" + std::to_string(i) + " = int:" + std::to_string(i) + "\n";
    writeFile(file, text);
    // rfind with position 0 can match only at the start, so this is a prefix test: "Look1.01"
    // passes and "Stranger0" does not.
    auto isLook = [](const std::string& k) { return k.rfind("Look", 0) == 0; };
    rt::LogCapture log;
    rt::Settings s(file, {.keeps = isLook});
    EXPECT_EQ(s.values(), (Values{{"Look1.01", std::string("fusta=1")}}));
    ASSERT_EQ(linesAbout(log), 1u);
    EXPECT_NE(log.lines()[0].find("holds 1000 keys that do not belong there"), std::string::npos) << log.lines()[0];
    // Five of the 1000 keys are named and the other 995 only counted, which keeps the log line
    // short however many there are.
    EXPECT_NE(log.lines()[0].find("and 995 more"), std::string::npos) << log.lines()[0];
    // Nor from another writer's file at a save's merge.
    writeFile(file, readFile(file) + "Intruder = int:1\n");
    s.setString("Look1.02", "fusta=2");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(rt::Settings::parse(readFile(file)),
              (Values{{"Look1.01", std::string("fusta=1")}, {"Look1.02", std::string("fusta=2")}}));
}

// --- stored files that outlive their holders ---------------------------------------------------

TEST_F(SettingsFile, AWriteThatFailedOutlivesItsHolderUntilOneGoesThrough) {
    // Declared outside the block because the hook refers to it and goes on being called after the
    // holder is gone.
    bool full = true;
    {
        auto held = rt::openStoredFile(file);
        held->setFaultHook([&full](rt::FileStep step) { return full && step == rt::FileStep::Write ? ENOSPC : 0; });
        held->setInt("Age", 20);
        EXPECT_FALSE(held->save());
    }  // its holder is gone (the scene that made the change)
    // The write step failed before any rename, so the change exists only in memory at this point.
    EXPECT_FALSE(std::filesystem::exists(file));
    {
        auto again = rt::openStoredFile(file);  // the same file, its change waiting
        // Opening the path again returns the waiting settings instead of reading the disk, where
        // Age was never stored.
        EXPECT_TRUE(again->unsaved());
        EXPECT_EQ(again->getInt("Age"), 20);
    }
    // The hook is still attached to the kept settings, so this attempt fails as well. The change
    // must stay waiting and not be given up after one retry.
    EXPECT_FALSE(rt::saveStoredFiles());  // still full: kept again
    full = false;
    EXPECT_TRUE(rt::saveStoredFiles());
    EXPECT_EQ(rt::Settings(file).getInt("Age"), 20);
    // Written and let go of: the next opening reads the file anew.
    writeFile(file, "Age = int:30\n");
    // The file was changed by hand after the successful write. Getting 30 and not 20 shows that
    // the settings held in memory were released once stored.
    EXPECT_EQ(rt::openStoredFile(file)->getInt("Age"), 30);
    // With nothing left to write, the call reports success.
    EXPECT_TRUE(rt::saveStoredFiles());
}

}  // namespace
