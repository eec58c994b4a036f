#pragma once
// The play-script commands, one table for all who read, write or run them: parseScript and
// ScriptRunner, and the soak, which writes its input as script lines and reads its logs back.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/script.h"

namespace rt::script {

// What an argument is: how it is checked when read and how it is written.
enum class Arg : unsigned char {
    Word,  // one token (a name, a file, a value); quoted when written only if it has to be
    Path,  // object names joined by '/'; always written in quotes
    Number,  // a decimal number
    Text,  // the rest of the line, spaces and all (only last)
};

// What a command runs on: the engine and the state its runner keeps between commands.
struct Context {
    Engine& engine;
    const std::string& file;
    std::string& failure;
    size_t& logCursor;  // where the next expect-log starts looking
    // Sets the failure ("FILE:LINE: NAME: expected ..., found ...") and returns false.
    bool fail(const ScriptCommand& c, const std::string& expected, const std::string& found);
};

struct CommandDef {
    std::string_view name;
    std::vector<Arg> args;
    // Checks beyond the kinds (ranges, fixed words); throws the message without "FILE:LINE: ".
    void (*check)(const std::vector<std::string>& args) = nullptr;
    // Runs the command; false when it failed (the context holds the message).
    bool (*run)(Context& x, const ScriptCommand& c) = nullptr;
    // How many of the last arguments may be left out (check() says which counts make sense).
    int optional = 0;

    // How many arguments the command takes; maxArgs -1: the rest of the line joins into the
    // last argument.
    int minArgs() const { return static_cast<int>(args.size()) - optional; }
    int maxArgs() const { return !args.empty() && args.back() == Arg::Text ? -1 : static_cast<int>(args.size()); }
};

// A whole string as a decimal number.
bool parseNumber(const std::string& s, double& out);

// The command of that name, or nullptr.
const CommandDef* findCommand(std::string_view name);

// Reads one line of a script: its command, or nothing for a blank or comment line. Throws
// std::runtime_error("FILE:LINE: ...") for an unknown command or wrong arguments.
std::optional<ScriptCommand> parseLine(const std::string& line, const std::string& file, int number);

// The line parseLine reads back as c (the line number aside). Throws std::runtime_error for an
// unknown command or a wrong number of arguments.
std::string formatLine(const ScriptCommand& c);

// Runs c (the engine must have started); false when it failed.
bool run(Context& x, const ScriptCommand& c);

}  // namespace rt::script
