#include "rt/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "rt/errors.h"
#include "rt/home_folder.h"
#include "rt/log.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

// The index follows the order of the types in the variant. These words are also the type names
// written to the file, so they must match the ones parseLine() accepts.
const char* typeName(const Settings::Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// Builds messages such as: the stored setting "volume" holds an int, not a float. Of the three
// type names only "int" takes "an", hence the test for 'i'.
[[noreturn]] void wrongType(const std::string& key, const Settings::Value& v, const char* wanted) {
    throw TypeError("the stored setting \"" + key + "\" holds " + (v.index() == 0 ? "an " : "a ") + typeName(v) +
                    ", not " + (wanted[0] == 'i' ? "an " : "a ") + wanted);
}

// The inverse of LineParser::quoted(): an escape added here must be understood there, or a saved
// file no longer loads.
void appendQuoted(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Bytes are taken as unsigned so that those of UTF-8 letters are 0x80 or more and pass through
    // as they are; as negative chars they would fall under the control-character test.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\x";
                    // The high half of the byte comes first: 0x1b gives 1 and 11, written as \x1b.
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// Tells whether a key can be written without quotes and still read back the same. Spaces at the
// ends would be trimmed, a leading '#' would make the line a comment, and '=' would end the key
// early. serialize() and parseLine() share this test, so what one writes bare the other accepts.
bool bareKeyOk(const std::string& k) {
    if (k.empty() || k.front() == ' ' || k.front() == '\t' || k.back() == ' ' || k.back() == '\t' || k.front() == '#')
        return false;
    for (unsigned char c : k)
        if (c == '=' || c == '"' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// What is wrong with one line: what() names the line, `why` alone says what is wrong.
struct LineError : std::runtime_error {
    LineError(int line, const std::string& why)
        : std::runtime_error("line " + std::to_string(line) + ": " + why), line(line), why(why) {}
    int line;
    std::string why;
};

// A cursor over one line of the file; every failure names the line.
struct LineParser {
    // Only a reference, so the line must outlive the parser; parseLine() holds its own copy.
    const std::string& s;
    size_t i = 0;
    int line;

    [[noreturn]] void fail(const std::string& what) const { throw LineError(line, what); }
    bool atEnd() const { return i >= s.size(); }
    void skipSpaces() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    // Expects i at the opening quote and leaves it just past the closing one. Each read is
    // preceded by an end check, so a line cut short fails with a message.
    std::string quoted() {
        // s[i] == '"'
        ++i;
        std::string out;
        while (true) {
            if (atEnd()) fail("a quoted text is not closed");
            char c = s[i++];
            if (c == '"') return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (atEnd()) fail("a quoted text ends in a lone backslash");
            char e = s[i++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'x': {
                    // Each digit is looked up only if the line reaches that far; a missing one
                    // counts as -1, like a wrong one. For \x41 the digits 4 and 1 give 4 * 16 + 1
                    // = 65, the letter A.
                    int hi = i < s.size() ? hexDigit(s[i]) : -1;
                    int lo = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
                    if (hi < 0 || lo < 0) fail("\\x must be followed by two hex digits");
                    out += static_cast<char>(hi * 16 + lo);
                    i += 2;
                    break;
                }
                default: fail(std::string("unknown escape \\") + e);
            }
        }
    }
};

}  // namespace

Settings::Settings(fs::path file, StoredFileRules rules) : file_(std::move(file)), rules_(std::move(rules)) { load(); }

bool Settings::hasKey(const std::string& key) const { return values_.count(key) > 0; }

// A missing key gives the default, but a key stored under another type throws. Nothing is
// converted, so a stored int 1 cannot be read with getFloat().
int Settings::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    wrongType(key, it->second, "int");
}

float Settings::getFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    wrongType(key, it->second, "float");
}

std::string Settings::getString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    wrongType(key, it->second, "string");
}

