/*
 * Finds the user's home folder: an absolute HOME wins, otherwise the passwd entry of the real user
 * id is used. When neither gives one, the folder comes back empty and a companion call says why
 * both failed.
 */
#include "rt/home_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace rt {

namespace {

struct PasswdHome {
    std::string dir;
    std::string problem;  // when dir is empty
};

PasswdHome passwdHome() {
    const uid_t uid = ::getuid();
    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(hint > 0 ? static_cast<size_t>(hint) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int err;
    // The buffer doubles while the entry doesn't fit: from 1024 bytes it can reach 1 MiB, where
    // one last ERANGE ends the loop and is reported as unreadable.
    while ((err = ::getpwuid_r(uid, &entry, buf.data(), buf.size(), &found)) == ERANGE && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    const std::string who = "the passwd entry of user " + std::to_string(uid);
    if (err != 0) return {{}, who + " cannot be read (" + std::strerror(err) + ")"};
    // A lookup without a match returns 0 and leaves found null, so err alone cannot tell.
    if (!found) return {{}, "there is no passwd entry for user " + std::to_string(uid)};
    if (!entry.pw_dir || entry.pw_dir[0] != '/') return {{}, who + " names no absolute home folder"};
    // pw_dir points into buf, so it must be copied into the result here.
    return {entry.pw_dir, {}};
}

const char* homeVariable() {
    const char* h = std::getenv("HOME");
    return h && h[0] == '/' ? h : nullptr;
}

}  // namespace

std::filesystem::path homeFolder() {
    if (const char* h = homeVariable()) return h;
    return passwdHome().dir;
}

std::string homeFolderProblem() {
    if (homeVariable()) return {};
    PasswdHome p = passwdHome();
    if (!p.problem.empty()) {
        const char* h = std::getenv("HOME");
        std::string home = !h    ? "HOME is unset"
                           : !*h ? "HOME is empty"
                                 : "HOME (\"" + std::string(h) + "\") is not absolute";
        return home + " and " + p.problem;
    }
    return {};
}

}  // namespace rt
