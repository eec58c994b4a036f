// The desktop's opener for addresses and its network check.
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "rt/desktop_app.h"
#include "rt/log.h"

// Handed to posix_spawnp(), so the opener gets this process's environment.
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
    // Allocated once and not freed, so a reaper thread still running at exit finds a valid mutex.
    static OpenerCount* c = new OpenerCount;  // detached reapers may outlive statics
    return *c;
}

// Starts argv[0] from PATH with the arguments as they are (no shell), and reaps it on a
// detached thread. Returns 0 or the errno of the failed start.
int spawnDetached(const std::vector<std::string>& args, const std::string& url) {
    // These pointers lead into `args`, which must stay unchanged until the program is started. The
    // list has to end with a null pointer, and args[0] has to exist.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null as its input the opener cannot take what is typed into our terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);  // keep our stdout (--dump-tree) clean
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    // An empty mask, so signals blocked in the calling thread are not blocked in the opener too.
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Ignored signals stay ignored across exec. Resetting these two gives the opener the usual
    // behaviour on a broken pipe and when waiting for its own children.
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Without these flags the mask and the defaults set above would have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error comes back as the return value and not in errno; pid is meaningful only when it is
    // 0.
    int err = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return err;

    auto& c = openers();
    {
        std::lock_guard lock(c.mutex);
        // Counted before the thread starts, so waitForOpeners() cannot see zero while a reaper is
        // about to begin.
        ++c.running;
    }
    std::string program = args[0];
    // The thread outlives this call, so it takes copies of the strings.
    std::thread([pid, program, url] {
        int status = 0;
        // Waiting again after an interrupting signal makes sure that the child is reaped and its
        // status known.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            log("The system opener ", program, " could not open \"", url, "\" (exit status ", WEXITSTATUS(status),
                ").");
        else if (WIFSIGNALED(status))
            log("The system opener ", program, " was stopped by signal ", WTERMSIG(status), " while opening \"", url,
                "\".");
        auto& c = openers();
        // The count drops after the messages are logged, so a caller of waitForOpeners() finds
        // them already written.
        std::lock_guard lock(c.mutex);
        --c.running;
        c.cv.notify_all();
    }).detach();
    return 0;
}

}  // namespace

DesktopApp::DesktopApp() {
    // The opener holds `this`, so it may only be called while this object exists.
    setUrlOpener([this](const std::string& url) { return openWithSystem(url); });
}

// True means that the opener was started, not that it could show the address. A failure afterwards
// is only logged by the reaper thread.
bool DesktopApp::openWithSystem(const std::string& url) {
    if (int err = spawnDetached({openerProgram_, url}, url); err != 0) {
        log("Could not open the address \"", url, "\": ", openerProgram_, " could not be started (", std::strerror(err),
            ").");
        return false;
    }
    return true;
}

Reachability DesktopApp::reachability() const {
    // An override decides alone; the interfaces are not looked at then.
    if (auto given = reachabilityOverride()) return *given;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::None;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // Some interfaces have no address, and the pointer is null for them.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = a->ifa_flags;
        // One running interface with an IP address, other than loopback, is enough and ends the
        // loop; a machine with only loopback gives None. Nothing is sent, so this says that a
        // network is there and not that the internet answers.
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return up ? Reachability::LocalNetwork : Reachability::None;
}

void DesktopApp::waitForOpeners() {
    auto& c = openers();
    std::unique_lock lock(c.mutex);
    // The predicate is checked before waiting, so this returns at once when no opener is running.
    c.cv.wait(lock, [&] { return c.running == 0; });
}

}  // namespace rt
