/*
 * Describes how a soak session starts and runs the engine for it. A SessionSetup goes out as a log
 * line with text, comes back through fromWords, and can be told as a command line. A Session first
 * lays out the data folder and its snapshot in prepareData, then open builds a fresh engine and
 * script runner over that folder. After a clean quit checkSavedSettings compares the settings file
 * with the values the engine still holds, so it has to run before close.
 */
#include "soak_session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include "rt/registry.h"
#include "rt/settings.h"
#include "rt/typed_values.h"

namespace monkey {

namespace fs = std::filesystem;

namespace {

std::string date(const SessionSetup& s) {
    char today[16];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", s.year, s.month, s.day);
    return today;
}

}  // namespace

// Writes the keys fromWords reads, so a key added to one needs adding to the other. The data key
// appears only when a folder is named.
std::string SessionSetup::text() const {
    std::string s = "#! session ads=" + std::string(rt::modeName(ads)) + " permission=" + rt::modeName(permission) +
                    " network=" + (online ? "up" : "down") + " size=" + std::to_string(size.w) + "x" +
                    std::to_string(size.h) + " seed=" + std::to_string(seed) + " today=" + date(*this) +
                    " wipe=" + (wipe ? "1" : "0");
    if (!data.empty()) s += " data=" + data;
    return s;
}

// A key left out keeps its default, and a key given twice takes the last value. The allowed years
// come from the caller.
SessionSetup SessionSetup::fromWords(const std::vector<std::string>& words, std::pair<int, int> years) {
    // Read as strictly as the command line reads the same options: a log is a file anyone can
    // hand over, and its session starts an engine over it.
    SessionSetup s;
    auto bad = [](const std::string& why) { return std::runtime_error(why); };
    // Runs before the parsers below, whose optional results are dereferenced without a check; a
    // name outside the list must throw here first.
    auto oneOf = [&](const std::string& k, const std::string& v, std::span<const char* const> allowed) {
        std::string list;
        for (const char* a : allowed) {
            if (v == a) return;
            list += (list.empty() ? "" : ", ") + std::string(a);
        }
        throw bad(k + " takes one of " + list + ", not \"" + v + "\"");
    };
    for (auto& word : words) {
        // Splits at the first '=', so a value may hold further ones.
        auto eq = word.find('=');
        if (eq == std::string::npos) throw bad("\"" + word + "\" is not key=value");
        std::string k = word.substr(0, eq), v = word.substr(eq + 1);
        if (k == "ads") {
            oneOf(k, v, rt::adsModeNames());
            s.ads = *rt::parseAdsMode(v);
        } else if (k == "permission") {
            oneOf(k, v, rt::permissionModeNames());
            s.permission = *rt::parsePermissionMode(v);
        } else if (k == "network") {
            constexpr const char* kNetwork[] = {"up", "down"};
            oneOf(k, v, kNetwork);
            s.online = v == "up";
        } else if (k == "size") {
            if (!rt::parseSize(v, s.size))
                throw bad("size takes WxH, each from " + std::to_string(rt::kMinScreenSide) + " to " +
                          std::to_string(rt::kMaxScreenSide) + ", not \"" + v + "\"");
        } else if (k == "seed") {
            if (std::string problem = rt::parseWholeFor(k, v, uint64_t{0}, UINT64_MAX, s.seed); !problem.empty())
                throw bad(problem);
        } else if (k == "today") {
            // The parts are parsed straight into the setup, then the year is held to the range,
            // both ends included.
            if (!rt::parseDate(v, s.year, s.month, s.day) || s.year < years.first || s.year > years.second)
                throw bad("today takes YYYY-MM-DD in the years " + std::to_string(years.first) + " to " +
                          std::to_string(years.second) + ", not \"" + v + "\"");
        } else if (k == "wipe") {
            constexpr const char* kWipe[] = {"0", "1"};
            oneOf(k, v, kWipe);
            s.wipe = v == "1";
        } else if (k == "data") {
            // Only the folder the soak writes beside its failure logs: one name, nothing above.
            if (v.empty() || v == "." || v == ".." || v.find('/') != std::string::npos)
                throw bad("data takes the name of a folder beside the log (as session-data), not \"" + v + "\"");
            s.data = v;
        } else {
            throw bad("unknown session setting \"" + k + "\"");
        }
    }
    return s;
}

// Leaves out wipe and data, which are no options here: the command starts the engine alike but
// does not prepare its folder.
std::string SessionSetup::commandLine(const rt::EngineOptions& base) const {
    std::string line = "dressup --headless --no-open --size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                       " --ads " + rt::modeName(ads) + " --permission " + rt::modeName(permission) + " --network " +
                       (online ? "up" : "down") + " --today " + date(*this) + " --seed " + std::to_string(seed);
    if (base.scene != "MainMenu") line += " --scene " + base.scene;
    if (!base.sceneDir.empty()) line += " --scene-dir " + base.sceneDir.string();
    if (!base.assetsDir.empty()) line += " --assets " + base.assetsDir.string();
    return line;
}

Session::Session(fs::path data, fs::path gallery, fs::path snapshot, Game& game)
    : data_(std::move(data)), gallery_(std::move(gallery)), snapshot_(std::move(snapshot)), game_(game) {}

// Runs before open. The order matters: a wipe, then the named folder in place of whatever was
// there, then the snapshot, which so holds the data as the session finds it.
std::string Session::prepareData(const SessionSetup& setup, const fs::path& base) {
    if (setup.wipe) {
        fs::remove_all(data_);
        fs::create_directories(data_);
    }
    if (!setup.data.empty()) {
        fs::remove_all(data_);
        fs::create_directories(data_);
        fs::path from = base / setup.data;
        std::error_code ec;
        // symlink_status looks at the link itself, where a plain status would follow it. A folder
        // that does not exist passes here and is reported by the copy below.
        if (fs::is_symlink(fs::symlink_status(from, ec)))
            return "the session's data folder " + from.string() + " is a link, not a folder beside the log";
        // The soak's own copies hold no links: one that does is not followed out of the folder.
        fs::copy(from, data_,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::skip_symlinks,
                 ec);
        if (ec) return "cannot copy the session's data folder " + from.string() + ": " + ec.message();
    }
    std::error_code ec;
    fs::remove_all(snapshot_, ec);
    // Errors land in ec and are not reported, so a failed snapshot does not keep the session from
    // starting.
    fs::copy(data_, snapshot_, fs::copy_options::recursive, ec);
    return "";
}

void Session::open(const SessionSetup& setup, const rt::EngineOptions& base, const rt::EngineWiring& wiring,
                   std::function<void()> onFrameStart) {
    // The old engine must be gone before the class-wide state is reset, or its teardown would run
    // against the new session's state.
    close();
    setup_ = setup;
    // A new process: class-wide state as at start-up, the unregistered parts included.
    rt::Registry::instance().resetClassFields();
    game_.resetProcess();
    rt::forgetStoredFiles();

    // Starts from the caller's options and overrides what the session decides. The script, frame
    // limit and tree dump are cleared because the soak feeds the commands itself and ends the
    // session by its own quit.
    rt::EngineOptions o = base;
    o.headless = true;
    o.size = setup.size;
    o.sizeGiven = true;
    o.ads = setup.ads;
    o.permission = setup.permission;
    o.online = setup.online;
    o.dataDir = data_;
    o.galleryDir = gallery_;
    o.openUrls = false;
    o.today = rt::Date{setup.year, setup.month, setup.day};
    o.seed = setup.seed;
    o.script.clear();
    o.frames = -1;
    o.dumpTree = false;
    engine_ = std::make_unique<rt::Engine>(o, wiring);
    // The callback reads engine_ when it is called, so it must not be called after close, and the
    // Session must stay where it is in memory.
    game_.sessionOpened(*engine_, [this] { engine_->requestQuit(); });
    engine_->frameStartCallbacks.push_back(std::move(onFrameStart));
    // Starts with no commands, as the soak's come one at a time.
    runner_ = std::make_unique<rt::ScriptRunner>(*engine_, std::vector<rt::ScriptCommand>{}, "soak");
}

void Session::close() {
    // The runner was built over the engine, so it goes first.
    runner_.reset();
    engine_.reset();
}

// Returns nothing when file and engine agree, otherwise the first difference found. Dereferences
// engine_, so a session must be open.
std::optional<std::string> Session::checkSavedSettings() {
    const fs::path file = data_ / "settings.txt";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto want = engine_->settings().values();
    // A file that cannot be opened is fine only if the game holds no values; otherwise the
    // comparison below goes on.
    if (!in && want.empty()) return std::nullopt;
    try {
        auto got = rt::Settings::parse(text.str());
        auto same = [](const rt::Settings::Value& a, const rt::Settings::Value& b) {
            // Values of different types never match, even if they look alike. This also keeps
            // std::get<float> below from throwing on b.
            if (a.index() != b.index()) return false;
            if (auto* fa = std::get_if<float>(&a)) {
                float fb = std::get<float>(b);
                // NaN does not equal itself, so a stored NaN would otherwise count as lost.
                return (std::isnan(*fa) && std::isnan(fb)) || *fa == fb;
            }
            return a == b;
        };
        for (auto& [k, v] : want) {
            auto it = got.find(k);
            if (it == got.end() || !same(it->second, v))
                return "after a clean quit the stored settings file lacks the game's value of \"" + k + "\"";
        }
        // The first loop finds values lost or changed, this one those left over: with a=1 in the
        // game and a=1, b=2 in the file, only this loop reports b.
        for (auto& [k, v] : got)
            if (!want.count(k))
                return "after a clean quit the stored settings file still holds \"" + k + "\", which the game deleted";
    } catch (const std::exception& e) {
        return "after a clean quit the stored settings file does not parse: " + std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace monkey
