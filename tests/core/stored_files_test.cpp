// The player's files against what else shares their folders: links planted at the names the
// game writes, a write that another process is still making, and where the files go when
// the environment names no home folder.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <functional>

#include "game/config.h"
#include "rt/atomic_file.h"
#include "rt/desktop_java_bridge.h"
#include "rt/engine.h"
#include "rt/home_folder.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "support/headless/headless_game.h"
#include "support/platform_test_util.h"

namespace {

namespace fs = std::filesystem;
using platformtest::readFile;
using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;

constexpr const char* kMedia = "android.provider.MediaStore$Images$Media";
constexpr const char* kPlanted = "0123456789abcdef";  // the random part a planted link guessed
constexpr const char* kVictim = "someone else's file\n";

// One photo through the media store, as the game's gallery code makes it; its address or "".
std::string insertPhoto(rt::DesktopJavaBridge& j) {
    rt::PixelBuffer px;
    px.width = px.height = 4;
    px.channels = 3;
    px.data.assign(4 * 4 * 3, 200);
    rt::JavaBytes bytes = rt::png::encode(px);
    rt::JavaObject media = j.findClass(kMedia);
    rt::JavaObject player = j.findClass(game::config::kActivityClass);
    rt::JavaObject activity = j.getStaticObjectField(player, "currentActivity");
    rt::JavaObject resolver = j.callObject(activity, "getContentResolver");
    rt::JavaObject factory = j.findClass("android.graphics.BitmapFactory");
    rt::JavaObject bitmap =
        j.callStaticObject(factory, "decodeByteArray", {bytes, int32_t{0}, static_cast<int32_t>(bytes.size())});
    std::string uri = j.callStaticString(media, "insertImage", {resolver, bitmap, "test", "test"});
    for (auto h : {media, player, activity, resolver, factory, bitmap}) j.release(h);
    return uri;
}

// The names the next photo may take: this second's and the next few, in case the clock
// ticks over while the test plants its links.
std::vector<std::string> nextPhotoNames(int counter) {
    std::vector<std::string> out;
    for (time_t t = ::time(nullptr), end = t + 4; t < end; ++t) {
        tm l{};
        ::localtime_r(&t, &l);
        char buf[64];
        std::snprintf(buf, sizeof buf, "photo-%04d%02d%02d-%02d%02d%02d-%03d.png", l.tm_year + 1900, l.tm_mon + 1,
                      l.tm_mday, l.tm_hour, l.tm_min, l.tm_sec, counter);
        out.push_back(buf);
    }
    return out;
}

bool isLink(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

struct PlantedLink {
    const char* what;
    bool photo;  // the write is a photo; else a save of the stored settings
    // The names (in the gallery or the data folder) a link to someone else's file is put at.
    std::function<std::vector<std::string>()> names;
    // The random parts the next temporary names take (empty: random ones).
    std::vector<std::string> drawn;
    bool saved;  // the write still succeeds
};

class PlantedLinks : public ::testing::TestWithParam<PlantedLink> {
protected:
    void TearDown() override { rt::setTempNameSource({}); }
    TempDir dir;
    fs::path gallery = dir / "gallery", data = dir / "data", victim = dir / "elsewhere" / "victim.txt";
};

TEST_P(PlantedLinks, LeaveTheFileTheyPointAtUntouched) {
    const PlantedLink c = GetParam();
    fs::create_directories(gallery);
    fs::create_directories(data);
    fs::create_directories(victim.parent_path());
    writeFile(victim, kVictim);
    const fs::path folder = c.photo ? gallery : data;
    std::vector<fs::path> links;
    for (auto& n : c.names()) {
        links.push_back(folder / n);
        fs::create_symlink(victim, links.back());
    }
    if (!c.drawn.empty())
        rt::setTempNameSource(
            [drawn = c.drawn, i = size_t(0)]() mutable { return i < drawn.size() ? drawn[i++] : drawn.back(); });

    rt::LogCapture log;
    bool saved;
    fs::path written;
    const fs::path settingsFile = data / "settings.txt";
    if (c.photo) {
        rt::DesktopJavaBridge::Config config;
        config.galleryDir = gallery;
        config.activityClass = game::config::kActivityClass;
        rt::DesktopJavaBridge j{config};
        std::string uri = insertPhoto(j);
        saved = !uri.empty();
        written = j.fileForContentUri(uri);
    } else {
        writeFile(settingsFile, "Age = int:20\n");
        rt::Settings s(settingsFile);
        s.setInt("Age", 21);
        saved = s.save();
        written = settingsFile;
        EXPECT_EQ(s.getInt("Age"), 21);  // kept in memory either way
    }

    EXPECT_EQ(readFile(victim), kVictim);
    for (auto& l : links) EXPECT_TRUE(isLink(l)) << l << " was replaced";
    EXPECT_EQ(saved, c.saved);
    if (c.saved) {
        EXPECT_FALSE(isLink(written)) << written;
        if (c.photo) {
            EXPECT_EQ(readFile(written).substr(1, 3), "PNG") << written;
        } else {
            EXPECT_EQ(rt::Settings(settingsFile).getInt("Age"), 21);
        }
    } else {
        EXPECT_EQ(readFile(settingsFile), "Age = int:20\n");
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().find(std::strerror(EEXIST)), std::string::npos) << log.lines().back();
    }
    // Nothing of the write is left beside the links.
    for (auto& e : fs::directory_iterator(folder)) {
        if (e.path().filename().string()[0] != '.') continue;
        EXPECT_TRUE(isLink(e.path())) << e.path() << " was left";
    }
}

std::vector<std::string> withTemp(std::vector<std::string> names, const std::string& random) {
    for (auto& n : names) n = "." + n + (random.empty() ? "" : "." + random) + ".tmp";
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLinks,
    ::testing::Values(
        PlantedLink{"PhotoFixedTempName", true, [] { return withTemp(nextPhotoNames(1), ""); }, {}, true},
        PlantedLink{
            "PhotoGuessedTempName", true, [] { return withTemp(nextPhotoNames(1), kPlanted); }, {kPlanted, ""}, true},
        PlantedLink{"PhotoName", true, [] { return nextPhotoNames(1); }, {}, true},
        PlantedLink{"SettingsFixedTempName", false, [] { return withTemp({"settings.txt"}, ""); }, {}, true},
        PlantedLink{"SettingsGuessedTempName",
                    false,
                    [] { return withTemp({"settings.txt"}, kPlanted); },
                    {kPlanted, "fedcba9876543210"},
                    true},
        PlantedLink{"EverySettingsTempNameTaken",
                    false,
                    [] { return withTemp({"settings.txt"}, kPlanted); },
                    {kPlanted},
                    false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TempFiles, ANewOneEachWriteHiddenBesideItsTarget) {
    TempDir dir;
    fs::path file = dir / "settings.txt";
    fs::path a = rt::atomicTempPath(file), b = rt::atomicTempPath(file);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), dir.path());
    EXPECT_TRUE(rt::isAtomicTempName(a.filename().string(), "settings.txt")) << a;
    EXPECT_FALSE(rt::isAtomicTempName("settings.txt"));
    EXPECT_FALSE(rt::isAtomicTempName(".settings.txt.damaged", "settings.txt"));
}

TEST(TempFiles, ASweepForDeadWritesLeavesAWriteInProgressAlone) {
    TempDir dir;
    fs::path file = dir / "photo-1.png";
    size_t swept = 99, during = 0;
    auto r = rt::writeFileAtomically(
        file, "abc", 3,
        [&](rt::FileStep s) {
            if (s == rt::FileStep::Write) {
                swept = rt::removeDeadTempFiles(dir.path(), "photo-");
                during = rt::atomicTempFiles(file).size();
            }
            return 0;
        },
        true);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(swept, 0u);
    EXPECT_EQ(during, 1u);
    EXPECT_EQ(readFile(file), "abc");
    EXPECT_TRUE(rt::atomicTempFiles(file).empty());
}

// The sweep for dead writes lists the whole gallery, which holds any number of photos: it
// runs when the bridge starts, beside the game, and a photo's own frame does not list it.
TEST(TempFiles, ThePhotoDoesNotSweepTheGalleryItsStartAlreadyDid) {
    TempDir dir;
    const fs::path gallery = dir / "DressUp";
    fs::create_directories(gallery);
    const fs::path deadAtStart = rt::atomicTempPath(gallery / "photo-20260101-120000-001.png");
    writeFile(deadAtStart, "left by a killed write");
    rt::DesktopJavaBridge::Config config;
    config.activityClass = game::config::kActivityClass;
    config.galleryDir = gallery;
    rt::DesktopJavaBridge java(config);
    EXPECT_NE(insertPhoto(java), "");
    EXPECT_FALSE(fs::exists(deadAtStart));  // gone by the first photo
    // A dead write that appears later stays until the next start's sweep.
    const fs::path deadLater = rt::atomicTempPath(gallery / "photo-20260101-120000-002.png");
    writeFile(deadLater, "left by another process");
    EXPECT_NE(insertPhoto(java), "");
    EXPECT_TRUE(fs::exists(deadLater));
}

// --- where the files go without $HOME -----------------------------------------------------------

std::string passwdHome() {
    passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? pw->pw_dir : "";
}

class WithoutHome : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(WithoutHome, TheUsersPasswdEntryGivesTheHomeFolder) {
    const std::string home = passwdHome();
    ASSERT_FALSE(home.empty());
    TempDir config;  // no user-dirs.dirs
    ScopedEnv h("HOME", GetParam());
    ScopedEnv xdgData("XDG_DATA_HOME", std::nullopt);
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(rt::homeFolder(), fs::path(home));
    EXPECT_EQ(rt::defaultDataDir("dressup"), fs::path(home) / ".local/share/dressup");
    EXPECT_EQ(rt::defaultGalleryDir(), fs::path(home) / "Pictures/DressUp");
}

INSTANTIATE_TEST_SUITE_P(Home, WithoutHome,
                         ::testing::Values(std::nullopt, std::optional<std::string>(""),
                                           std::optional<std::string>("relative/home")),
                         [](const auto& info) {
                             return !info.param ? "Unset" : info.param->empty() ? "Empty" : "Relative";
                         });

// A user the passwd database does not know, and no $HOME: nothing is stored at a guessed
// folder. Run as a child that takes such a user id, so only root can.
TEST(NoHomeFolder, KeepsTheSettingsInMemoryAndSavesNoPhoto) {
    if (::geteuid() != 0) GTEST_SKIP() << "taking another user id needs root";
    uid_t stranger = 54321;
    while (::getpwuid(stranger)) ++stranger;
    TempDir work;
    ::chmod(work.path().c_str(), 0777);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            ScopedEnv h("HOME", std::nullopt);
            ScopedEnv xdgData("XDG_DATA_HOME", std::nullopt);
            ScopedEnv xdgConfig("XDG_CONFIG_HOME", std::nullopt);
            if (::chdir(work.path().c_str()) != 0 || ::setuid(stranger) != 0) ::_exit(10);
            if (!rt::homeFolder().empty() || !rt::defaultDataDir("dressup").empty() || !rt::defaultGalleryDir().empty())
                ::_exit(11);
            rt::LogCapture log;
            rt::EngineOptions o = testsupport::headlessOptions(work.path(), "MainMenu", {64, 36});
            o.dataDir.clear();
            o.galleryDir.clear();
            auto engine = testsupport::makeHeadlessEngine(o);
            auto* bridge = dynamic_cast<rt::DesktopJavaBridge*>(rt::platformServices().java);
            if (!engine->dataDir().empty() || !rt::services().settings->file().empty() || !bridge ||
                !bridge->galleryDir().empty())
                ::_exit(12);
            rt::services().settings->setInt("Age", 20);
            if (!rt::services().settings->save() || !insertPhoto(*bridge).empty()) ::_exit(13);
            const std::string why = "HOME is unset and there is no passwd entry for user " + std::to_string(stranger);
            int named = 0;
            for (auto& l : log.lines())
                named += l.find(why) != std::string::npos &&
                         (l.rfind("No data folder: ", 0) == 0 || l.rfind("No gallery folder: ", 0) == 0 ||
                          l.rfind("MediaStore: Failed to insert image (no gallery folder: ", 0) == 0);
            if (named != 3) ::_exit(14);
            if (!platformtest::listDir(work.path()).empty()) ::_exit(15);  // nothing at the working folder
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
