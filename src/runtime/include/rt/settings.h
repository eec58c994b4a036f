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
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace rt {

class Settings {
public:
    using Value = std::variant<int, float, std::string>;

    Settings() = default;                              // in memory only, never written
    explicit Settings(std::filesystem::path file);     // loads the file now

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

private:
    void load();
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

// The per-user data folder: $XDG_DATA_HOME/<game>/, else ~/.local/share/<game>/.
std::filesystem::path defaultDataDir(const std::string& game);

}  // namespace rt