namespace {
// Stores v under key; true when that changed what is stored.
bool store(std::map<std::string, Settings::Value>& values, const std::string& key, Settings::Value v) {
    // try_emplace gets a copy of v and leaves an existing entry alone, so the old value can still
    // be compared below. Values of different types are unequal: replacing int 1 by float 1 is a
    // change.
    auto [it, added] = values.try_emplace(key, v);
    if (added) return true;
    if (it->second == v) return false;  // a NaN never equals itself, so it counts as a change
    it->second = std::move(v);
    return true;
}
}  // namespace

void Settings::setInt(const std::string& key, int v) {
    if (store(values_, key, v)) changed(key, &values_[key]);
}
void Settings::setFloat(const std::string& key, float v) {
    if (store(values_, key, v)) changed(key, &values_[key]);
}
void Settings::setString(const std::string& key, const std::string& v) {
    if (store(values_, key, v)) changed(key, &values_[key]);
}
void Settings::deleteKey(const std::string& key) {
    if (values_.erase(key)) changed(key, nullptr);
}
void Settings::deleteAll() {
    if (!values_.empty()) unsaved_ = true;
    values_.clear();
    changes_.clear();
    cleared_ = true;
}

// Reads a float and repairs it in the store when it is out of range. With limits 0 to 1, a stored
// 1.5 is logged, stored again as 1 and returned as 1. A missing key returns the default as given,
// neither clamped nor stored. lo must not be greater than hi.
float Settings::getFloatWithin(const std::string& key, float lo, float hi, float def) {
    if (!hasKey(key)) return def;
    float v = getFloat(key, def);
    // NaN is handled first because clamp() would hand it back unchanged. It also differs from
    // every kept value, so it is logged and replaced by the default.
    float kept = std::isnan(v) ? def : std::clamp(v, lo, hi);
    if (kept == v) return v;
    log("Stored settings: ", file_.empty() ? "" : file_.string() + ": ", "\"", key, "\" is ", v, ", not within ", lo,
        " to ", hi, "; taking ", kept, ".");
    setFloat(key, kept);
    return kept;
}

