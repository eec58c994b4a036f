#include "rt/settings.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "rt/errors.h"
#include "rt/home_folder.h"
#include "rt/log.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

const char* typeName(const Settings::Value& v) {
    switch (v.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

[[noreturn]] void wrongType(const std::string& key, const Settings::Value& v, const char* wanted) {
    throw TypeError("the stored setting \"" + key + "\" holds " + (v.index() == 0 ? "an " : "a ") + typeName(v) +
                    ", not " + (wanted[0] == 'i' ? "an " : "a ") + wanted);
}

void appendQuoted(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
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
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

bool bareKeyOk(const std::string& k) {
    if (k.empty() || k.front() == ' ' || k.front() == '\t' || k.back() == ' ' || k.back() == '\t' || k.front() == '#')
        return false;
    for (unsigned char c : k)
        if (c == '=' || c == '"' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// A cursor over one line of the file; every failure names the line.
struct LineParser {
    const std::string& s;
    size_t i = 0;
    int line;

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("line " + std::to_string(line) + ": " + what);
    }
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

Settings::Settings(fs::path file) : file_(std::move(file)) { load(); }

bool Settings::hasKey(const std::string& key) const { return values_.count(key) > 0; }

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

void Settings::setInt(const std::string& key, int v) { values_[key] = v; }
void Settings::setFloat(const std::string& key, float v) { values_[key] = v; }
void Settings::setString(const std::string& key, const std::string& v) { values_[key] = v; }
void Settings::deleteKey(const std::string& key) { values_.erase(key); }
void Settings::deleteAll() { values_.clear(); }

std::string Settings::serialize(const std::map<std::string, Value>& values) {
    std::string out = "# Stored settings of the game. One per line: key = int:N | float:X | string:\"text\"\n";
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
            auto res = std::to_chars(buf, buf + sizeof buf, *f);
            out.append(buf, res.ptr);
        } else {
            appendQuoted(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    return out;
}

std::map<std::string, Settings::Value> Settings::parse(const std::string& text) {
    std::map<std::string, Value> values;
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();

        LineParser p{line, 0, lineNo};
        p.skipSpaces();
        if (p.atEnd() || line[p.i] == '#') continue;

        std::string key;
        if (line[p.i] == '"') {
            key = p.quoted();
            p.skipSpaces();
            if (p.atEnd() || line[p.i] != '=') p.fail("expected '=' after the key");
        } else {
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
        size_t colon = line.find(':', p.i);
        if (colon == std::string::npos) p.fail("expected a type (int, float or string) and ':'");
        std::string type = line.substr(p.i, colon - p.i);
        p.i = colon + 1;

        Value value;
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
                if (res.ec != std::errc() || res.ptr != e || b == e) p.fail("expected a whole number after int:");
                value = v;
            } else {
                float v = 0;
                auto res = std::from_chars(b, e, v);
                if (res.ec == std::errc::result_out_of_range) p.fail("the number is out of the float range");
                if (res.ec != std::errc() || res.ptr != e || b == e) p.fail("expected a number after float:");
                value = v;
            }
        } else {
            p.fail("unknown type \"" + type + "\" (int, float or string)");
        }
        p.skipSpaces();
        if (!p.atEnd()) p.fail("unexpected text after the value");
        values[key] = std::move(value);
    }
    return values;
}

fs::path Settings::damagedPath(const fs::path& file) {
    fs::path aside = file;
    aside += ".damaged";
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file;
        aside += ".damaged." + std::to_string(n);
    }
    return aside;
}

void Settings::load() {
    values_.clear();
    std::error_code ec;
    auto status = fs::status(file_, ec);
    if (!fs::exists(status)) {
        log("Stored settings: ", file_.string(), " does not exist yet; starting with empty settings.");
        return;
    }
    std::string text;
    std::string problem;
    if (fs::is_directory(status)) {
        problem = "it is a folder, not a file";
    } else {
        std::ifstream in(file_, std::ios::binary);
        if (!in) {
            problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
        } else {
            std::ostringstream ss;
            ss << in.rdbuf();
            if (in.bad()) problem = "reading it failed";
            text = ss.str();
        }
    }
    if (problem.empty()) {
        if (text.empty()) {
            log("Stored settings: ", file_.string(), " is empty; starting with empty settings.");
            return;
        }
        try {
            values_ = parse(text);
            return;
        } catch (const std::exception& e) {
            values_.clear();
            problem = std::string("it is damaged at ") + e.what();
        }
    }
    // Keep the old file out of the way of the next save, so nothing stored is lost.
    fs::path aside = damagedPath(file_);
    std::string kept;
    if (::rename(file_.c_str(), aside.c_str()) == 0) kept = "it is kept as " + aside.string();
    else kept = std::string("it could not be moved aside (") + std::strerror(errno) + ")";
    log("Stored settings: ", file_.string(), ": ", problem, "; starting with empty settings, ", kept, ".");
}

bool Settings::save() {
    if (file_.empty()) return true;  // in memory only
    std::string text = serialize(values_);
    AtomicWriteResult r = writeFileAtomically(file_, text.data(), text.size(), fault_);
    if (r.ok) return true;
    if (!r.crashed)
        log("Stored settings: could not save ", file_.string(), " (", r.message,
            "); the values are kept and the next save tries again.");
    return false;
}

fs::path defaultDataDir(const std::string& game) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return fs::path(xdg) / game;  // relative values are ignored, as XDG says
    fs::path home = homeFolder();
    if (home.empty()) return {};  // no guess at a shared folder: the caller keeps settings in memory
    return home / ".local" / "share" / game;
}

}  // namespace rt
