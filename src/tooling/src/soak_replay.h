#pragma once
// Reading a soak log back. Its lines are play-script commands (read by the script's own
// command table) and the soak's directives in "#!" comment lines: a session starting, a quit,
// a disk fault. The soak reads back every line it writes, so a log always replays.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rt/script.h"
#include "soak_session.h"

namespace monkey {

// A line of a soak log.
struct Step {
    enum Kind { None, Command, Session, Quit, Fault } kind = None;
    rt::ScriptCommand command;
    SessionSetup session;
    std::vector<std::string> words;  // a directive's words after its name
};

// Throws std::runtime_error("FILE:LINE: ...") for a line that is neither. years: those a
// session's today may fall in.
Step readStep(const std::string& line, const std::string& file, int number, std::pair<int, int> years);

// Hands every command and directive of the log to play, in order, until play returns false.
// "" or the problem that ended the reading early (the file unreadable, a bad line).
std::string readLog(const std::filesystem::path& file, std::pair<int, int> years,
                    const std::function<bool(const Step& step, const std::string& line, int number)>& play);

}  // namespace monkey