std::string Settings::serialize(const std::map<std::string, Value>& values) {
    std::string out = "# Stored settings of the game. One per line: key = int:N | float:X | string:\"text\"\n";
    // The map is sorted by key, so equal settings give the same text whatever order they were set
    // in.
    for (auto& [key, value] : values) {
        if (bareKeyOk(key)) out += key;
        else appendQuoted(out, key);
        out += " = ";
        out += typeName(value);
        out += ':';
        if (auto* i = std::get_if<int>(&value)) {
            out += std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&value)) {
            char buf[64];
            // to_chars writes the shortest digits that read back to the same float, and ignores
            // the locale, so the decimal sign is a point everywhere: 0.1f becomes 0.1.
            auto res = std::to_chars(buf, buf + sizeof buf, *f);
            out.append(buf, res.ptr);
        } else {
            appendQuoted(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line of the file: false for a blank or comment line; throws LineError when it is wrong.
bool parseLine(std::string line, int lineNo, std::string& key, Settings::Value& value) {
    // Lines are split at '\n' alone, so a file with Windows line ends leaves a '\r' here.
    if (!line.empty() && line.back() == '\r') line.pop_back();

    LineParser p{line, 0, lineNo};
    p.skipSpaces();
    if (p.atEnd() || line[p.i] == '#') return false;

    if (line[p.i] == '"') {
        // key is filled before the rest of the line is checked, so the caller may use key and
        // value only after a true return.
        key = p.quoted();
        p.skipSpaces();
        if (p.atEnd() || line[p.i] != '=') p.fail("expected '=' after the key");
    } else {
        // A bare key runs to the first '=' and may hold spaces inside: "music volume = int:3"
        // gives the key "music volume".
        size_t eq = line.find('=', p.i);
        if (eq == std::string::npos) p.fail("expected 'key = type:value'");
        key = line.substr(p.i, eq - p.i);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
        if (key.empty()) p.fail("the key is empty");
        if (!bareKeyOk(key)) p.fail("the key \"" + key + "\" must be quoted");
        p.i = eq;
    }
    ++p.i;  // '='
    p.skipSpaces();
    // The first colon after '=' ends the type, so colons inside a string value do no harm. The
    // type is not trimmed: "int :3" fails as an unknown type.
    size_t colon = line.find(':', p.i);
    if (colon == std::string::npos) p.fail("expected a type (int, float or string) and ':'");
    std::string type = line.substr(p.i, colon - p.i);
    p.i = colon + 1;

    if (type == "string") {
        if (p.atEnd() || line[p.i] != '"') p.fail("a string value must be in double quotes");
        value = p.quoted();
    } else if (type == "int" || type == "float") {
        size_t start = p.i;
        while (!p.atEnd() && line[p.i] != ' ' && line[p.i] != '\t') ++p.i;
        const char* b = line.data() + start;
        const char* e = line.data() + p.i;
        if (b != e && *b == '+') ++b;  // from_chars takes no plus sign
        if (type == "int") {
            int v = 0;
            auto res = std::from_chars(b, e, v);
            if (res.ec == std::errc::result_out_of_range) p.fail("the number is out of the int range");
            // res.ptr must reach the end of the word, or "12abc" would pass as 12 and "1.5" as 1.
            if (res.ec != std::errc() || res.ptr != e || b == e) p.fail("expected a whole number after int:");
            value = v;
        } else {
            float v = 0;
            // from_chars also reads "inf" and "nan", which are the forms to_chars writes for such
            // floats.
            auto res = std::from_chars(b, e, v);
            if (res.ec == std::errc::result_out_of_range) p.fail("the number is out of the float range");
            if (res.ec != std::errc() || res.ptr != e || b == e) p.fail("expected a number after float:");
            value = v;
        }
    } else {
        p.fail("unknown type \"" + type + "\" (int, float or string)");
    }
    p.skipSpaces();
    // Nothing but spaces and tabs may follow a value, not even a comment: "int:3 # note" is
    // refused.
    if (!p.atEnd()) p.fail("unexpected text after the value");
    return true;
}

// Calls `take` for every line that reads and `bad` for every one that does not.
template <class Take, class Bad>
void eachLine(const std::string& text, Take take, Bad bad) {
    // A byte order mark, which some editors put at the start of UTF-8 text, would otherwise become
    // part of the first key.
    size_t pos = std::string_view(text).substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    int lineNo = 0;
    std::string key;
    Settings::Value value;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // Blank and comment lines count too, so the number matches what an editor shows.
        ++lineNo;
        try {
            if (parseLine(text.substr(pos, end - pos), lineNo, key, value)) take(key, value);
        } catch (const LineError& e) {
            bad(e);
        }
        // Steps over the newline. Text that ends in one stops the loop here, so no extra empty
        // line is counted.
        pos = end + 1;
    }
}

}  // namespace

// The strict reading: the first wrong line throws and nothing is returned. When a key appears
// twice, the later line wins.
std::map<std::string, Settings::Value> Settings::parse(const std::string& text) {
    std::map<std::string, Value> values;
    eachLine(
        text, [&](const std::string& k, Value& v) { values[k] = std::move(v); },
        [](const LineError& e) { throw std::runtime_error(e.what()); });
    return values;
}

// The forgiving reading used by load(): wrong lines go into dropped with their number and reason,
// and the rest are still read.
std::map<std::string, Settings::Value> Settings::parseKeeping(const std::string& text,
                                                              std::vector<DroppedLine>& dropped) {
    std::map<std::string, Value> values;
    eachLine(
        text, [&](const std::string& k, Value& v) { values[k] = std::move(v); },
        [&](const LineError& e) {
            dropped.push_back({e.line, e.why});
        });
    return values;
}

fs::path Settings::damagedPath(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    // symlink_status does not follow links, so a link that leads nowhere also counts as a taken
    // name. The names tried are x.damaged, x.damaged.2, x.damaged.3 and so on.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".damaged." + std::to_string(n);
    }
    return aside;
}

