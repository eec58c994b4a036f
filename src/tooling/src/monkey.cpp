#include "rt/monkey.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <csignal>
#include <unistd.h>

#include "rt/invariants.h"
#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob2.h"
#include "game/ads/age_data.h"
#include "game/photo/screen_shot.h"
#include "rt/atomic_file.h"
#include "rt/controls.h"
#include "rt/desktop_ads.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/script.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/ui_events.h"
#include "rt/world.h"

namespace monkey {

const std::vector<std::string>& gameScenes() {
    static const std::vector<std::string> s = {"MainMenu", "LevelMap", "DressUp1", "Hunt1", "DressUp2", "Scene4"};
    return s;
}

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

namespace {

namespace fs = std::filesystem;

// Set by SIGINT or SIGTERM: the run stops after the current event and still reports.
std::atomic<bool> stopRequested{false};
void requestStop(int) { stopRequested = true; }

// The advert requests the checks read are the desktop network's records.
const rt::DesktopAdSdk* desktopAds() { return dynamic_cast<const rt::DesktopAdSdk*>(rt::services().ads); }

double wallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* const kSteps[] = {"CreateFolder", "Open", "Write", "Sync", "Rename", "SyncFolder"};

std::optional<rt::FileStep> parseStep(const std::string& s) {
    for (int i = 0; i < 6; ++i)
        if (s == kSteps[i]) return static_cast<rt::FileStep>(i);
    return std::nullopt;
}

// --- the soak's log lines ---------------------------------------------------------------------

// One session of the game: how it is started.
struct SessionSetup {
    std::string ads = "fill";
    std::string permission = "grant";
    bool online = true;
    rt::Size size{480, 270};
    uint64_t seed = 1;
    int year = 2026, month = 12, day = 23;
    bool wipe = false;
    std::string data;   // a folder (relative to the log) the data folder starts as a copy of

    std::string text() const {
        char today[16];
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", year, month, day);
        std::string s = "#! session ads=" + ads + " permission=" + permission + " network=" + (online ? "up" : "down") +
                        " size=" + std::to_string(size.w) +
                        "x" + std::to_string(size.h) + " seed=" + std::to_string(seed) + " today=" + today +
                        " wipe=" + (wipe ? "1" : "0");
        if (!data.empty()) s += " data=" + data;
        return s;
    }
    // The command line that plays this session's input with --script.
    std::string commandLine(const rt::EngineOptions& base) const {
        std::string extra;
        if (base.scene != "MainMenu") extra += " --scene " + base.scene;
        if (!base.sceneDir.empty()) extra += " --scene-dir " + base.sceneDir.string();
        if (!base.assetsDir.empty()) extra += " --assets " + base.assetsDir.string();
        return commandLine() + extra;
    }
    std::string commandLine() const {
        char today[16];
        std::snprintf(today, sizeof today, "%04d-%02d-%02d", year, month, day);
        return "dressup --headless --no-open --size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
               " --ads " + ads + " --permission " + permission + " --network " + (online ? "up" : "down") +
               " --today " + today + " --seed " +
               std::to_string(seed);
    }
};

// A line of a soak log: a play-script command, or a directive of the soak ("#! ...").
struct Step {
    enum Kind { None, Command, Session, Quit, Fault } kind = None;
    rt::ScriptCommand command;
    SessionSetup session;
    std::vector<std::string> words;   // a directive's words after its name
};

Step parseLine(const std::string& line, const std::string& file, int number) {
    Step s;
    std::string t = line;
    while (!t.empty() && (t.back() == '\r' || t.back() == ' ')) t.pop_back();
    if (t.rfind("#!", 0) == 0) {
        std::istringstream in(t.substr(2));
        std::string name, w;
        in >> name;
        while (in >> w) s.words.push_back(w);
        auto bad = [&](const std::string& why) {
            return std::runtime_error(file + ":" + std::to_string(number) + ": " + why);
        };
        if (name == "session") {
            s.kind = Step::Session;
            for (auto& word : s.words) {
                auto eq = word.find('=');
                if (eq == std::string::npos) throw bad("\"" + word + "\" is not key=value");
                std::string k = word.substr(0, eq), v = word.substr(eq + 1);
                if (k == "ads") s.session.ads = v;
                else if (k == "permission") s.session.permission = v;
                else if (k == "network") s.session.online = v != "down";
                else if (k == "size") {
                    if (std::sscanf(v.c_str(), "%dx%d", &s.session.size.w, &s.session.size.h) != 2) throw bad("bad size " + v);
                } else if (k == "seed") s.session.seed = std::strtoull(v.c_str(), nullptr, 10);
                else if (k == "today") {
                    if (std::sscanf(v.c_str(), "%d-%d-%d", &s.session.year, &s.session.month, &s.session.day) != 3)
                        throw bad("bad date " + v);
                } else if (k == "wipe") s.session.wipe = v == "1";
                else if (k == "data") s.session.data = v;
                else throw bad("unknown session setting \"" + k + "\"");
            }
        } else if (name == "quit") {
            s.kind = Step::Quit;
            if (s.words.empty()) throw bad("quit needs clean, kill, ended or crash-save STEP");
        } else if (name == "fault") {
            s.kind = Step::Fault;
            if (s.words.size() < 2) throw bad("fault needs settings|gallery off|STEP ERRNO|STEP crash");
        } else {
            throw bad("unknown directive \"" + name + "\"");
        }
        return s;
    }
    auto commands = rt::parseScript(t, file);
    if (!commands.empty()) {
        s.kind = Step::Command;
        s.command = std::move(commands.front());
        s.command.line = number;
    }
    return s;
}

// --- the run ----------------------------------------------------------------------------------

class Driver {
public:
    explicit Driver(const Options& o)
        : opt_(o), rng_(o.seed * 0x9E3779B97F4A7C15ull + 1),
          inv_(Invariants::Config{}) {
        work_ = o.workDir;
        if (work_.empty()) work_ = fs::temp_directory_path() / ("dressup-soak-" + std::to_string(o.seed) + "-" + std::to_string(::getpid()));
        data_ = work_ / "data";
        gallery_ = work_ / "gallery";
        fs::remove_all(data_);
        fs::remove_all(gallery_);
        fs::remove_all(work_ / "failure");
        fs::create_directories(data_);
        fs::create_directories(gallery_);
        inv_ = Invariants({.settingsFile = data_ / "settings.txt", .galleryDir = gallery_, .hiderLimit = 1.0,
                           .removePhotos = !o.keepPhotos});
        scenes_ = o.scenes.empty() ? gameScenes() : o.scenes;
    }
    ~Driver() {
        stopWatchdog_ = true;
        if (watchdog_.joinable()) watchdog_.join();
        closeSession();
    }

