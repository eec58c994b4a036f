/*
 * Takes each log line, escapes it to a single printable line and hands it to stderr, the log file,
 * the live captures and a bounded history. One process-wide state, guarded by one mutex, holds all
 * of these, so lines from several threads reach every destination in the same order. Captures have
 * a mutex of their own, taken while the state's is held; code holding a capture's mutex must
 * therefore never log. A failing log file does not stop the other destinations.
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

void hex(std::string& out, unsigned char c) {
    static const char digits[] = "0123456789abcdef";
    out += "\\x";
    out += digits[c >> 4];
    out += digits[c & 15];
}

// The length of the well-formed UTF-8 sequence at s[i] that is not a C1 control, else 0.
size_t printableSequence(std::string_view s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // Lead bytes 0x80 to 0xC1 give 0: they are continuation bytes or could only start an overlong
    // form. For E2 82 AC, n is 3 and the checks below let all three bytes through.
    size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (n == 2 && c == 0xC2 && c1 < 0xA0) return 0;  // U+0080..U+009F, which terminals obey
    if (n == 3 && ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 >= 0xA0))) return 0;  // overlong, surrogate
    // F0 followed by less than 0x90 is overlong; F4 followed by 0x90 or more lies past U+10FFFF.
    if (n == 4 && ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 >= 0x90))) return 0;
    return n;
}

}  // namespace

namespace logging {

// Well-formed UTF-8 is kept and other bytes outside printable ASCII are escaped: a tab becomes \t,
// byte 0x1B becomes \x1b. A backslash already in the text is not doubled, so the result cannot be
// turned back into the input with certainty.
std::string printable(std::string_view text) {
    bool plain = true;
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7F) {
            plain = false;
            break;
        }
    }
    if (plain) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n";
            ++i;
        } else if (c == '\r') {
            out += "\\r";
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (size_t n = c >= 0x80 ? printableSequence(text, i) : 0; n > 0) {
            // The sequence is copied whole and skipped whole, so its continuation bytes are never
            // judged on their own.
            out.append(text, i, n);
            i += n;
        } else {
            hex(out, c);
            ++i;
        }
    }
    return out;
}

}  // namespace logging

namespace {

// The caller must hold s.mutex. Captures get their copies first, since the text is then moved into
// the history.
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
    // A value read from a file or the command line may hold a newline (a forged line) or a
    // terminal's control sequence: every line is written escaped, one line, inert.
    std::string text = logging::printable(line);
    if (!s.quiet) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        // A stream can fail without setting errno; clearing it keeps an older error from being
        // reported as the cause.
        errno = 0;
        s.file << text << '\n';
        // Flushed for each line, so a failed write shows up now and not some lines later.
        s.file.flush();
        if (s.file) {
            s.fileFailing = false;
        } else {
            int error = errno;
            s.file.clear();  // a full disk may have room again for the next line
            if (!s.fileFailing) {
                s.fileFailing = true;
                std::string why = logging::printable("Log: cannot write to the log file " + s.filePath.string() + ": " +
                                                     (error ? std::strerror(error) : "write failed") +
                                                     "; its lines may be missing from it");
                std::fprintf(stderr, "%s\n", why.c_str());
                // Goes straight to push because logLine would lock the mutex already held here.
                // The warning lands in the history just before the line that could not be written.
                push(s, std::move(why));
            }
        }
    }
    push(s, std::move(text));
}

namespace logging {

// Closes the current file before opening the new one, so a failed open leaves no log file at all.
// An empty path just turns file logging off and counts as success.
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

size_t historySize() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Counts the dropped lines too, so a size noted earlier remains valid as the index of the next
    // line logged after it.
    return s.dropped + s.history.size();
}

std::string historyAt(size_t index) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // After 100005 lines, dropped is 5: index 4 gives an empty string, index 5 the oldest line
    // kept, and 100005 is past the end.
    if (index < s.dropped || index - s.dropped >= s.history.size()) return {};
    return s.history[index - s.dropped];
}

}  // namespace logging

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The state keeps this raw address until the destructor takes it out; only lines logged in
    // between are captured.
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
    // Compares whole lines in their escaped form, so a logged newline has to be looked for as a
    // backslash and an n.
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
