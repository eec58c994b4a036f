#pragma once
// The runtime's log: one line per message, thread-safe, to stderr and an optional file.
// Tests capture it with log::Capture. Numbers are written in decimal, booleans as "True"/"False".
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

namespace detail {
inline void appendLog(std::ostringstream& o, bool b) { o << (b ? "True" : "False"); }
inline void appendLog(std::ostringstream& o, const char* s) { o << s; }
inline void appendLog(std::ostringstream& o, std::string_view s) { o << s; }
inline void appendLog(std::ostringstream& o, const std::string& s) { o << s; }
template <class T>
void appendLog(std::ostringstream& o, const T& v) {
    o << v;
}
}  // namespace detail

// Writes one line. Safe from any thread. Control characters (newlines, terminal escapes, C1
// controls) and bytes that are not UTF-8 are written as \n, \r, \t or \xHH, so whatever a
// value holds, it stays one line and reaches the terminal inert.
void logLine(std::string_view line);

// Concatenates the pieces with nothing between them: log("Cercei", 3) writes "Cercei3".
template <class... Ts>
void log(const Ts&... parts) {
    std::ostringstream o;
    (detail::appendLog(o, parts), ...);
    logLine(o.str());
}

inline const char* boolText(bool b) { return b ? "True" : "False"; }

namespace logging {
// The text as logLine writes it.
std::string printable(std::string_view text);
// Also write every line to this file (appending). Empty path stops file output. False (and
// why, when asked) when the file cannot be opened for writing. A write that fails later is
// said once on stderr, until a write works again.
bool setFile(const std::filesystem::path& path, std::string* why = nullptr);
// Stop echoing to stderr (the lines still reach the file and any capture).
void setQuiet(bool quiet);
// Every line written so far in this process (kept for scripted play's expect-log).
std::vector<std::string> history();
size_t historySize();
std::string historyAt(size_t index);
}  // namespace logging

// Collects the lines written while it lives. Nested captures each see every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view line) const;  // an exact line
    size_t count(std::string_view line) const;
    void clear();
    void push(std::string line);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace rt
