#include "rt/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/random.h>)
#include <sys/random.h>
#endif

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>

namespace rt {

const char* fileStepName(FileStep step) {
    switch (step) {
        case FileStep::CreateFolder: return "creating the folder";
        case FileStep::Open: return "creating the temporary file";
        case FileStep::Write: return "writing";
        case FileStep::Sync: return "flushing to disk";
        case FileStep::Rename: return "renaming into place";
        case FileStep::SyncFolder: return "flushing the folder";
    }
    return "?";
}

namespace {

constexpr size_t kRandomDigits = 16;
// A taken name means someone else chose the same 64 random bits or planted a file there on
// purpose; a few new draws get past either.
constexpr int kNameAttempts = 8;

std::mutex nameSourceMutex;
std::function<std::string()> nameSource;

std::string randomPart() {
    {
        std::lock_guard<std::mutex> lock(nameSourceMutex);
        if (nameSource) return nameSource();
    }
    unsigned char bytes[kRandomDigits / 2];
    bool filled = false;
#if __has_include(<sys/random.h>)
    filled = ::getrandom(bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
#endif
    if (!filled) {
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

bool isHex(const std::string& s) {
    if (s.size() != kRandomDigits) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The target's name in a temporary file's name, or "" when it is not one.
std::string targetOfTempName(const std::string& name) {
    const std::string suffix = ".tmp";
    if (name.size() < 1 + suffix.size() + 1 || name[0] != '.' ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    std::string inner = name.substr(1, name.size() - 1 - suffix.size());  // "<target>.<random>" or "<target>"
    size_t dot = inner.rfind('.');
    if (dot != std::string::npos && dot > 0 && isHex(inner.substr(dot + 1))) return inner.substr(0, dot);
    return inner;  // the fixed name of older builds
}

// rename(2) that refuses to replace an existing target. renameat2 is not supported by every
// file system; link+unlink gives the same guarantee where hard links exist.
int renameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
#endif
    if (::link(from, to) == 0) {
        ::unlink(from);
        return 0;
    }
    return -1;
}

// Removes `path` when it is a regular temporary file that no write holds locked. Where the
// file system has no locks, one untouched for a minute belongs to no write in progress.
bool removeIfDead(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;  // gone already, or a link or something else that is not ours
    struct stat held = {};
    struct stat named = {};
    bool dead = false;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) dead = true;
        else if (errno != EWOULDBLOCK) dead = held.st_mtime + 60 < ::time(nullptr);
    }
    bool removed = false;
    if (dead && ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        removed = ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

std::filesystem::path atomicTempPath(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + "." + randomPart() + ".tmp");
}

bool isAtomicTempName(const std::string& name, const std::string& targetPrefix) {
    std::string target = targetOfTempName(name);
    return !target.empty() && target.compare(0, targetPrefix.size(), targetPrefix) == 0;
}

std::vector<std::filesystem::path> atomicTempFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const std::string target = file.filename().string();
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (targetOfTempName(e.path().filename().string()) == target) out.push_back(e.path());
    return out;
}

size_t removeDeadTempFiles(const std::filesystem::path& dir, const std::string& targetPrefix) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir.empty() ? "." : dir, ec))
        if (isAtomicTempName(e.path().filename().string(), targetPrefix)) found.push_back(e.path());
    size_t removed = 0;
    for (auto& p : found) removed += removeIfDead(p);
    return removed;
}

void setTempNameSource(std::function<std::string()> source) {
    std::lock_guard<std::mutex> lock(nameSourceMutex);
    nameSource = std::move(source);
}

AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                                      const FileFault& fault, bool noReplace) {
    AtomicWriteResult r;
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::filesystem::path tmp;
    bool created = false;  // tmp is ours: only then is it ours to remove
    int fd = -1;

    auto fail = [&](FileStep step, int err) {
        r.error = err;
        r.step = step;
        r.message = std::string(fileStepName(step)) + ": " + std::strerror(err);
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (created && !r.renamed) ::unlink(tmp.c_str());
        return r;
    };
    // Returns true when the write must stop here (an injected fault).
    auto injected = [&](FileStep step, AtomicWriteResult& out) {
        if (!fault) return false;
        int f = fault(step);
        if (f == 0) return false;
        if (f == kCrashHere) {
            r.crashed = true;
            r.step = step;
            r.message = std::string("stopped while ") + fileStepName(step);
            // The temporary file stays, as after a real crash; its descriptor (and lock) goes
            // with the "process", as the kernel's would.
            if (fd >= 0) ::close(fd);
            fd = -1;
            out = r;
            return true;
        }
        out = fail(step, f);
        return true;
    };
    AtomicWriteResult out;

    if (injected(FileStep::CreateFolder, out)) return out;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return fail(FileStep::CreateFolder, ec.value());

    if (injected(FileStep::Open, out)) return out;
    int openErr = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        tmp = atomicTempPath(file);
        // Exclusive and never through a link: whatever sits at that name stays untouched.
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            openErr = errno;
            if (openErr == EEXIST) continue;
            break;
        }
        created = true;
        // Held until the rename, so a sweep of dead writes leaves this one alone. A sweep
        // that got in first (it holds the lock, or removed the name already) makes us start
        // again under another name; a file system without locks is written unlocked.
        struct stat st = {};
        bool swept =
            ::flock(fd, LOCK_EX | LOCK_NB) != 0 ? errno == EWOULDBLOCK : ::fstat(fd, &st) == 0 && st.st_nlink == 0;
        if (swept) {
            ::close(fd);
            fd = -1;
            ::unlink(tmp.c_str());
            created = false;
        }
    }
    if (fd < 0) return fail(FileStep::Open, openErr);

    if (injected(FileStep::Write, out)) return out;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(FileStep::Write, errno);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }

    if (injected(FileStep::Sync, out)) return out;
    if (::fsync(fd) != 0) return fail(FileStep::Sync, errno);

    if (injected(FileStep::Rename, out)) return out;
    int rc = noReplace ? renameNoReplace(tmp.c_str(), file.c_str()) : ::rename(tmp.c_str(), file.c_str());
    if (rc != 0) return fail(FileStep::Rename, errno);
    r.renamed = true;
    // The data is on disk (fsync above), so closing can lose nothing; only the lock goes.
    ::close(fd);
    fd = -1;

    if (injected(FileStep::SyncFolder, out)) return out;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return fail(FileStep::SyncFolder, errno);
    int syncResult = ::fsync(dfd);
    int syncErr = errno;
    ::close(dfd);
    if (syncResult != 0) return fail(FileStep::SyncFolder, syncErr);

    r.ok = true;
    // A target that is replaced in place reuses its name, so what killed writes to it left
    // would otherwise stay for good.
    if (!noReplace)
        for (auto& left : atomicTempFiles(file)) removeIfDead(left);
    return r;
}

}  // namespace rt
