#include "rt/app.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "rt/log.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"

#ifndef DRESSUP_APP_ID
#define DRESSUP_APP_ID "com.example.dressup"
#endif
#ifndef DRESSUP_APP_VERSION
#define DRESSUP_APP_VERSION "0.0.0"
#endif

extern char** environ;

namespace rt {
namespace {

// Openers still running, so tests (and shutdown) can wait for them.
struct OpenerCount {
    std::mutex mutex;
    std::condition_variable cv;
    int running = 0;
};
OpenerCount& openers() {
    static OpenerCount* c = new OpenerCount;   // detached reapers may outlive statics
    return *c;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Why the address may not be handed to the system, or empty when it may.
std::string refusal(const std::string& url) {
    if (url.empty()) return "the address is empty";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "the address holds a control character";
    size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? "" : lower(url.substr(0, colon));
    if (scheme == "http" || scheme == "https") {
        if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3) return "the address has no host";
        return {};
    }
    if (scheme == "mailto") return {};
    return "only http, https and mailto addresses are opened";
}

// Starts argv[0] from PATH with the arguments as they are (no shell), and reaps it on a
// detached thread. Returns 0 or the errno of the failed start.
int spawnDetached(const std::vector<std::string>& args, const std::string& url) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);   // keep our stdout (--dump-tree) clean
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    int err = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return err;

    auto& c = openers();
    {
        std::lock_guard lock(c.mutex);
        ++c.running;
    }
    std::string program = args[0];
    std::thread([pid, program, url] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log("The system opener ", program, " could not open \"", url, "\" (exit status ",
                WEXITSTATUS(status), ").");
        else if (WIFSIGNALED(status))
            log("The system opener ", program, " was stopped by signal ", WTERMSIG(status), " while opening \"", url, "\".");
        auto& c = openers();
        std::lock_guard lock(c.mutex);
        --c.running;
        c.cv.notify_all();
    }).detach();
    return 0;
}

}  // namespace

std::string App::identifier() const { return DRESSUP_APP_ID; }
std::string App::version() const { return DRESSUP_APP_VERSION; }

Reachability App::reachability() const {
    if (reachOverride_ >= 0) {
        int v = std::min(reachOverride_, static_cast<int>(Reachability::LocalNetwork));
        return static_cast<Reachability>(v);
    }
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::None;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? Reachability::LocalNetwork : Reachability::None;
}

bool App::openLink(const std::string& url) {
    if (std::string why = refusal(url); !why.empty()) {
        log("Refused to open the address \"", url, "\": ", why, ".");
        return false;
    }
    if (opener_) {
        if (!opener_(url)) return false;
        opened_.push_back(url);
        return true;
    }
    if (int err = spawnDetached({openerProgram_, url}, url); err != 0) {
        log("Could not open the address \"", url, "\": ", openerProgram_, " could not be started (",
            std::strerror(err), ").");
        return false;
    }
    opened_.push_back(url);
    return true;
}

void App::quit() {
    if (quitHandler_) {
        quitHandler_();
        return;
    }
    auto& s = services();
    if (s.settings && !s.settings->save()) log("The stored settings could not be saved on quit.");
    World* w = s.world ? s.world : World::currentOrNull();
    if (w) w->quit();
}

void App::waitForOpeners() {
    auto& c = openers();
    std::unique_lock lock(c.mutex);
    c.cv.wait(lock, [&] { return c.running == 0; });
}

const char* platformName(Platform p) {
    switch (p) {
        case Platform::Desktop: return "Desktop";
        case Platform::Android: return "Android";
    }
    return "Unknown";
}

}  // namespace rt
