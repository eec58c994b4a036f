#pragma once
// Writing a file whole or not at all, for the stored settings and the photo gallery.
//
// - The bytes go to a hidden temporary file in the target's own folder (".<name>.tmp"),
//   which is flushed to disk, renamed over the target and followed by a flush of the folder.
//   A crash at any moment leaves either the old file or the new one, never a mixture.
// - On failure the temporary file is removed and the target is untouched.
// - A fault hook lets tests make any step fail (a full disk, a read-only folder) or stop the
//   write dead at that step, the way a killed process would.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace rt {

enum class FileStep { CreateFolder, Open, Write, Sync, Rename, SyncFolder };
const char* fileStepName(FileStep step);

// Run before each step: return 0 to go on, an errno value (ENOSPC for a full disk, EROFS or
// EACCES for a read-only folder) to make the step fail with it, or kCrashHere to stop at once
// without cleaning up, as a process killed at that point would.
using FileFault = std::function<int(FileStep)>;
inline constexpr int kCrashHere = -1;

struct AtomicWriteResult {
    bool ok = false;  // the new file is in place and its folder flushed
    bool renamed = false;  // the new file is in place (even if the folder flush then failed)
    bool crashed = false;  // a fault hook stopped the write with kCrashHere
    int error = 0;  // errno of the failing step
    std::string message;  // "<step>: <reason>" for log lines
};

// noReplace: fail with EEXIST rather than replace an existing target (photos never overwrite).
AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                                      const FileFault& fault = {}, bool noReplace = false);

// The temporary name that writeFileAtomically uses for `file`.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);

}  // namespace rt
