#include "rt/log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>

namespace rt {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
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
        s.file << text << '\n';
        s.file.flush();
    }
    for (auto* c : s.captures) c->push(text);
    s.history.push_back(std::move(text));
    if (s.history.size() > kHistoryLimit) {
        s.history.pop_front();
        ++s.dropped;
    }
}

namespace logging {

void setFile(const std::filesystem::path& path) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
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

size_t historySize() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped + s.history.size();
}

std::string historyAt(size_t index) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (index < s.dropped || index - s.dropped >= s.history.size()) return {};
    return s.history[index - s.dropped];
}

}  // namespace logging

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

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
