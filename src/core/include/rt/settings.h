#pragma once
// Stored settings: integers, floats and strings by key, kept in one human-readable file.
//
// - Reading a key as the wrong type throws TypeError; a missing key gives the default.
// - save() writes a temporary file in the same folder, flushes it, renames it over the old
//   one and flushes the folder, so a crash at any point leaves the old or the new file whole.
// - A missing or empty file loads as empty with one log line. A damaged file keeps every line
//   that reads; one log line names the lines dropped and why, and the file is kept aside
//   (renamed with a ".damaged" suffix) rather than overwritten. A path that is not a regular
//   file (a folder, a FIFO, a device) is never opened for reading: it is logged and moved
//   aside the same way, so a FIFO cannot hang the start.
// - A failing save is logged and returns false; the values stay in memory and the next save
//   tries again.
// - Another process may keep the same file (the game started twice). A save therefore holds
//   a lock (flock on the file's folder), reads the file again, applies only the keys this
//   object set or deleted since its last save that went through, and writes the result; what
//   the other process stored stays, and this object sees it from then on.
// - A file larger than its limit (StoredFileRules) is not read: it is moved aside as a damaged
//   one is, with one log line. Keys the rules do not keep are dropped at every read (one log
//   line), so they are not written back.
// - Every set or delete that changes something leaves the settings unsaved until a save goes
//   through: saveIfUnsaved() writes only then, saveSoon() at most once a second for changes
//   that come as a stream (a slider being dragged), the rest waiting for saveIfDue().
//
// The file format, one setting per line (a person or a test may write it by hand):
//
//     # comment lines and blank lines are ignored
//     MusicVolume = float:0.75
//     Age = int:20
//     Name = string:"Ana \"Maria\"\n"
//     "a key with = or \" in it" = int:1
//
// - Types are int (32-bit decimal), float (decimal, as written by the shortest round-trip
//   form; inf and nan allowed) and string (double quotes; escapes \" \\ \n \r \t \xHH).
// - A key is written bare unless it is empty, has spaces at either end, starts with '#' or
//   holds '=', '"', '\\' or a control character; then it is quoted like a string.
// - Anything else on a line (a missing '=', an unknown type, a number out of range, text
//   after the value) makes the file damaged. A key given twice keeps its last value. A UTF-8
//   byte-order mark at the very start is skipped (editors add one).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "rt/atomic_file.h"

namespace rt {

// What a file of stored settings may hold.
struct StoredFileRules {
    size_t maxBytes = 1 << 20;
    // The keys that belong in the file; empty: every key.
    std::function<bool(const std::string& key)> keeps;
};

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    Settings() = default;  // in memory only, never written
    explicit Settings(std::filesystem::path file, StoredFileRules rules = {});  // loads the file now

    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    void setInt(const std::string& key, int v);
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    void deleteKey(const std::string& key);
    void deleteAll();
    bool save();

    // A change since the last save that went through (or values a load had to drop or clamp).
    bool unsaved() const { return unsaved_; }
    // Saves when something is unsaved; true when it saved or there was nothing to save.
    bool saveIfUnsaved();
    // For changes that come as a stream: saves now when the last save was at least
    // kCoalesceSeconds ago, else leaves the save waiting for saveIfDue(). A failed save waits
    // for the next change rather than retrying every second.
    void saveSoon();
    // Writes the waiting save once its second is up; a flag test when none waits (every frame).
    void saveIfDue() {
        if (saveWaiting_) saveWhenDue();
    }
    static constexpr double kCoalesceSeconds = 1.0;
    // The seconds saveSoon() measures by: a monotonic clock unless one is given (the engine
    // gives its game time, so fixed-step runs save at the same frames every time).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // A float that must lie in lo..hi. A stored NaN, infinity or value outside is logged and
    // replaced (NaN by def, the rest clamped), so the next save writes the replacement.
    // Throws TypeError as getFloat does.
    float getFloatWithin(const std::string& key, float lo, float hi, float def);

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }
    // The text that save() writes, and the parser it reads back (exposed for tests and fuzzing).
    static std::string serialize(const std::map<std::string, Value>& values);
    // Throws std::runtime_error naming the line that is wrong.
    static std::map<std::string, Value> parse(const std::string& text);
    struct DroppedLine {
        int line;  // 1-based
        std::string why;
    };
    // Every line that reads; the others are listed in `dropped`, in file order.
    static std::map<std::string, Value> parseKeeping(const std::string& text, std::vector<DroppedLine>& dropped);

    // Test hook: makes a step of the next saves fail or stop dead (see rt/atomic_file.h).
    void setFaultHook(FileFault fault) { fault_ = std::move(fault); }
    // Where a damaged file is moved: "<file>.damaged", or "<file>.damaged.N" when that exists.
    static std::filesystem::path damagedPath(const std::filesystem::path& file);

private:
    enum class Read { Missing, Whole, SetAside };
    // Reads the file into `into` under the rules, moving a damaged or oversized one aside.
    Read read(std::map<std::string, Value>& into, bool atLoad);
    void load();
    void changed(const std::string& key, const Value* now) {
        unsaved_ = true;
        if (now) changes_[key] = *now;
        else changes_[key] = std::nullopt;
    }
    void saveWhenDue();
    double clockNow() const;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    StoredFileRules rules_;
    // What this object set (a value) or deleted (none) since its last save that went through.
    std::map<std::string, std::optional<Value>> changes_;
    bool cleared_ = false;  // deleteAll() since then: the file's other keys go too
    FileFault fault_;
    std::function<double()> clock_;
    bool unsaved_ = false;
    bool saveWaiting_ = false;
    double lastSaveAt_ = -1e300;
};

// A stored file shared by whoever opens it, beyond its last holder while it has unsaved
// changes, so a write that failed (a full disk) is not lost with the scene that made it:
//
//   auto looks = rt::openStoredFile(dir / "looks.txt", {.maxBytes = 64 << 10, .keeps = isLook});
//   looks->setString(key, text);
//   looks->save();  // false: kept, and tried again at the next save, saveStoredFiles(), or open
//
// - Opening a file that is held (or kept for its changes) gives that same object, with its
//   unsaved changes; otherwise it is read anew. The rules of the first opening hold.
// - Main thread only, as every Settings.
std::shared_ptr<Settings> openStoredFile(const std::filesystem::path& file, StoredFileRules rules = {});
// Saves every file opened through openStoredFile that has unsaved changes (the app calls it
// when it loses the focus and on quit). False when one of them still could not be saved.
bool saveStoredFiles();
// Lets go of the files kept only for their unsaved changes, as a new process starts.
void forgetStoredFiles();

// The per-user data folder: $XDG_DATA_HOME/<game>/, else ~/.local/share/<game>/ (see
// rt/home_folder.h); empty when the user has no home folder.
std::filesystem::path defaultDataDir(const std::string& game);

}  // namespace rt
