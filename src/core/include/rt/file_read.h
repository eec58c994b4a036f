#pragma once
// Reading a whole file that someone else may have put there (the gallery, the data folder):
// the opened descriptor decides what it is, never a look at the name before opening.
//
//   rt::FileBytes f = rt::readRegularFile(dirFd, "photo-...png", 64 << 20, rt::Links::Refuse);
//   if (!f.problem.empty()) ...   // "is a link", "is not a regular file", ...: after the name
//
// - Opened without waiting (O_NONBLOCK): a FIFO or a device put at the name is refused at
//   once, never waited on for a writer.
// - Links::Refuse opens with O_NOFOLLOW: a link at the name is refused, not followed.
// - The size is the opened file's (fstat); one over maxBytes is refused before reading.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

enum class Links { Follow, Refuse };

struct FileBytes {
    std::vector<uint8_t> bytes;
    std::string problem;  // "" when the whole file was read; else a phrase to put after its name
};

// dirFd: a folder's descriptor the name is relative to (AT_FDCWD for the current folder or
// an absolute name).
FileBytes readRegularFile(int dirFd, const std::string& name, size_t maxBytes, Links links);

}  // namespace rt