namespace {

const char* oddFileKind(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string tooLarge(size_t limit) {
    return "it is larger than the " + std::to_string(limit) + " bytes such a file may hold, so it is not read";
}

// Why the file at `path` cannot be read as settings text (empty when `text` holds it). Not
// rt::readRegularFile: the log names what odd thing sits at the name, and a file that grows
// past the limit while it is read is refused rather than cut. Never blocks: a FIFO or device
// is refused before it is opened, and the open does not wait either, should one take the
// file's place in between.
std::string readSettingsText(const fs::path& path, const struct stat& st, size_t limit, std::string& text) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) return tooLarge(limit);
    if (!S_ISREG(st.st_mode))
        return std::string("it is ") + oddFileKind(st.st_mode) + ", not a regular file, so it is not read";
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::string("it cannot be read (") + std::strerror(errno) + ")";
    std::string problem;
    struct stat now {};
    if (::fstat(fd, &now) != 0) {
        problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(now.st_mode)) {
        problem = std::string("it is ") + oddFileKind(now.st_mode) + ", not a regular file, so it is not read";
    } else {
        char buf[16384];
        for (;;) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n > 0) {
                text.append(buf, static_cast<size_t>(n));
                if (text.size() > limit) {  // it grew since the stat
                    problem = tooLarge(limit);
                    text.clear();
                    break;
                }
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                problem = std::string("reading it failed (") + std::strerror(errno) + ")";
                break;
            }
        }
    }
    ::close(fd);
    return problem;
}

// The dropped lines for the log: every one up to a few, then how many more.
std::string describeDropped(const std::vector<Settings::DroppedLine>& dropped) {
    constexpr size_t kNamed = 10;
    std::string out = "it is damaged at ";
    for (size_t i = 0; i < dropped.size() && i < kNamed; ++i) {
        if (i) out += "; ";
        out += "line " + std::to_string(dropped[i].line) + ": " + dropped[i].why;
    }
    // With 12 dropped lines, ten are spelled out and the message ends in "and 2 more lines".
    if (dropped.size() > kNamed) out += "; and " + std::to_string(dropped.size() - kNamed) + " more lines";
    return out;
}

// The keys the rules do not keep, named in one line (the first few of them).
void dropStrangers(std::map<std::string, Settings::Value>& values, const StoredFileRules& rules, const fs::path& file) {
    if (!rules.keeps) return;
    constexpr size_t kNamed = 5;
    std::string named;
    size_t dropped = 0;
    for (auto it = values.begin(); it != values.end();) {
        if (rules.keeps(it->first)) {
            ++it;
            continue;
        }
        if (dropped < kNamed) named += std::string(dropped ? ", " : "") + "\"" + it->first + "\"";
        ++dropped;
        it = values.erase(it);
    }
    if (dropped == 0) return;
    if (dropped > kNamed) named += " and " + std::to_string(dropped - kNamed) + " more";
    log("Stored settings: ", file.string(), " holds ", dropped, dropped == 1 ? " key" : " keys",
        " that do not belong there (", named, "); ", dropped == 1 ? "it is" : "they are", " dropped.");
}

}  // namespace

