#include "soak_session.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob2.h"
#include "game/photo/screen_shot.h"
#include "rt/desktop_java_bridge.h"
#include "rt/registry.h"
#include "rt/services.h"
#include "rt/settings.h"

namespace monkey {

namespace fs = std::filesystem;

namespace {

std::string date(const SessionSetup& s) {
    char today[16];
    std::snprintf(today, sizeof today, "%04d-%02d-%02d", s.year, s.month, s.day);
    return today;
}

}  // namespace

std::string SessionSetup::text() const {
    std::string s = "#! session ads=" + ads + " permission=" + permission + " network=" + (online ? "up" : "down") +
                    " size=" + std::to_string(size.w) + "x" + std::to_string(size.h) + " seed=" + std::to_string(seed) +
                    " today=" + date(*this) + " wipe=" + (wipe ? "1" : "0");
    if (!data.empty()) s += " data=" + data;
    return s;
}

SessionSetup SessionSetup::fromWords(const std::vector<std::string>& words) {
    SessionSetup s;
    auto bad = [](const std::string& why) { return std::runtime_error(why); };
    for (auto& word : words) {
        auto eq = word.find('=');
        if (eq == std::string::npos) throw bad("\"" + word + "\" is not key=value");
        std::string k = word.substr(0, eq), v = word.substr(eq + 1);
        if (k == "ads") s.ads = v;
        else if (k == "permission") s.permission = v;
        else if (k == "network") s.online = v != "down";
        else if (k == "size") {
            if (std::sscanf(v.c_str(), "%dx%d", &s.size.w, &s.size.h) != 2) throw bad("bad size " + v);
        } else if (k == "seed") s.seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (k == "today") {
            if (std::sscanf(v.c_str(), "%d-%d-%d", &s.year, &s.month, &s.day) != 3) throw bad("bad date " + v);
        } else if (k == "wipe") s.wipe = v == "1";
        else if (k == "data") s.data = v;
        else throw bad("unknown session setting \"" + k + "\"");
    }
    return s;
}

std::string SessionSetup::commandLine(const rt::EngineOptions& base) const {
    std::string line = "dressup --headless --no-open --size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                       " --ads " + ads + " --permission " + permission + " --network " + (online ? "up" : "down") +
                       " --today " + date(*this) + " --seed " + std::to_string(seed);
    if (base.scene != "MainMenu") line += " --scene " + base.scene;
    if (!base.sceneDir.empty()) line += " --scene-dir " + base.sceneDir.string();
    if (!base.assetsDir.empty()) line += " --assets " + base.assetsDir.string();
    return line;
}

Session::Session(fs::path data, fs::path gallery, fs::path snapshot)
    : data_(std::move(data)), gallery_(std::move(gallery)), snapshot_(std::move(snapshot)) {}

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
        fs::copy(from, data_, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) return "cannot copy the session's data folder " + from.string() + ": " + ec.message();
    }
    std::error_code ec;
    fs::remove_all(snapshot_, ec);
    fs::copy(data_, snapshot_, fs::copy_options::recursive, ec);
    return "";
}

void Session::open(const SessionSetup& setup, const rt::EngineOptions& base, const rt::EngineWiring& wiring,
                   std::function<void()> onFrameStart) {
    close();
    setup_ = setup;
    // A new process: class-wide state as at start-up, the unregistered parts included.
    rt::Registry::instance().resetClassFields();
    game::ScreenShot::forgetActivity();
    game::AdInterstitial::OnInterstitialClose = nullptr;
    game::AdMob2::interstitial.reset();
    game::AdMob2::closeRequestPending = false;

    rt::EngineOptions o = base;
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
    engine_ = std::make_unique<rt::Engine>(o, wiring);
    if (auto* bridge = dynamic_cast<rt::DesktopJavaBridge*>(rt::services().java)) {
        // System.exit ends the session as it would end the process (after saving).
        bridge->setExitHook([this](int) { engine_->requestQuit(); });
    }
    engine_->frameStartCallbacks.push_back(std::move(onFrameStart));
    runner_ = std::make_unique<rt::ScriptRunner>(*engine_, std::vector<rt::ScriptCommand>{}, "soak");
}

void Session::close() {
    runner_.reset();
    engine_.reset();
}

std::optional<std::string> Session::checkSavedSettings() {
    const fs::path file = data_ / "settings.txt";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto want = engine_->settings().values();
    if (!in && want.empty()) return std::nullopt;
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
            if (it == got.end() || !same(it->second, v))
                return "after a clean quit the stored settings file lacks the game's value of \"" + k + "\"";
        }
        for (auto& [k, v] : got)
            if (!want.count(k))
                return "after a clean quit the stored settings file still holds \"" + k + "\", which the game deleted";
    } catch (const std::exception& e) {
        return "after a clean quit the stored settings file does not parse: " + std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace monkey