    Summary run() {
        t0_ = wallNow();
        rt::logging::setQuiet(true);
        // Installed before the first engine, so its window library keeps them and an
        // interrupted run still writes its log and summary.
        stopRequested = false;
        auto oldInt = std::signal(SIGINT, requestStop);
        auto oldTerm = std::signal(SIGTERM, requestStop);
        watchdog_ = std::thread([this] { watch(); });
        if (!opt_.replayFile.empty()) replay();
        else soak();
        summary_.events = events_;
        summary_.frames = frames_;
        summary_.photos = inv_.photos();
        summary_.adRequests = inv_.adRequests();
        summary_.adRequestsUnderage = inv_.adRequestsUnderage();
        for (auto& [name, n] : sceneEvents_) summary_.scenes.emplace_back(name, n);
        std::sort(summary_.scenes.begin(), summary_.scenes.end(), [](auto& a, auto& b) {
            auto rank = [](const std::string& s) {
                auto it = std::find(gameScenes().begin(), gameScenes().end(), s);
                return it - gameScenes().begin();
            };
            return rank(a.first) != rank(b.first) ? rank(a.first) < rank(b.first) : a.first < b.first;
        });
        writeLog(work_ / "soak.play");
        if (failed_) {
            summary_.failed = true;
            summary_.failedEvent = failedEvent_;
            summary_.problems = problems_;
            writeFailure(false);
        }
        summary_.seconds = wallNow() - t0_;
        summary_.interrupted = stopRequested;
        std::signal(SIGINT, oldInt);
        std::signal(SIGTERM, oldTerm);
        rt::logging::setQuiet(false);
        return summary_;
    }

private:
    // --- generating input -----------------------------------------------------------------------

