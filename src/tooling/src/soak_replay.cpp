/*
 * Turns the text of a soak log into steps and feeds them to a callback in file order. readStep
 * sorts one line into a directive, a script command or nothing; readLog calls it line by line and
 * stops at the first bad line or when the callback says so.
 */
#include "soak_replay.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "script_commands.h"

namespace monkey {

Step readStep(const std::string& line, const std::string& file, int number, std::pair<int, int> years) {
    Step s;
    std::string t = line;
    while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
    // Puts the file and line in front of a message; SessionSetup::fromWords knows neither, so its
    // errors are thrown again through this.
    auto bad = [&](const std::string& why) {
        return std::runtime_error(file + ":" + std::to_string(number) + ": " + why);
    };
    if (t.rfind("#!", 0) == 0) {
        std::istringstream in(t.substr(2));
        std::string name, w;
        in >> name;
        while (in >> w) s.words.push_back(w);
        if (name == "session") {
            s.kind = Step::Session;
            try {
                s.session = SessionSetup::fromWords(s.words, years);
            } catch (const std::runtime_error& e) {
                throw bad(e.what());
            }
        } else if (name == "quit") {
            s.kind = Step::Quit;
            if (s.words.empty()) throw bad("quit needs clean, kill, ended or crash-save STEP");
        } else if (name == "fault") {
            s.kind = Step::Fault;
            // DiskFaults::set indexes the first two words unchecked and relies on this count.
            if (s.words.size() < 2) throw bad("fault needs settings|gallery off|STEP ERRNO|STEP crash");
        } else {
            throw bad("unknown directive \"" + name + "\"");
        }
        return s;
    }
    // A line that yields no command leaves the kind at None, which readLog skips.
    if (auto c = rt::script::parseLine(t, file, number)) {
        s.kind = Step::Command;
        s.command = std::move(*c);
    }
    return s;
}

std::string readLog(const std::filesystem::path& file, std::pair<int, int> years,
                    const std::function<bool(const Step&, const std::string&, int)>& play) {
    std::ifstream in(file);
    if (!in) return "cannot read the soak log " + file.string();
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        Step s;
        try {
            // Only the reading is inside the try: an exception from play goes on to the caller.
            s = readStep(line, file.string(), n, years);
        } catch (const std::exception& e) {
            return e.what();
        }
        // A stop asked for by play is no problem, so it too ends in "". The line is handed on
        // untrimmed.
        if (s.kind != Step::None && !play(s, line, n)) break;
    }
    return "";
}

}  // namespace monkey
