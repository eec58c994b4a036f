/*
 * Puts a soak run into words and files: a closing summary, progress lines, the replayable log and,
 * after a failure, a folder of material that reproduces it. Played lines and comments gather in
 * SoakLog, next to the index of the latest session line. writeFailure borrows both through
 * SoakLog::read and writes them twice, as the whole run and as the last session alone with its own
 * data folder. One mutex guards the lines and the index together.
 */
#include "soak_report.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "rt/log.h"
#include "rt/monkey.h"

namespace monkey {

namespace fs = std::filesystem;

std::string Summary::line() const {
    std::ostringstream o;
    o << "soak: " << events << " events, " << frames << " frames, " << scenes.size() << " scenes visited (";
    for (size_t i = 0; i < scenes.size(); ++i) o << (i ? ", " : "") << scenes[i].first << " " << scenes[i].second;
    o << "), " << restarts << " restarts, " << photos << " photos, " << adRequests << " advert requests ("
      << adRequestsUnderage << " for an underage player), ";
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f s", seconds);
    if (failed) o << "FAILED at event " << failedEvent << ", " << secs;
    else o << "every check held" << (interrupted ? " (stopped early)" : "") << ", " << secs;
    return o.str();
}

void SoakLog::record(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Taken before the push, so the index is that of the session line itself: with 4 lines stored,
    // it becomes 4. rfind from position 0 matches a prefix only.
    if (line.rfind("#! session", 0) == 0) sessionLine_ = lines_.size();
    lines_.push_back(line);
}

void SoakLog::note(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

size_t SoakLog::size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

void SoakLog::write(const fs::path& file, const std::string& run) const {
    std::lock_guard lock(mutex_);
    std::ofstream out(file);
    out << "# Soak " << run << ". Replay with the checks: dressup --replay " << file.string() << "\n";
    for (auto& l : lines_) out << l << "\n";
}

// f runs with the lock held and the mutex is not recursive, so f must not call back into this log,
// nor keep the references after it returns.
void SoakLog::read(const std::function<void(const std::vector<std::string>&, size_t)>& f) const {
    std::lock_guard lock(mutex_);
    f(lines_, sessionLine_);
}

void writeFailure(const fs::path& work, const FailureReport& f, const SoakLog& log, const rt::EngineOptions& base) {
    fs::path dir = work / "failure";
    // Folder errors land in ec instead of being thrown, so the stderr report is still reached.
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string where = "event " + std::to_string(f.event);
    if (!f.scene.empty()) where += " (frame " + std::to_string(f.frame) + ", scene " + f.scene + ")";
    log.read([&](const std::vector<std::string>& lines, size_t sessionLine) {
        {
            std::ofstream out(dir / "soak.play");
            out << "# Soak " << f.run << ", failed at " << where << ".\n# Replay with the checks: dressup --replay "
                << (dir / "soak.play").string() << "\n";
            for (auto& p : f.problems) out << "# - " << p << "\n";
            for (auto& l : lines) out << l << "\n";
        }
        {
            std::ofstream out(dir / "session.play");
            SessionSetup s = f.session;
            // The replay starts from the copied folder, so text() must print wipe=0 and
            // data=session-data, a bare name as fromWords demands.
            s.wipe = false;
            s.data = "session-data";
            out << "# The failing session of the soak alone (" << where << ").\n"
                << "# With the checks:  dressup --replay " << (dir / "session.play").string() << "\n"
                << "# The input only:   " << s.commandLine(base) << " --data-dir <a copy of "
                << (dir / "session-data").string() << "> --gallery-dir <a folder> --script "
                << (dir / "session.play").string() << "\n";
            for (auto& p : f.problems) out << "# - " << p << "\n";
            out << s.text() << "\n";
            // The session line itself is skipped because s.text() has replaced it: with
            // sessionLine 4 and 7 lines, 5 and 6 follow.
            for (size_t i = sessionLine + 1; i < lines.size(); ++i) out << lines[i] << "\n";
            fs::remove_all(dir / "session-data", ec);
            fs::copy(work / "session-data", dir / "session-data", fs::copy_options::recursive, ec);
        }
        {
            std::ofstream out(dir / "game.log");
            size_t n = rt::logging::historySize();
            // Keeps the last 5000 lines: 7200 start at 2200, 300 start at 0. The comparison stops
            // the unsigned subtraction from wrapping.
            for (size_t i = n > 5000 ? n - 5000 : 0; i < n; ++i) out << rt::logging::historyAt(i) << "\n";
        }
        if (!f.hung && !f.tree.empty()) std::ofstream(dir / "tree.txt") << f.tree;
        std::fprintf(stderr, "soak: %s FAILED at %s:\n", f.run.c_str(), where.c_str());
        for (auto& p : f.problems) std::fprintf(stderr, "soak:   %s\n", p.c_str());
        std::fprintf(stderr, "soak: replay with the checks: dressup --replay %s\n",
                     (dir / "soak.play").string().c_str());
        std::fprintf(stderr, "soak: the failing session alone: %s (its first lines say how to play it)\n",
                     (dir / "session.play").string().c_str());
        std::fflush(stderr);
    });
}

void printProgress(uint64_t seed, long long events, long long frames, long long restarts, double seconds) {
    std::printf("soak: seed %llu: %lld events, %lld frames, %lld restarts, %.0f s so far\n",
                static_cast<unsigned long long>(seed), events, frames, restarts, seconds);
    // Redirected stdout is usually block-buffered; flushing makes progress show at once.
    std::fflush(stdout);
}

}  // namespace monkey
