/*
 * Sends each log line to stderr, an optional file, a bounded in-memory history and the live
 * captures. One mutex guards all of that shared state, and each capture also locks its own lines.
 * The order is the shared mutex first, then the capture's; taking them the other way round could
 * deadlock.
 */
#include "rt/log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>

namespace rt {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path filePath;
    bool fileFailing = false;  // its last write failed (said once on stderr until one works)
    bool quiet = false;
    // The most recent lines; `dropped` counts the older ones let go, so indices stay stable.
    std::deque<std::string> history;
    size_t dropped = 0;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    static LogState* s = new LogState;  // outlives every static that may log on exit
    return *s;
}

constexpr size_t kHistoryLimit = 100000;

void push(LogState& s, std::string text) {
    for (auto* c : s.captures) c->push(text);
    s.history.push_back(std::move(text));
    if (s.history.size() > kHistoryLimit) {
        s.history.pop_front();
        ++s.dropped;
    }
}

}  // namespace

void logLine(std::string_view line) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::string text(line);
    if (!s.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        // Cleared so that a failure without an errno isn't blamed on an older error.
        errno = 0;
        s.file << text << '\n';
        s.file.flush();
        if (s.file) {
            s.fileFailing = false;
        } else {
            int error = errno;
            s.file.clear();  // a full disk may have room again for the next line
            // Only the first of a run of failures is reported, on stderr even when quiet. It goes
            // through push because logLine would lock the mutex again; in the history it precedes
            // the line that failed.
            if (!s.fileFailing) {
                s.fileFailing = true;
                std::string why = "Log: cannot write to the log file " + s.filePath.string() + ": " +
                                  (error ? std::strerror(error) : "write failed") +
                                  "; its lines may be missing from it";
                std::fprintf(stderr, "%s\n", why.c_str());
                push(s, std::move(why));
            }
        }
    }
    push(s, std::move(text));
}

namespace logging {

// Appends to an existing file. An empty path turns file logging off and counts as success; after a
// failed open, lines still reach the other outputs.
bool setFile(const std::filesystem::path& path, std::string* why) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    s.file.clear();
    s.filePath = path;
    s.fileFailing = false;
    if (path.empty()) return true;
    errno = 0;
    s.file.open(path, std::ios::app);
    if (s.file.is_open()) return true;
    if (why) *why = errno ? std::strerror(errno) : "it cannot be opened";
    return false;
}

void setQuiet(bool quiet) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

std::vector<std::string> history() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return {s.history.begin(), s.history.end()};
}

// Includes the dropped lines, so it is also the index the next line will get.
size_t historySize() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped + s.history.size();
}

std::string historyAt(size_t index) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // With 5 dropped, index 4 gives "" and index 5 the oldest kept line. Testing against dropped
    // first keeps the subtraction from wrapping.
    if (index < s.dropped || index - s.dropped >= s.history.size()) return {};
    return s.history[index - s.dropped];
}

}  // namespace logging

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

// Unregisters under the shared mutex, so no push can be running on this capture once its members
// go.
LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view line) const { return count(line) > 0; }

// Counts whole lines equal to the text, not lines that contain it.
size_t LogCapture::count(std::string_view line) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogCapture::push(std::string line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
}

}  // namespace rt
