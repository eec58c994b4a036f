#pragma once
// Writing a file whole or not at all, for the stored settings and the photo gallery.
//
// - The bytes go to a hidden temporary file in the target's own folder
//   (".<name>.<16 random hex digits>.tmp"), created new (never one that is there already, never
//   through a link someone planted), flushed to disk, renamed over the target and followed by a
//   flush of the folder. A crash at any moment leaves either the old file or the new one, never
//   a mixture.
// - Each write takes a name of its own, so two processes writing the same target never share
//   a temporary file. The writer holds a lock on it until the rename, which tells a temporary
//   file of a live write from one a killed process left behind.
// - On failure the temporary file is removed and the target is untouched.
// - A fault hook lets tests make any step fail (a full disk, a read-only folder) or stop the
//   write dead at that step, the way a killed process would.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
    FileStep step = FileStep::CreateFolder;  // the failing (or stopped) step
    std::string message;  // "<step>: <reason>" for log lines
};

// noReplace: fail at the rename with EEXIST rather than replace an existing target, a link
// included (photos never overwrite). A write that replaces its target then removes what
// earlier writes to that same target left behind when their process died.
AtomicWriteResult writeFileAtomically(const std::filesystem::path& file, const void* data, size_t size,
                                      const FileFault& fault = {}, bool noReplace = false);

// A new temporary name for `file`, of the form writeFileAtomically uses; each call gives another.
std::filesystem::path atomicTempPath(const std::filesystem::path& file);

// Whether a file name is a temporary one of a write to a target whose name starts with
// `targetPrefix` (the whole name for one target; empty for any). The fixed ".<name>.tmp" of
// older builds counts too.
bool isAtomicTempName(const std::string& name, const std::string& targetPrefix = {});

// The temporary files in `file`'s folder of writes to `file` (what a killed write left behind).
std::vector<std::filesystem::path> atomicTempFiles(const std::filesystem::path& file);

// Removes the temporary files in `dir` of writes, to targets whose names start with
// `targetPrefix`, that no process holds any more; a write in progress keeps its file. Returns
// how many went.
size_t removeDeadTempFiles(const std::filesystem::path& dir, const std::string& targetPrefix = {});

// Test hook: the random part of the next temporary names comes from `source` (empty: random
// bytes again), so a test can plant something at the very name a write will take.
void setTempNameSource(std::function<std::string()> source);

}  // namespace rt
