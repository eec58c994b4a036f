#pragma once
// One session of the game under the soak: how it starts (its "#! session" line) and the engine
// it runs on. Sessions follow one another over the same data folder, as the game's process
// would be started again on a phone.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/engine.h"
#include "rt/monkey.h"
#include "rt/script.h"

namespace monkey {

struct SessionSetup {
    rt::AdsMode ads = rt::AdsMode::Fill;
    rt::PermissionMode permission = rt::PermissionMode::Grant;
    bool online = true;
    rt::Size size{480, 270};
    uint64_t seed = 1;
    int year = 2026, month = 12, day = 23;
    bool wipe = false;
    std::string data;  // a folder (relative to the log) the data folder starts as a copy of

    // Its "#! session" line.
    std::string text() const;
    // The words of a "#! session" line read back, today within the years given; throws
    // std::runtime_error for a bad one.
    static SessionSetup fromWords(const std::vector<std::string>& words, std::pair<int, int> years);
    // The command line that plays this session's input with --script.
    std::string commandLine(const rt::EngineOptions& base) const;
};

class Session {
public:
    // snapshot: where the data folder is copied as each session starts, so that the failing
    // session alone can start from it. game: whose class-wide state each session starts anew.
    Session(std::filesystem::path data, std::filesystem::path gallery, std::filesystem::path snapshot, Game& game);
    ~Session() { close(); }

    // Readies the data folder for the session (wiped, or a copy of the setup's folder under
    // base); "" or the problem.
    std::string prepareData(const SessionSetup& setup, const std::filesystem::path& base);
    // Builds the session's engine over the data folder, not yet started, with class-wide state
    // as a new process has it; onFrameStart runs at the start of every frame.
    void open(const SessionSetup& setup, const rt::EngineOptions& base, const rt::EngineWiring& wiring,
              std::function<void()> onFrameStart);
    void close();

    bool isOpen() const { return engine_ != nullptr; }
    rt::Engine& engine() { return *engine_; }
    rt::ScriptRunner& runner() { return *runner_; }
    const SessionSetup& setup() const { return setup_; }

    // After a quit whose save nothing got in the way of: the stored settings file holds
    // exactly the game's values. The problem, if not.
    std::optional<std::string> checkSavedSettings();

private:
    std::filesystem::path data_, gallery_, snapshot_;
    Game& game_;
    SessionSetup setup_;
    std::unique_ptr<rt::Engine> engine_;
    std::unique_ptr<rt::ScriptRunner> runner_;
};

}  // namespace monkey
