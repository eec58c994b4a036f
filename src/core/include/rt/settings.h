#pragma once
// Stored settings: integers, floats and strings by key, kept in one human-readable file.
//
// - Reading a key as the wrong type throws TypeError; a missing key gives the default.
// - save() writes a temporary file in the same folder, flushes it, renames it over the old
//   one and flushes the folder, so a crash at any point leaves the old or the new file whole.
// - A missing, empty or damaged file loads as empty with one log line; a damaged file is
//   kept aside (renamed with a ".damaged" suffix) rather than overwritten.
// - A failing save is logged and returns false; the values stay in memory and the next save
//   tries again.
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
//   after the value) makes the file damaged. A key given twice keeps its last value.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "rt/atomic_file.h"

namespace rt {

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    Settings() = default;  // in memory only, never written
    explicit Settings(std::filesystem::path file);  // loads the file now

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

    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value>& values() const { return values_; }
    // The text that save() writes, and the parser it reads back (exposed for tests and fuzzing).
    static std::string serialize(const std::map<std::string, Value>& values);
    // Throws std::runtime_error naming the line that is wrong.
    static std::map<std::string, Value> parse(const std::string& text);

    // Test hook: makes a step of the next saves fail or stop dead (see rt/atomic_file.h).
    void setFaultHook(FileFault fault) { fault_ = std::move(fault); }
    // Where a damaged file is moved: "<file>.damaged", or "<file>.damaged.N" when that exists.
    static std::filesystem::path damagedPath(const std::filesystem::path& file);

private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    FileFault fault_;
};

// The per-user data folder: $XDG_DATA_HOME/<game>/, else ~/.local/share/<game>/ (see
// rt/home_folder.h); empty when the user has no home folder.
std::filesystem::path defaultDataDir(const std::string& game);

}  // namespace rt
