#pragma once
// Scripted play: the game reads a script and drives itself through the same input path as a
// person. One command a line, '#' starts a comment, names with spaces go in double quotes,
// PATH is object names from a root joined by '/'. See the README for the commands.
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

struct ScriptCommand {
    int line = 0;
    std::string name;  // "click", "expect-log", ...
    std::vector<std::string> args;
};

// Throws std::runtime_error("FILE:LINE: ...") for an unknown command or wrong arguments.
std::vector<ScriptCommand> parseScript(const std::string& text, const std::string& file);

class Engine;

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, std::vector<ScriptCommand> commands, std::string file);
    // Runs the whole script; returns the exit code (0 passed, 1 an expectation failed).
    int run();
    // Runs one command now (the engine must have started); false when it failed (failure()).
    // The random-input soak drives the game through this, so its logs replay as scripts.
    bool step(const ScriptCommand& c);
    const std::string& failure() const { return failure_; }

private:
    bool exec(const ScriptCommand& c);  // through the command table (script_commands.cpp)
    Engine& engine_;
    std::vector<ScriptCommand> commands_;
    std::string file_;
    std::string failure_;
    size_t logCursor_ = 0;
};

}  // namespace rt
