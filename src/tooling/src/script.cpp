/*
 * Turns play-script text into commands, writes commands back as lines, and runs them against an
 * engine. Reading goes from parseScript through parseLine, which splits a line into tokens, finds
 * the command's definition and checks the arguments against it; formatLine uses the same
 * definitions and the same tokenizer to decide what needs quotes. Errors in the text are thrown
 * while reading, before a command runs, whereas a command that fails while running returns false
 * and leaves its message in failure_. The failure text and the log cursor belong to the runner and
 * carry over from one command to the next.
 */
#include "rt/script.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "rt/engine.h"
#include "rt/log.h"
#include "script_commands.h"

namespace rt {
namespace script {
namespace {

// Splits on spaces and tabs: `a "b c" # d` gives `a` and `b c`. A '#' or a quote is special only
// where a token starts, so `a#b` stays one token, and "" gives an empty token rather than none.
std::vector<std::string> tokenize(const std::string& line, const std::string& where) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash keeps the next character as it is, so \" is a quote and \n is just
                // n. Outside quotes it has no special meaning.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok += line[i++];
            }
            if (!closed) throw std::runtime_error(where + ": unclosed quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') tok += line[i++];
        }
        out.push_back(tok);
    }
    return out;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// Written bare when the tokenizer reads it back whole (joined by single spaces for a text).
bool readsBackBare(const std::string& s, bool text) {
    // An empty value written bare would vanish from the line, so it has to become "".
    if (s.empty()) return false;
    try {
        auto toks = tokenize(s, "");
        if (toks.empty()) return false;
        if (!text) return toks.size() == 1 && toks[0] == s;
        // The parser joins a text with single spaces, so `a b` survives bare, while `a  b` with
        // two spaces comes back shorter and needs quotes.
        std::string joined = toks[0];
        for (size_t i = 1; i < toks.size(); ++i) joined += " " + toks[i];
        return joined == s;
    } catch (const std::runtime_error&) {
        // A value starting with a quote that does not close makes tokenize throw; here that just
        // means it cannot stand bare.
        return false;
    }
}

std::string arityText(const CommandDef& def) {
    int mn = def.minArgs(), mx = def.maxArgs();
    return "\"" + std::string(def.name) + "\" takes " + std::to_string(mn) +
           (mx == mn ? ""
            : mx < 0 ? " or more"
                     : " to " + std::to_string(mx)) +
           " arguments";
}

}  // namespace

// The number has to reach the end of the string, so `1.5x` is refused. out is left untouched for
// an empty string but is written even when trailing text makes the result false.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

std::optional<ScriptCommand> parseLine(const std::string& text, const std::string& file, int number) {
    std::string line = text;
    // parseScript splits at '\n', so text with CRLF endings leaves a '\r' that would otherwise
    // stick to the last token.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string where = file + ":" + std::to_string(number);
    auto toks = tokenize(line, where);
    if (toks.empty()) return std::nullopt;
    const CommandDef* def = findCommand(toks[0]);
    if (!def) throw std::runtime_error(where + ": unknown command \"" + toks[0] + "\"");
    ScriptCommand c{number, toks[0], {toks.begin() + 1, toks.end()}};
    int mn = def->minArgs(), mx = def->maxArgs();
    int count = static_cast<int>(c.args.size());
    if (count < mn || (mx >= 0 && count > mx)) throw std::runtime_error(where + ": " + arityText(*def));
    // For expect-text, mn is 2: the tokens P, a, b, c become P and `a b c`. Text in quotes is
    // already one token and keeps its own spacing.
    if (mx < 0 && count > mn) {
        // The rest of the line is one text.
        std::string joined = c.args[static_cast<size_t>(mn - 1)];
        for (size_t i = static_cast<size_t>(mn); i < c.args.size(); ++i) joined += " " + c.args[i];
        c.args.resize(static_cast<size_t>(mn));
        c.args.back() = joined;
    }
    for (size_t i = 0; i < c.args.size() && i < def->args.size(); ++i) {
        double d;
        if (def->args[i] == Arg::Number && !parseNumber(c.args[i], d))
            throw std::runtime_error(where + ": \"" + c.args[i] + "\" is not a number");
    }
    // Runs after the count and the numbers have passed, so a check may index the required
    // arguments and parse numbers without testing again. Its message lacks the place, which is
    // added here.
    if (def->check) {
        try {
            def->check(c.args);
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + ": " + e.what());
        }
    }
    return c;
}

std::string formatLine(const ScriptCommand& c) {
    const CommandDef* def = findCommand(c.name);
    if (!def) throw std::runtime_error("unknown command \"" + c.name + "\"");
    int count = static_cast<int>(c.args.size());
    if (count < def->minArgs() || (def->maxArgs() >= 0 && count > def->maxArgs()))
        throw std::runtime_error(arityText(*def));
    std::string line = c.name;
    for (size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.args[i];
        Arg kind = def->args[i];
        bool bare = kind != Arg::Path && readsBackBare(a, kind == Arg::Text);
        line += " " + (bare ? a : quoted(a));
    }
    return line;
}

}  // namespace script

std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    // n goes up for blank and comment lines too, so the numbers in messages match the text,
    // counting from 1.
    while (std::getline(in, line))
        if (auto c = script::parseLine(line, file, ++n)) out.push_back(std::move(*c));
    return out;
}

ScriptRunner::ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, std::string file)
    : engine_(engine), commands_(std::move(commands)), file_(std::move(file)) {}

int ScriptRunner::run() {
    engine_.startUp();
    // Starting at 0 lets the first expect-log also match lines logged during startUp.
    logCursor_ = 0;
    for (auto& c : commands_) {
        // An engine that has stopped, after a quit command for instance, ends the script early and
        // still counts as success.
        if (!engine_.running()) break;
        if (!exec(c)) {
            std::fprintf(stderr, "%s\n", logging::printable(failure_).c_str());
            logLine(failure_);
            engine_.requestQuit();
            return 1;
        }
    }
    engine_.requestQuit();
    return 0;
}

// Runs one command without startUp or requestQuit, which are left to the caller.
bool ScriptRunner::step(const ScriptCommand& c) { return exec(c); }

bool ScriptRunner::exec(const ScriptCommand& c) {
    script::Context x{engine_, file_, failure_, logCursor_};
    return script::run(x, c);
}

}  // namespace rt
