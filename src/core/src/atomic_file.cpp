#include "rt/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

std::filesystem::path atomicTempPath(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

namespace {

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

}  // namespace

AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                                      const FileFault& fault, bool noReplace) {
    AtomicWriteResult r;
    std::filesystem::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    const std::filesystem::path tmp = atomicTempPath(file);
    int fd = -1;

    auto fail = [&](FileStep step, int err) {
        r.error = err;
        r.message = std::string(fileStepName(step)) + ": " + std::strerror(err);
        if (fd >= 0) ::close(fd);
        if (step != FileStep::CreateFolder && step != FileStep::SyncFolder && !r.renamed) ::unlink(tmp.c_str());
        return r;
    };
    // Returns true when the write must stop here (an injected fault).
    auto injected = [&](FileStep step, AtomicWriteResult& out) {
        if (!fault) return false;
        int f = fault(step);
        if (f == 0) return false;
        if (f == kCrashHere) {
            r.crashed = true;
            r.message = std::string("stopped while ") + fileStepName(step);
            out = r;  // nothing cleaned up: the temporary file stays, as after a real crash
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
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(FileStep::Open, errno);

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
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0) return fail(FileStep::Sync, errno);

    if (injected(FileStep::Rename, out)) return out;
    int rc = noReplace ? renameNoReplace(tmp.c_str(), file.c_str()) : ::rename(tmp.c_str(), file.c_str());
    if (rc != 0) return fail(FileStep::Rename, errno);
    r.renamed = true;

    if (injected(FileStep::SyncFolder, out)) return out;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return fail(FileStep::SyncFolder, errno);
    int syncResult = ::fsync(dfd);
    int syncErr = errno;
    ::close(dfd);
    if (syncResult != 0) return fail(FileStep::SyncFolder, syncErr);

    r.ok = true;
    return r;
}

}  // namespace rt