Settings::Read Settings::read(std::map<std::string, Value>& into, bool atLoad) {
    into.clear();
    struct stat st {};
    if (::stat(file_.c_str(), &st) != 0) {
        if (!atLoad) return Read::Missing;
        if (errno == ENOENT || errno == ENOTDIR)
            log("Stored settings: ", file_.string(), " does not exist yet; starting with empty settings.");
        else
            log("Stored settings: ", file_.string(), " cannot be looked at (", std::strerror(errno),
                "); starting with empty settings.");
        return Read::Missing;
    }
    std::string text;
    std::string problem = readSettingsText(file_, st, rules_.maxBytes, text);
    if (problem.empty()) {
        if (text.empty()) {
            if (atLoad) log("Stored settings: ", file_.string(), " is empty; starting with empty settings.");
            return Read::Missing;
        }
        std::vector<DroppedLine> dropped;
        into = parseKeeping(text, dropped);
        dropStrangers(into, rules_, file_);
        if (dropped.empty()) return Read::Whole;
        problem = describeDropped(dropped);
    }
    // Keep the old file out of the way of the next save, so nothing stored is lost.
    fs::path aside = damagedPath(file_);
    std::string kept;
    if (::rename(file_.c_str(), aside.c_str()) == 0) kept = "it is kept as " + aside.string();
    else kept = std::string("it could not be moved aside (") + std::strerror(errno) + ")";
    std::string start = into.empty() ? (atLoad ? "starting with empty settings" : "keeping what is in memory")
                                     : "keeping the " + std::to_string(into.size()) +
                                           (into.size() == 1 ? " setting" : " settings") + " on the other lines";
    log("Stored settings: ", file_.string(), ": ", problem, "; ", start, ", ", kept, ".");
    return Read::SetAside;
}

void Settings::load() {
    values_.clear();
    changes_.clear();
    cleared_ = false;
    unsaved_ = false;
    // The kept lines of a file set aside go into a fresh file at the next save.
    if (read(values_, true) == Read::SetAside) unsaved_ = !values_.empty();
}

namespace {

// An exclusive hold on the file's folder for the length of one save, which every save of a
// stored file in that folder takes (flock on the folder itself: no lock file to leave behind
// or to be planted). A save goes on without it (logged) rather than fail for good where the
// folder cannot be locked or stays held for seconds: the write itself stays whole either way.
class SaveLock {
public:
    explicit SaveLock(const fs::path& file) {
        fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
        fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) {
            // No folder yet: no other save to wait for, and the write makes it (or says why not).
            if (errno != ENOENT && errno != ENOTDIR)
                log("Stored settings: cannot open ", dir.string(), " to lock it (", std::strerror(errno), "); saving ",
                    file.string(), " without the lock.");
            return;
        }
        constexpr int kTries = 1000;  // 2 ms apart: a save of another process takes far less
        for (int i = 0; i < kTries; ++i) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return;  // a file system without locks
            ::usleep(2000);
        }
        log("Stored settings: ", dir.string(), " stayed locked for 2 s; saving ", file.string(), " without the lock.");
    }
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

bool Settings::save() {
    if (file_.empty()) {  // in memory only
        unsaved_ = saveWaiting_ = false;
        changes_.clear();
        cleared_ = false;
        return true;
    }
    lastSaveAt_ = clockNow();
    saveWaiting_ = false;
    SaveLock lock(file_);
    std::map<std::string, Value> merged;
    Read got = read(merged, false);
    if (cleared_) {
        merged.clear();
    } else if (got != Read::Whole) {
        // Nothing readable on disk: what this object holds is all there is, the readable
        // lines of a file just set aside over it.
        for (auto& [k, v] : values_) merged.try_emplace(k, v);
    }
    for (auto& [k, v] : changes_) {
        if (v) merged[k] = *v;
        else merged.erase(k);
    }
    std::string text = serialize(merged);
    AtomicWriteResult r = writeFileAtomically(file_, text.data(), text.size(), fault_);
    if (r.ok) {
        values_ = std::move(merged);
        changes_.clear();
        cleared_ = false;
        unsaved_ = false;
        return true;
    }
    if (!r.crashed)
        log("Stored settings: could not save ", file_.string(), " (", r.message,
            "); the values are kept and the next save tries again.");
    return false;
}

// Having nothing to save counts as success.
bool Settings::saveIfUnsaved() { return !unsaved_ || save(); }

