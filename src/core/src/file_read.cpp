/*
 * Reads one regular file whole into memory, under a size limit, and tells of failure by a phrase
 * in the result instead of throwing. Type and size are checked on the open descriptor, not on the
 * name, so they hold for the very file being read even if the name is replaced meanwhile. An empty
 * problem means the bytes are complete.
 */
#include "rt/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt {

FileBytes readRegularFile(int dirFd, const std::string& name, size_t maxBytes, Links links) {
    FileBytes out;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat could
    // refuse it.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    int fd = ::openat(dirFd, name.c_str(), flags);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) out.problem = "is gone";
        else if (e == ELOOP && links == Links::Refuse) out.problem = "is a link";
        else out.problem = std::string("cannot be opened: ") + std::strerror(e);
        return out;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        out.problem = std::string("cannot be looked at: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.problem = "is not a regular file";
    } else if (uintmax_t(st.st_size) > maxBytes) {
        out.problem =
            "is " + std::to_string(st.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " it may be";
    } else {
        // Regular files ignore O_NONBLOCK; the size is what was there at the open, and a file
        // that grows meanwhile is read no further than that.
        out.bytes.resize(size_t(st.st_size));
        size_t got = 0;
        while (got < out.bytes.size()) {
            ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.problem = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            // The file shrank after fstat: read reports its end while bytes are still owed.
            if (n == 0) {
                out.problem = "ends before its " + std::to_string(out.bytes.size()) + " bytes";
                break;
            }
            got += size_t(n);
        }
    }
    ::close(fd);
    // Drops what was read before a failure, so a partial file never reaches the caller.
    if (!out.problem.empty()) out.bytes = {};
    return out;
}

}  // namespace rt
