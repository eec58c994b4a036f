// Processes killed at random moments while they save looks: every save a process was told went
// through is on disk, the records always read, every picture is whole, and what the killed
// writes left is cleared by the next opening of the closet.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "game/looks/look.h"
#include "game/looks/look_store.h"
#include "rt/atomic_file.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "rt/settings.h"

namespace {

namespace fs = std::filesystem;
using game::Look;
using game::LookStore;

// The k-th save of run r: which slot, and the look's text as the store writes it.
int slotOf(int r, int k) { return (r * 5 + k) % LookStore::kSlots + 1; }
std::string textOf(int r, int k) {
    std::string why;
    auto look = Look::parse(
        1, "coafura=" + std::to_string(r % 9) + " fusta=" + std::to_string(k % 8 + 1) + " front=0 back=0", why);
    return look ? look->text() : "?" + why;
}

rt::PixelBuffer picture(int r) {
    rt::PixelBuffer p;
    p.width = LookStore::kThumbWidth;
    p.height = LookStore::kThumbHeight;
    p.channels = 4;
    p.data.resize(size_t(p.width) * p.height * 4);
    for (size_t i = 0; i < p.data.size(); ++i) p.data[i] = uint8_t(i * 7 + r);
    return p;
}

// The child: saves until killed, telling the parent of each save that went through.
[[noreturn]] void saveUntilKilled(const fs::path& data, int r, int ack) {
    rt::logging::setQuiet(true);
    LookStore store(data);
    rt::PixelBuffer thumb = picture(r);
    for (int k = 0;; ++k) {
        std::string why;
        auto look = Look::parse(1, textOf(r, k), why);
        if (!look || !store.save(1, slotOf(r, k), *look, thumb)) ::_exit(3);
        char c = 'k';
        if (::write(ack, &c, 1) != 1) ::_exit(4);
    }
}

bool isTemp(const fs::path& p) { return rt::isAtomicTempName(p.filename().string()); }

TEST(LooksKilled, EveryAcknowledgedSaveOutlivesAKillAndNothingIsLeftHalfWritten) {
    rt::logging::setQuiet(true);
    const fs::path work = fs::temp_directory_path() / ("dressup-looks-killed-" + std::to_string(::getpid()));
    const fs::path data = work / "data";
    fs::remove_all(work);
    fs::create_directories(data);
    std::mt19937 rng(330);
    std::map<int, std::string> expected;  // slot -> the text last known on disk
    int temps = 0, saves = 0;
    int window = 30000;  // microseconds
    const int kills = 330;
    for (int r = 0; r < kills; ++r) {
        SCOPED_TRACE("kill " + std::to_string(r));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveUntilKilled(data, r, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(std::uniform_int_distribution<int>(0, window)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        int acked = 0;
        char buf[256];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) acked += int(n);
        ::close(fds[0]);
        saves += acked;
        // A few saves a run, however long a save takes on this build.
        if (acked == 0 && window < 2000000) window += window / 4;
        else if (acked > 6) window -= window / 5;
        for (int k = 0; k < acked; ++k) expected[slotOf(r, k)] = textOf(r, k);

        // The records read whole; each acknowledged look is there, or the one in flight
        // at the kill, which may have gone through unacknowledged.
        std::map<std::string, rt::Settings::Value> stored;
        if (fs::exists(data / "looks.txt")) {
            std::ifstream in(data / "looks.txt");
            std::stringstream text;
            text << in.rdbuf();
            ASSERT_NO_THROW(stored = rt::Settings::parse(text.str()));
        }
        const int inflight = slotOf(r, acked);
        for (auto& [slot, text] : expected) {
            auto it = stored.find(LookStore::key(1, slot));
            ASSERT_NE(it, stored.end()) << "slot " << slot << " is lost";
            const std::string& now = std::get<std::string>(it->second);
            if (slot == inflight && now == textOf(r, acked)) continue;
            EXPECT_EQ(now, text) << "slot " << slot;
        }
        if (auto it = stored.find(LookStore::key(1, inflight)); it != stored.end())
            expected[inflight] = std::get<std::string>(it->second);
        // Every picture in place is whole; a record never names a slot without one.
        for (auto& [key, v] : stored) {
            int slot = std::stoi(key.substr(key.size() - 2));
            fs::path png = data / "looks" / ("look1-" + key.substr(key.size() - 2) + ".png");
            ASSERT_TRUE(fs::exists(png)) << "no picture for slot " << slot;
            EXPECT_NO_THROW(rt::png::decodeFile(png.string())) << png;
        }
        for (auto& e : fs::recursive_directory_iterator(data)) temps += isTemp(e.path());
    }
    EXPECT_GT(expected.size(), 6u) << "too few saves went through to tell anything";
    // The next opening clears what the killed writes left.
    { LookStore open(data); }
    for (auto& e : fs::recursive_directory_iterator(data)) EXPECT_FALSE(isTemp(e.path())) << e.path();
    RecordProperty("acknowledged_saves", saves);
    RecordProperty("temporaries_left_by_kills", temps);
    fs::remove_all(work);
}

// Links someone planted at the records, at a picture or at the temporary names their writes
// take: the file they point at stays untouched, and the look is saved.
TEST(LooksPlantedLinks, LeaveTheFileTheyPointAtUntouched) {
    rt::logging::setQuiet(true);
    const fs::path work = fs::temp_directory_path() / ("dressup-looks-links-" + std::to_string(::getpid()));
    const char* planted[] = {"looks.txt", "looks/look1-02.png", ".looks.txt.tmp", ".looks.txt.0123456789abcdef.tmp",
                             "looks/.look1-02.png.0123456789abcdef.tmp"};
    for (const char* name : planted) {
        SCOPED_TRACE(name);
        fs::remove_all(work);
        const fs::path data = work / "data", victim = work / "elsewhere" / "victim.txt";
        fs::create_directories(data / "looks");
        fs::create_directories(victim.parent_path());
        std::ofstream(victim) << "not the game's";
        fs::create_symlink(victim, data / name);
        rt::setTempNameSource([n = 0]() mutable { return n++ == 0 ? "0123456789abcdef" : "fedcba9876543210"; });
        {
            LookStore store(data);
            std::string why;
            auto look = Look::parse(1, textOf(1, 1), why);
            ASSERT_TRUE(look);
            EXPECT_TRUE(store.save(1, 2, *look, picture(1)));
        }
        rt::setTempNameSource({});
        std::ifstream in(victim);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "not the game's");
        EXPECT_FALSE(fs::is_symlink(data / "looks.txt"));
        EXPECT_FALSE(fs::is_symlink(data / "looks" / "look1-02.png"));
        EXPECT_EQ(LookStore(data).at(1, 2)->text(), textOf(1, 1));
    }
    fs::remove_all(work);
}

}  // namespace