// Writes at once if the last attempt is at least kCoalesceSeconds old; otherwise it only marks the
// save as waiting, and saveWhenDue() has to be called later to do it.
void Settings::saveSoon() {
    if (!unsaved_) return;
    if (clockNow() - lastSaveAt_ >= kCoalesceSeconds) save();
    else saveWaiting_ = true;
}

void Settings::saveWhenDue() {
    if (!unsaved_) {
        saveWaiting_ = false;
        return;
    }
    // The test looks at unsaved_ and the time, not at saveWaiting_, so changes are written even
    // when nobody called saveSoon().
    if (clockNow() - lastSaveAt_ >= kCoalesceSeconds) save();
}

double Settings::clockNow() const {
    if (clock_) return clock_();
    // The steady clock never goes back, so setting the system time cannot stretch or shorten the
    // wait between saves.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

struct StoredFiles {
    std::mutex mutex;
    std::map<fs::path, std::weak_ptr<Settings>> held;
    std::map<fs::path, std::unique_ptr<Settings>> kept;  // no holder left, changes unsaved
};

StoredFiles& storedFiles() {
    static StoredFiles* files = new StoredFiles;  // outlives every holder, even at exit
    return *files;
}

// Hands `s` out; when its last holder lets go with changes unsaved, it is kept for them.
std::shared_ptr<Settings> holdStored(std::unique_ptr<Settings> s) {
    auto& t = storedFiles();
    std::shared_ptr<Settings> held(s.release(), [](Settings* gone) {
        auto& t = storedFiles();
        std::lock_guard<std::mutex> lock(t.mutex);
        t.held.erase(gone->file());
        if (gone->unsaved()) t.kept[gone->file()].reset(gone);
        else delete gone;
    });
    t.held[held->file()] = held;
    return held;
}

}  // namespace

std::shared_ptr<Settings> openStoredFile(const fs::path& file, StoredFileRules rules) {
    auto& t = storedFiles();
    std::lock_guard<std::mutex> lock(t.mutex);
    if (auto it = t.held.find(file); it != t.held.end())
        if (auto s = it->second.lock()) return s;
    if (auto it = t.kept.find(file); it != t.kept.end()) {
        std::unique_ptr<Settings> s = std::move(it->second);
        t.kept.erase(it);
        return holdStored(std::move(s));
    }
    return holdStored(std::make_unique<Settings>(file, std::move(rules)));
}

bool saveStoredFiles() {
    std::vector<std::shared_ptr<Settings>> unsaved;
    {
        auto& t = storedFiles();
        std::lock_guard<std::mutex> lock(t.mutex);
        for (auto& [file, weak] : t.held)
            if (auto s = weak.lock(); s && s->unsaved()) unsaved.push_back(s);
        while (!t.kept.empty()) {
            std::unique_ptr<Settings> s = std::move(t.kept.begin()->second);
            t.kept.erase(t.kept.begin());
            unsaved.push_back(holdStored(std::move(s)));
        }
    }
    bool all = true;
    for (auto& s : unsaved) all &= s->saveIfUnsaved();
    return all;  // those still unsaved are kept again as they go
}

void forgetStoredFiles() {
    auto& t = storedFiles();
    std::map<fs::path, std::unique_ptr<Settings>> gone;
    std::lock_guard<std::mutex> lock(t.mutex);
    gone.swap(t.kept);
}

fs::path defaultDataDir(const std::string& game) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With XDG_DATA_HOME set to /data, the game "demo" gets /data/demo; otherwise it gets
    // .local/share/demo in the home folder.
    if (xdg && xdg[0] == '/') return fs::path(xdg) / game;  // relative values are ignored, as XDG says
    fs::path home = homeFolder();
    if (home.empty()) return {};  // no guess at a shared folder: the caller keeps settings in memory
    return home / ".local" / "share" / game;
}

}  // namespace rt
