#pragma once
// What the soak tells: progress now and then, the run's log (every line it played, written
// as a play script that replays the run), and on a failure the logs that replay it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "rt/engine.h"
#include "soak_session.h"

namespace monkey {

// The lines the run played, in order. The watchdog writes the failure logs from its own
// thread, so every access takes the lock.
class SoakLog {
public:
    // A line played; a session line starts the failing session's part of the log.
    void record(const std::string& line);
    // A comment between the lines played.
    void note(const std::string& line);
    size_t size() const;
    // The run's log: a header naming the run, then every line.
    void write(const std::filesystem::path& file, const std::string& run) const;
    // The lines, and where the last session starts, under the lock.
    void read(const std::function<void(const std::vector<std::string>& lines, size_t sessionLine)>& f) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    size_t sessionLine_ = 0;
};

// Where and how the run failed.
struct FailureReport {
    std::string run;  // "seed 7" or "replay of FILE"
    long long event = -1;
    std::string scene;  // the scene then; empty: not known
    long long frame = 0;
    std::vector<std::string> problems;
    std::string tree;  // the live tree then; empty: none
    bool hung = false;  // the watchdog's report: the game stopped responding
    SessionSetup session;  // how the failing session started
};

// Writes <work>/failure (the whole log, the failing session alone with the data folder it
// started from, the game's log, the tree) and says on stderr where the logs are.
void writeFailure(const std::filesystem::path& work, const FailureReport& f, const SoakLog& log,
                  const rt::EngineOptions& base);

// One progress line on stdout.
void printProgress(uint64_t seed, long long events, long long frames, long long restarts, double seconds);

}  // namespace monkey