    uint64_t draw() { return rng_(); }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }   // inclusive
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(between(0, static_cast<int>(v.size()) - 1))]; }

    SessionSetup newSession(bool first) {
        SessionSetup s;
        double a = uniform();
        s.ads = a < 0.4 ? "fill" : a < 0.6 ? "fail" : a < 0.8 ? "offline" : "slow";
        double p = uniform();
        s.permission = p < 0.6 ? "grant" : p < 0.8 ? "deny" : "ask";
        s.online = uniform() >= (s.ads == "offline" ? 0.5 : 0.05);
        static const std::vector<std::pair<rt::Size, int>> sizes = {
            {{480, 270}, 60}, {{640, 360}, 12}, {{800, 480}, 8}, {{780, 360}, 8},
            {{640, 480}, 5},  {{960, 540}, 4},  {{1280, 720}, 2}, {{1920, 1080}, 1}};
        int r = between(0, 99);
        for (auto& [size, weight] : sizes) {
            if (r < weight) { s.size = size; break; }
            r -= weight;
        }
        s.seed = draw() % 1000000000000ull + 1;
        s.year = year_;
        s.month = month_;
        s.day = day_;
        s.wipe = !first && uniform() < 0.1;
        return s;
    }

    struct Target {
        rt::SceneObject* obj;
        rt::Rect rect;
        rt::Control* control;
    };

    // The controls a tap at their centre would reach now. Worked out once per state of the
    // game: the check after an event and the choice of the next one ask about the same screen.
    const std::vector<Target>& targets() {
        if (!targetsValid_) {
            targets_ = findTargets();
            targetsValid_ = true;
        }
        return targets_;
    }

    std::vector<Target> findTargets() {
        std::vector<Target> out;
        rt::World& w = engine_->world();
        w.forEachComponent([&](rt::Component& c) {
            auto* s = dynamic_cast<rt::Control*>(&c);
            if (!s || c.destroyed() || !c.enabled() || !s->interactable() || !c.object().activeInTree()) return;
            rt::Rect r = rt::ui::screenRect(c.object());
            if (r.w < 2 || r.h < 2) return;
            rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
            if (centre.x < 0 || centre.y < 0 || centre.x >= screen_.w || centre.y >= screen_.h) return;
            rt::SceneObject* hit = rt::ui::topmostTargetAt(w, centre);
            for (rt::SceneObject* h = hit; h; h = h->parent())
                if (h == &c.object()) {
                    out.push_back({&c.object(), r, s});
                    return;
                }
        });
        return out;
    }

    // A player mostly stays and mostly answers: the exit dialog's Yes and the age question's
    // Cancel are picked a tenth as often as the rest.
    const Target& pickWeighted(const std::vector<Target>& ts) {
        std::vector<double> w;
        double sum = 0;
        for (auto& t : ts) {
            const rt::SceneObject* box = t.obj->parent();
            const rt::SceneObject* dialog = box ? box->parent() : nullptr;
            bool rare = dialog && ((t.obj->name() == "Yes" && dialog->name() == "ExitDialog") ||
                                   (t.obj->name() == "Cancel" && dialog->name() == "AgePanel"));
            w.push_back(rare ? 0.1 : 1.0);
            sum += w.back();
        }
        double r = uniform() * sum;
        for (size_t i = 0; i < ts.size(); ++i) {
            if (r < w[i]) return ts[i];
            r -= w[i];
        }
        return ts.back();
    }

    // Scene jumps favour the scenes least played so far.
    const std::string& pickScene() {
        std::vector<double> w;
        double sum = 0;
        for (auto& s : scenes_) {
            auto it = sceneEvents_.find(s);
            w.push_back(1.0 / (1.0 + static_cast<double>(it == sceneEvents_.end() ? 0 : it->second)));
            sum += w.back();
        }
        double r = uniform() * sum;
        for (size_t i = 0; i < scenes_.size(); ++i) {
            if (r < w[i]) return scenes_[i];
            r -= w[i];
        }
        return scenes_.back();
    }

    int clampX(double x) const { return std::clamp(static_cast<int>(std::lround(x)), 0, screen_.w - 1); }
    int clampY(double y) const { return std::clamp(static_cast<int>(std::lround(y)), 0, screen_.h - 1); }

    std::string tapIn(const rt::Rect& r, double spread) {
        double x = r.x + r.w / 2 + (uniform() - 0.5) * spread * r.w;
        double y = r.y + r.h / 2 + (uniform() - 0.5) * spread * r.h;
        return "tap " + std::to_string(clampX(x)) + " " + std::to_string(clampY(y));
    }
    std::string randomTap() {
        return "tap " + std::to_string(between(0, screen_.w - 1)) + " " + std::to_string(between(0, screen_.h - 1));
    }

    // Half the age questions are answered in order (year, month, day, Ok), half of those by
    // a child, so that both kinds of player come out of the soak; the rest get random input.
    void planAgeAnswer() {
        if (!game::AgeData::IsActive() || agePlanned_) return;
        agePlanned_ = true;
        if (uniform() >= 0.5) return;
        rt::World& w = engine_->world();
        const std::string box = "Canvas/AgeGate/AgePanel/Box/";
        auto* year = w.findPath(box + "Year");
        auto* month = w.findPath(box + "Month");
        auto* day = w.findPath(box + "Day");
        auto* ok = w.findPath(box + "Ok");
        if (!year || !month || !day || !ok || !ok->activeInTree()) return;
        auto* years = year->get<rt::Dropdown>();
        if (!years || years->optionCount() < 20) return;
        // Option n of the years is n - 1 years ago.
        int y = uniform() < 0.5 ? between(1, 12) : between(15, years->optionCount() - 1);
        pending_.push_back("choose \"" + box + "Year\" " + std::to_string(y));
        pending_.push_back("choose \"" + box + "Month\" " + std::to_string(between(1, 12)));
        pending_.push_back("choose \"" + box + "Day\" " + std::to_string(between(1, 28)));
        rt::Rect r = rt::ui::screenRect(*ok);
        pending_.push_back(tapIn(r, 0.3));
    }

    // One input event, as a play-script line.
    std::string nextCommand() {
        planAgeAnswer();
        if (!pending_.empty()) {
            // A plan made for a screen that has changed since (a dialog over it) is dropped.
            std::string next = pending_.front();
            pending_.pop_front();
            if (next.rfind("choose \"", 0) != 0) return next;
            std::string path = next.substr(8, next.find('"', 8) - 8);
            for (auto& t : targets())
                if (t.obj->path() == path) return next;
            pending_.clear();
        }
        double r = uniform();
        // The age question asks for three choices before Ok: give them a fair chance, so that
        // adults and children both come out of it.
        if (game::AgeData::IsActive() && r < 0.4) r = 0.67;
        if (r < 0.52) {   // a control, most often at its centre
            const auto& ts = targets();
            for (auto& t : ts) {
                auto* d = dynamic_cast<rt::Dropdown*>(t.control);
                if (d && d->expanded() && uniform() < 0.6) return tapIn(d->popupRect(), 0.95);   // an option
            }
            if (ts.empty()) return randomTap();
            return tapIn(pickWeighted(ts).rect, uniform() < 0.8 ? 0.3 : 1.0);
        }
        if (r < 0.59) return randomTap();
        if (r < 0.66) {   // a drag: along a slider, or anywhere
            const auto& ts = targets();
            std::vector<Target> sliders;
            for (auto& t : ts)
                if (dynamic_cast<rt::Slider*>(t.control)) sliders.push_back(t);
            int steps = between(1, 12);
            if (!sliders.empty() && uniform() < 0.6) {
                const rt::Rect& s = pick(sliders).rect;
                double y = s.y + s.h / 2;
                return "drag " + std::to_string(clampX(s.x + uniform() * s.w)) + " " + std::to_string(clampY(y)) + " " +
                       std::to_string(clampX(s.x - 0.1 * s.w + uniform() * 1.2 * s.w)) + " " +
                       std::to_string(clampY(y + (uniform() - 0.5) * s.h * 2)) + " " + std::to_string(steps);
            }
            return "drag " + std::to_string(between(0, screen_.w - 1)) + " " + std::to_string(between(0, screen_.h - 1)) +
                   " " + std::to_string(between(0, screen_.w - 1)) + " " + std::to_string(between(0, screen_.h - 1)) +
                   " " + std::to_string(steps);
        }
        if (r < 0.69) {   // a dropdown choice (the age question's date, above all)
            std::vector<std::pair<std::string, int>> choices;
            for (auto& t : targets()) {
                auto* d = dynamic_cast<rt::Dropdown*>(t.control);
                if (!d || d->optionCount() == 0) continue;
                std::string path = t.obj->path();
                if (path.find('"') != std::string::npos || engine_->world().findPath(path) != t.obj) continue;
                choices.emplace_back(path, d->optionCount());
            }
            if (!choices.empty()) {
                auto& [path, count] = pick(choices);
                return "choose \"" + path + "\" " + std::to_string(between(0, count - 1));
            }
            return randomTap();
        }
        if (r < 0.73) {
            double k = uniform();
            return std::string("key ") + (k < 0.5 ? "escape" : k < 0.75 ? "home" : "menu");
        }
        if (r < 0.995) {   // waiting: mostly a moment, sometimes long enough for timers and retries
            double w = uniform();
            int n = w < 0.88 ? between(1, 6) : w < 0.98 ? between(7, 36) : between(37, 150);
            return "frames " + std::to_string(n);
        }
        // The main menu leads only to the map; a jump from it straight into a dressing scene
        // would show the outfit drawn before the manager's reset emptied it, which no route allows.
        if (engine_->world().sceneName() == "MainMenu") return "scene LevelMap";
        return "scene " + pickScene();
    }

    // A disk fault coming or going, now and then.
    std::optional<std::string> nextFault() {
        if (uniform() >= 0.0015) return std::nullopt;
        bool settings = uniform() < 0.5;
        std::string what = settings ? "settings" : "gallery";
        bool on = settings ? !settingsFault_ : !galleryFault_;
        if (!on) return "#! fault " + what + " off";
        static const std::vector<std::pair<const char*, int>> faults = {
            {"Write", ENOSPC}, {"Sync", ENOSPC}, {"Open", EROFS}, {"Open", EACCES}, {"Rename", EACCES}, {"SyncFolder", EIO}};
        if (!settings && uniform() < 0.3) return "#! fault gallery " + std::string(kSteps[between(1, 5)]) + " crash";
        auto& [step, err] = pick(faults);
        return "#! fault " + what + " " + step + " " + std::to_string(err);
    }

    void soak() {
        std::mt19937_64 dates(opt_.seed);
        if (opt_.base.todayYear) {
            year_ = opt_.base.todayYear;
            month_ = opt_.base.todayMonth;
            day_ = opt_.base.todayDay;
        } else {
            year_ = 2025 + static_cast<int>(dates() % 6);
            month_ = 1 + static_cast<int>(dates() % 12);
            day_ = 1 + static_cast<int>(dates() % static_cast<uint64_t>(rt::daysInMonth(year_, month_)));
        }
        emit(newSession(true).text());
        while (!failed_ && events_ < opt_.events && !stopRequested) {
            if (events_ > 0 && events_ % kProgressEvery == 0 && events_ != lastProgress_) {
                lastProgress_ = events_;
                std::printf("soak: seed %llu: %lld events, %lld frames, %lld restarts, %.0f s so far\n",
                            static_cast<unsigned long long>(opt_.seed), events_.load(), frames_, summary_.restarts,
                            wallNow() - t0_);
                std::fflush(stdout);
            }
            if (!engine_->running()) {
                emit("#! quit ended");
                emit(newSession(false).text());
                continue;
            }
            if (sessionEvents_ >= sessionLength_) {
                double q = uniform();
                if (q < 0.6) emit("#! quit clean");
                else if (q < 0.85) emit("#! quit kill");
                else emit("#! quit crash-save " + std::string(kSteps[between(1, 5)]));
                emit(newSession(false).text());
                continue;
            }
            if (auto f = nextFault()) {
                emit(*f);
                continue;
            }
            if (events_ % 1000 == 0) note("# event " + std::to_string(events_ + 1));
            // The manager's outfit reset still runs in the first frame after the main menu
            // (as intended), so an item clicked in that frame is taken off again: no input there.
            if (leftMainMenu()) emit("frames 1");
            else emit(nextCommand());
        }
        if (!failed_ && engine_ && engine_->running()) emit("#! quit clean");
    }

    void replay() {
        std::ifstream in(opt_.replayFile);
        if (!in) {
            fail({"cannot read the soak log " + opt_.replayFile.string()});
            return;
        }
        replayBase_ = opt_.replayFile.parent_path();
        std::string line;
        int n = 0;
        while (!failed_ && !stopRequested && std::getline(in, line)) {
            ++n;
            Step s;
            try {
                s = parseLine(line, opt_.replayFile.string(), n);
            } catch (const std::exception& e) {
                fail({e.what()});
                return;
            }
            if (s.kind == Step::None) continue;
            if (s.kind == Step::Command && !engine_) {
                fail({opt_.replayFile.string() + ":" + std::to_string(n) + ": a command before the first \"#! session\""});
                return;
            }
            record(line);
            execute(s);
        }
    }

    // --- executing ------------------------------------------------------------------------------

    // Writes the line to the run's log, then runs it as a replay would.
    void emit(const std::string& line) {
        Step s;
        try {
            s = parseLine(line, "soak", static_cast<int>(log_.size() + 1));
        } catch (const std::exception& e) {
            fail({std::string("the soak wrote a line it cannot read back: ") + e.what()});
            return;
        }
        record(line);
        execute(s);
    }
    void record(const std::string& line) {
        std::lock_guard lock(logMutex_);
        if (line.rfind("#! session", 0) == 0) sessionLine_ = log_.size();
        log_.push_back(line);
    }
    void note(const std::string& line) {
        std::lock_guard lock(logMutex_);
        log_.push_back(line);
    }

    void execute(const Step& s) {
        targetsValid_ = false;
        struct Changed {
            bool& valid;
            ~Changed() { valid = false; }
        } changed{targetsValid_};
        busy_ = true;
        progress_ = wallNow();
        switch (s.kind) {
            case Step::Session: startSession(s.session); break;
            case Step::Quit: quitSession(s.words); break;
            case Step::Fault: setFault(s.words); break;
            case Step::Command: runCommand(s.command); break;
            case Step::None: break;
        }
        busy_ = false;
    }

    void runCommand(const rt::ScriptCommand& c) {
        ++events_;
        ++sessionEvents_;
        inCommand_ = true;
        framesInCommand_ = 0;
        bool ok = runner_->step(c);
        double end = wallNow();
        inCommand_ = false;
        if (framesInCommand_ > 0) budget(end - lastFrameStart_, "frame " + std::to_string(engine_->world().frameNumber()));
        if (!ok) problem("the command \"" + c.name + "\" failed: " + runner_->failure());
        ++sceneEvents_[engine_->world().sceneName()];
        if (!failed_) {
            auto found = inv_.check(engine_->world(), desktopAds(), &engine_->settings());
            if (!found.empty()) fail(found);
        }
        if (!failed_ && engine_->running()) checkReachable();
    }

    // A screen the player cannot get out of: no control reachable for this long.
    void checkReachable() {
        double now = engine_->world().time();
        if (!targets().empty()) {
            unreachableSince_ = -1;
            return;
        }
        if (unreachableSince_ < 0) unreachableSince_ = now;
        if (now - unreachableSince_ > kUnreachableSeconds)
            fail({"no control could be reached for " + std::to_string(now - unreachableSince_) + " s of game time in " +
                  engine_->world().sceneName()});
    }

    // The last frame run ended with a load out of the main menu: the next frame is the new
    // scene's first.
    bool leftMainMenu() const {
        return sceneAtFrameStart_ == "MainMenu" && engine_->world().sceneName() != "MainMenu";
    }

    void onFrameStart() {
        double now = wallNow();
        sceneAtFrameStart_ = engine_->world().sceneName();
        if (inCommand_ && framesInCommand_ > 0) budget(now - lastFrameStart_, "frame " + std::to_string(engine_->world().frameNumber()));
        lastFrameStart_ = now;
        progress_ = now;
        ++framesInCommand_;
        ++frames_;
        if (failed_) return;
        rt::World& w = engine_->world();
        std::vector<std::string> found;
        auto add = [&](std::vector<std::string> more) { found.insert(found.end(), more.begin(), more.end()); };
        add(inv_.checkPanels(w));
        add(inv_.checkLayers(w));
        add(inv_.checkHiders(w));
        add(inv_.checkSettingsOverlay(w));
        if (auto* ads = desktopAds()) add(inv_.checkAdRequests(*ads));
        if (!found.empty()) {
            for (auto& f : found) f += " (at the start of frame " + std::to_string(w.frameNumber() + 1) + ")";
            fail(found);
        }
    }

    void budget(double seconds, const std::string& what) {
        if (seconds <= opt_.frameBudget) return;
        char buf[96];
        std::snprintf(buf, sizeof buf, " took %.2f s, over the budget of %g s", seconds, opt_.frameBudget);
        problem(what + buf);
    }

    void problem(const std::string& p) { fail({p}); }

    void fail(std::vector<std::string> found) {
        if (failed_) return;
        failed_ = true;
        failedEvent_ = events_.load();
        problems_ = std::move(found);
        if (engine_) {
            failScene_ = engine_->world().sceneName();
            failFrame_ = engine_->world().frameNumber();
            tree_ = engine_->dumpTree();
        }
    }

    void startSession(SessionSetup setup) {
        closeSession();
        if (setup.wipe) {
            fs::remove_all(data_);
            fs::create_directories(data_);
        }
        if (!setup.data.empty()) {
            fs::remove_all(data_);
            fs::create_directories(data_);
            fs::path from = replayBase_ / setup.data;
            std::error_code ec;
            fs::copy(from, data_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
            if (ec) {
                fail({"cannot copy the session's data folder " + from.string() + ": " + ec.message()});
                return;
            }
        }
        {   // what the failing session alone starts from
            std::error_code ec;
            fs::remove_all(work_ / "session-data", ec);
            fs::copy(data_, work_ / "session-data", fs::copy_options::recursive, ec);
        }
        session_ = setup;
        // A new process: class-wide state as at start-up, the unregistered parts included.
        rt::Registry::instance().resetClassFields();
        game::ScreenShot::forgetActivity();
        game::AdInterstitial::OnInterstitialClose = nullptr;
        game::AdMob2::interstitial.reset();
        game::AdMob2::closeRequestPending = false;

        rt::EngineOptions o = opt_.base;
        o.headless = true;
        o.size = setup.size;
        o.sizeGiven = true;
        o.ads = setup.ads;
        o.permission = setup.permission;
        o.network = setup.online ? 1 : 0;
        o.dataDir = data_;
        o.galleryDir = gallery_;
        o.openUrls = false;
        o.todayYear = setup.year;
        o.todayMonth = setup.month;
        o.todayDay = setup.day;
        o.seed = setup.seed;
        o.script.clear();
        o.frames = -1;
        o.dumpTree = false;
        screen_ = setup.size;
        double t = wallNow();
        engine_ = std::make_unique<rt::Engine>(o, opt_.wiring);
        if (auto* bridge = dynamic_cast<rt::DesktopJavaBridge*>(rt::services().java)) {
            // System.exit ends the session as it would end the process (after saving).
            bridge->setExitHook([this](int) { engine_->requestQuit(); });
        }
        engine_->frameStartCallbacks.push_back([this] { onFrameStart(); });
        inv_.forgetWorld();
        engine_->startUp();
        budget(wallNow() - t, "the start-up");
        runner_ = std::make_unique<rt::ScriptRunner>(*engine_, std::vector<rt::ScriptCommand>{}, "soak");
        settingsFault_ = galleryFault_ = false;
        sceneAtFrameStart_.clear();
        pending_.clear();
        agePlanned_ = false;
        unreachableSince_ = -1;
        sessionEvents_ = 0;
        sessionLength_ = std::max<long long>(1, opt_.meanSessionEvents / 4 +
                                                    static_cast<long long>(uniform() * 1.5 * static_cast<double>(opt_.meanSessionEvents)));
        ++sessions_;
        if (sessions_ > 1) ++summary_.restarts;
        if (!failed_) {
            auto found = inv_.check(engine_->world(), desktopAds());
            if (!found.empty()) fail(found);
        }
    }

    void quitSession(const std::vector<std::string>& words) {
        if (!engine_) return;
        const std::string& kind = words[0];
        if (kind == "clean" || kind == "ended") {
            if (kind == "clean") engine_->requestQuit();
            // With no fault in the way the quit's save holds exactly what the game had.
            if (!settingsFault_ && !failed_) checkSavedSettings();
        } else if (kind == "crash-save") {
            auto step = words.size() > 1 ? parseStep(words[1]) : std::nullopt;
            if (!step) {
                fail({"crash-save needs a write step"});
                return;
            }
            rt::FileStep at = *step;
            engine_->settings().setFaultHook([at](rt::FileStep s) { return s == at ? rt::kCrashHere : 0; });
            engine_->requestQuit();
        } else if (kind != "kill") {
            fail({"unknown quit \"" + kind + "\""});
            return;
        }
        closeSession();
        if (!failed_) {
            auto found = inv_.checkSettingsFile();
            if (!found.empty()) fail(found);
        }
    }

    void checkSavedSettings() {
        const fs::path file = data_ / "settings.txt";
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        auto want = engine_->settings().values();
        if (!in && want.empty()) return;
        try {
            auto got = rt::Settings::parse(text.str());
            auto same = [](const rt::Settings::Value& a, const rt::Settings::Value& b) {
                if (a.index() != b.index()) return false;
                if (auto* fa = std::get_if<float>(&a)) {
                    float fb = std::get<float>(b);
                    return (std::isnan(*fa) && std::isnan(fb)) || *fa == fb;
                }
                return a == b;
            };
            for (auto& [k, v] : want) {
                auto it = got.find(k);
                if (it == got.end() || !same(it->second, v)) {
                    fail({"after a clean quit the stored settings file lacks the game's value of \"" + k + "\""});
                    return;
                }
            }
            for (auto& [k, v] : got)
                if (!want.count(k)) {
                    fail({"after a clean quit the stored settings file still holds \"" + k + "\", which the game deleted"});
                    return;
                }
        } catch (const std::exception& e) {
            fail({"after a clean quit the stored settings file does not parse: " + std::string(e.what())});
        }
    }

    void setFault(const std::vector<std::string>& words) {
        if (!engine_) return;
        const std::string& what = words[0];
        rt::FileFault fault;
        if (words[1] != "off") {
            auto step = parseStep(words[1]);
            if (!step || words.size() < 3) {
                fail({"bad fault: a write step and an errno or crash"});
                return;
            }
            rt::FileStep at = *step;
            int result = words[2] == "crash" ? rt::kCrashHere : std::atoi(words[2].c_str());
            fault = [at, result](rt::FileStep s) { return s == at ? result : 0; };
        }
        if (what == "settings") {
            engine_->settings().setFaultHook(fault);
            settingsFault_ = static_cast<bool>(fault);
        } else if (what == "gallery") {
            if (auto* bridge = dynamic_cast<rt::DesktopJavaBridge*>(rt::services().java)) bridge->setGalleryFault(fault);
            galleryFault_ = static_cast<bool>(fault);
        } else {
            fail({"unknown fault target \"" + what + "\""});
        }
    }

    void closeSession() {
        runner_.reset();
        engine_.reset();
    }

    // --- failures -------------------------------------------------------------------------------

    void watch() {
        while (!stopWatchdog_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (busy_ && wallNow() - progress_ > opt_.hangSeconds) {
                problems_ = {"the game stopped responding: no frame ended for " + std::to_string(opt_.hangSeconds) +
                             " s (event " + std::to_string(events_.load()) + ")"};
                failedEvent_ = events_.load();
                writeFailure(true);
                std::fflush(stdout);
                std::_Exit(1);
            }
        }
    }

    void writeLog(const fs::path& file) {
        std::lock_guard lock(logMutex_);
        std::ofstream out(file);
        out << "# Soak " << (opt_.replayFile.empty() ? "seed " + std::to_string(opt_.seed) : "replay of " + opt_.replayFile.string())
            << ". Replay with the checks: dressup --replay " << file.string() << "\n";
        for (auto& l : log_) out << l << "\n";
    }

    void writeFailure(bool hung) {
        std::lock_guard lock(logMutex_);
        fs::path dir = work_ / "failure";
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string where = "event " + std::to_string(failedEvent_.load());
        if (!failScene_.empty()) where += " (frame " + std::to_string(failFrame_) + ", scene " + failScene_ + ")";
        {
            std::ofstream out(dir / "soak.play");
            out << "# Soak " << (opt_.replayFile.empty() ? "seed " + std::to_string(opt_.seed) : "replay of " + opt_.replayFile.string())
                << ", failed at " << where << ".\n# Replay with the checks: dressup --replay " << (dir / "soak.play").string() << "\n";
            for (auto& p : problems_) out << "# - " << p << "\n";
            for (auto& l : log_) out << l << "\n";
        }
        {
            std::ofstream out(dir / "session.play");
            SessionSetup s = session_;
            s.wipe = false;
            s.data = "session-data";
            out << "# The failing session of the soak alone (" << where << ").\n"
                << "# With the checks:  dressup --replay " << (dir / "session.play").string() << "\n"
                << "# The input only:   " << s.commandLine(opt_.base) << " --data-dir <a copy of " << (dir / "session-data").string()
                << "> --gallery-dir <a folder> --script " << (dir / "session.play").string() << "\n";
            for (auto& p : problems_) out << "# - " << p << "\n";
            out << s.text() << "\n";
            for (size_t i = sessionLine_ + 1; i < log_.size(); ++i) out << log_[i] << "\n";
            fs::remove_all(dir / "session-data", ec);
            fs::copy(work_ / "session-data", dir / "session-data", fs::copy_options::recursive, ec);
        }
        {
            std::ofstream out(dir / "game.log");
            size_t n = rt::logging::historySize();
            for (size_t i = n > 5000 ? n - 5000 : 0; i < n; ++i) out << rt::logging::historyAt(i) << "\n";
        }
        if (!hung && !tree_.empty()) std::ofstream(dir / "tree.txt") << tree_;
        std::string run = opt_.replayFile.empty() ? "seed " + std::to_string(opt_.seed) : "replay of " + opt_.replayFile.string();
        std::fprintf(stderr, "soak: %s FAILED at %s:\n", run.c_str(), where.c_str());
        for (auto& p : problems_) std::fprintf(stderr, "soak:   %s\n", p.c_str());
        std::fprintf(stderr, "soak: replay with the checks: dressup --replay %s\n", (dir / "soak.play").string().c_str());
        std::fprintf(stderr, "soak: the failing session alone: %s (its first lines say how to play it)\n",
                     (dir / "session.play").string().c_str());
        std::fflush(stderr);
    }

    Options opt_;
    std::mt19937_64 rng_;
    Invariants inv_;
    fs::path work_, data_, gallery_, replayBase_;
    std::vector<std::string> scenes_;
    int year_ = 2026, month_ = 12, day_ = 23;

    std::unique_ptr<rt::Engine> engine_;
    std::unique_ptr<rt::ScriptRunner> runner_;
    SessionSetup session_;
    rt::Size screen_{480, 270};
    std::vector<Target> targets_;
    bool targetsValid_ = false;
    bool settingsFault_ = false, galleryFault_ = false;
    long long sessionEvents_ = 0, sessionLength_ = 0, sessions_ = 0;

    std::atomic<long long> events_{0};
    long long frames_ = 0;
    std::map<std::string, long long> sceneEvents_;
    std::string sceneAtFrameStart_;
    static constexpr long long kProgressEvery = 100000;
    long long lastProgress_ = 0;
    std::deque<std::string> pending_;   // planned input, played before anything random
    bool agePlanned_ = false;
    static constexpr double kUnreachableSeconds = 15;
    double unreachableSince_ = -1;
    bool inCommand_ = false;
    long long framesInCommand_ = 0;
    double lastFrameStart_ = 0;
    double t0_ = 0;

    bool failed_ = false;
    std::atomic<long long> failedEvent_{-1};
    std::vector<std::string> problems_;
    std::string failScene_, tree_;
    long long failFrame_ = 0;
    Summary summary_;

    std::mutex logMutex_;
    std::vector<std::string> log_;
    size_t sessionLine_ = 0;

    std::thread watchdog_;
    std::atomic<bool> stopWatchdog_{false}, busy_{false};
    std::atomic<double> progress_{0};
};

}  // namespace

Summary run(const Options& options) {
    Driver d(options);
    Summary s = d.run();
    std::printf("%s\n", s.line().c_str());
    std::fflush(stdout);
    return s;
}

}  // namespace monkey
