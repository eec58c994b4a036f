// The advertising SDK on the desktop: a simulated ad network with its own event thread and a
// house advert drawn over the game.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "rt/overlay.h"
#include "rt/ads.h"
#include "rt/app.h"
#include "rt/controls.h"
#include "rt/visual.h"
#include "rt/log.h"
#include "rt/resources.h"
#include "rt/services.h"
#include "rt/text.h"
#include "rt/world.h"

namespace rt {

namespace {

std::optional<std::string> findExtra(const std::vector<std::pair<std::string, std::string>>& extras,
                                     std::string_view key) {
    for (auto it = extras.rbegin(); it != extras.rend(); ++it)
        if (it->first == key) return it->second;
    return std::nullopt;
}

bool digits(std::string_view s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ca-app-pub-" + 16 digits + sep + 10 digits
bool wellFormedId(std::string_view id, char sep) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (id.substr(0, prefix.size()) != prefix) return false;
    id.remove_prefix(prefix.size());
    return id.size() == 27 && digits(id.substr(0, 16), 16) && id[16] == sep && digits(id.substr(17), 10);
}

World* worldOf(const AdSdkConfig& c) {
    if (c.world) return c.world;
    return services().world ? services().world : World::currentOrNull();
}

}  // namespace

std::optional<std::string> AdRequest::extra(std::string_view key) const { return findExtra(extras, key); }
std::optional<std::string> AdRequestRecord::extra(std::string_view key) const { return findExtra(extras, key); }

// --- events --------------------------------------------------------------------------------

int AdEvent::add(AdHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
}

void AdEvent::remove(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void AdEvent::clear() {
    std::lock_guard lock(mutex_);
    handlers_.clear();
}

size_t AdEvent::size() const {
    std::lock_guard lock(mutex_);
    return handlers_.size();
}

void AdEvent::fire(FullScreenAd& sender, const AdEventInfo& args) const {
    std::vector<std::pair<int, AdHandler>> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = handlers_;
    }
    for (auto& [id, h] : snapshot) {
        if (!h) continue;
        try {
            h(sender, args);
        } catch (const std::exception& e) {
            logLine(e.what());
        } catch (...) {
            logLine("Ads: an advert event handler raised an unknown error.");
        }
    }
}

// --- the SDK's state and thread --------------------------------------------------------------

struct FullScreenAd::Core {
    struct Task {
        double due;
        uint64_t seq;
        uint64_t tick;
        std::function<void()> fn;
    };
    struct Outcome {
        bool fills = false;
        std::string message;
        double delay = 0;
    };

    AdSdkConfig config;
    std::thread::id mainThread = std::this_thread::get_id();

    // The scheduler, under `m`.
    std::mutex m;
    std::condition_variable cv;
    std::vector<Task> tasks;
    uint64_t seq = 0, gate = 0;
    int running = 0;
    bool stop = false;
    double manualNow = 0, frameNow = 0;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::thread worker;
    std::thread::id workerId;

    // The network and the records, under `m`.
    std::mt19937_64 rng;
    std::vector<AdRequestRecord> records;
    std::vector<std::string> inits;
    std::ofstream logFile;
    std::vector<std::shared_ptr<FullScreenAd>> showQueue;
    std::shared_ptr<FullScreenAd> showing;

    // The screen, main thread only.
    SystemOverlay overlay;
    double shownAt = 0;
    bool closeVisible = false;

    double now() const {
        switch (config.clock) {
            case AdClock::Wall:
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            case AdClock::Frames: return frameNow;
            case AdClock::Manual: return manualNow;
        }
        return 0;
    }
    bool eligible(const Task& t) const {
        return t.due <= now() + 1e-9 && (config.clock != AdClock::Frames || t.tick < gate);
    }
    int nextEligible() const {
        int best = -1;
        for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
            const Task& t = tasks[i];
            if (!eligible(t)) continue;
            if (best < 0 || t.due < tasks[best].due || (t.due == tasks[best].due && t.seq < tasks[best].seq)) best = i;
        }
        return best;
    }

    void run() {
        std::unique_lock lock(m);
        workerId = std::this_thread::get_id();
        cv.notify_all();
        while (!stop) {
            int i = nextEligible();
            if (i >= 0) {
                Task t = std::move(tasks[i]);
                tasks.erase(tasks.begin() + i);
                ++running;
                lock.unlock();
                try {
                    t.fn();
                } catch (const std::exception& e) {
                    logLine(e.what());
                }
                lock.lock();
                --running;
                cv.notify_all();
                continue;
            }
            if (config.clock == AdClock::Wall && !tasks.empty()) {
                double earliest = tasks.front().due;
                for (auto& t : tasks) earliest = std::min(earliest, t.due);
                cv.wait_until(lock, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(earliest)));
            } else {
                cv.wait(lock);
            }
        }
    }

    void schedule(double delay, std::function<void()> fn) {
        std::lock_guard lock(m);
        tasks.push_back({now() + delay, seq++, gate, std::move(fn)});
        cv.notify_all();
    }

    void fireLater(const std::shared_ptr<FullScreenAd>& ad, AdEvent FullScreenAd::*event, std::string message = {}) {
        schedule(0, [ad, event, message] {
            if (ad->isDestroyed()) return;
            (ad.get()->*event).fire(*ad, AdEventInfo{message});
        });
    }

    bool waitIdle(double timeoutSeconds) {
        std::unique_lock lock(m);
        if (std::this_thread::get_id() == workerId) return false;   // a handler waiting for itself
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                                std::chrono::duration<double>(timeoutSeconds));
        while (running > 0 || nextEligible() >= 0) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            cv.wait_for(lock, std::chrono::milliseconds(5));
        }
        return true;
    }

    void record(const std::string& unit, const AdRequest& request) {
        std::lock_guard lock(m);
        records.push_back({unit, request.childDirected, request.extras});
        if (!logFile.is_open()) return;
        nlohmann::ordered_json line;
        line["ad_unit"] = unit;
        line["child_directed"] = request.childDirected ? nlohmann::ordered_json(*request.childDirected) : nullptr;
        line["extras"] = nlohmann::ordered_json::object();
        for (auto& [k, v] : request.extras) line["extras"][k] = v;
        logFile << line.dump() << '\n';
        logFile.flush();
    }

    Outcome decide(const std::string& unit) {
        App* app = config.app ? config.app : services().app;
        bool online = !app || app->reachability() != Reachability::None;
        std::lock_guard lock(m);
        Outcome o;
        bool slow = config.fill == AdFill::Slow;
        if (config.loadDelay) o.delay = *config.loadDelay;
        else o.delay = std::uniform_real_distribution<double>(slow ? 4.0 : 0.2, slow ? 10.0 : 1.5)(rng);
        bool isTest = unit == AdSdk::kTestInterstitialUnit;
        if (config.fill == AdFill::Offline || !online) o.message = "Network Error";
        else if (config.fill == AdFill::Fail) o.message = "No fill";
        else if (!wellFormedId(unit, '/')) o.message = "Invalid request";
        else if (!isTest && std::uniform_real_distribution<double>(0, 1)(rng) >= config.fillRate) o.message = "No fill";
        o.fills = o.message.empty();
        return o;
    }

    World* world() const { return worldOf(config); }

    // --- the advert on screen (main thread) ---------------------------------------------------
    void beginShow(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<Core>& self) {
        {
            std::lock_guard lock(ad->mutex_);
            if (ad->state_ != State::Loaded) return;
            ad->state_ = State::Showing;
        }
        {
            std::lock_guard lock(m);
            if (showing && showing != ad) {
                std::lock_guard adLock(ad->mutex_);
                ad->state_ = State::Loaded;
                logLine("Ads: another interstitial is showing; show() does nothing.");
                return;
            }
            showing = ad;
        }
        World* w = world();
        shownAt = w ? w->time() : 0;
        closeVisible = config.closeDelay <= 0;
        fireLater(ad, &FullScreenAd::opening);
        if (!keepOnScreen(self)) {
            logLine("Ads: there is no game window to show the interstitial in; it closes at once.");
            endShow(true);
        }
    }

    // Builds the advert's objects when they are missing; false without a world.
    bool keepOnScreen(const std::shared_ptr<Core>& self) {
        std::shared_ptr<FullScreenAd> ad;
        {
            std::lock_guard lock(m);
            ad = showing;
        }
        if (!ad) return true;
        std::weak_ptr<Core> weak = self;
        SceneObject* root = overlay.keep(world(), "Interstitial", [&](SceneObject& r) { build(r, *ad, weak); });
        if (!root) return false;
        if (root->childCount() > 0) {
            SceneObject& close = root->child(root->childCount() - 1);
            if (close.active() != closeVisible) close.setActive(closeVisible);
        }
        return true;
    }

    void build(SceneObject& r, const FullScreenAd& ad, std::weak_ptr<Core> weak) {
        World& w = r.world();
        auto& bg = r.add<Panel>();   // full screen: nothing below takes a press
        bg.color = {0.20f, 0.09f, 0.36f, 1};
        auto& advert = r.add<Button>();
        advert.clicked.addListener([weak] {
            if (auto c = weak.lock()) c->clickAdvert();
        });

        Resources* res = config.resources ? config.resources : services().resources;
        SpritePtr art = res && res->hasSprite("Ads/HouseAd") ? res->sprite("Ads/HouseAd") : nullptr;
        if (art) {
            SceneObject& a = w.createObject("Art", &r);
            stretchFull(a);
            auto& img = a.add<Image>();
            img.setSprite(art);
            img.keepAspect = true;
            img.takesPointer = false;
        } else {
            auto label = [&](const char* name, SceneObject& parent, const std::string& text, int size, bool bold,
                             Color color, Vec2 pos, Vec2 box) {
                SceneObject& o = w.createObject(name, &parent);
                placeAt(o, {0.5f, 0.5f}, pos, box);
                auto& t = o.add<Text>();
                t.setText(text);
                t.fontSize = size;
                t.bold = bold;
                t.color = color;
                return &o;
            };
            label("Headline", r, "More games from the makers of Dress-up!", 96, true, {1, 1, 1, 1}, {0, -200}, {1640, 280});
            label("Tagline", r, "Dress up, style and play. Tap to see them all.", 56, false, {0.92f, 0.86f, 1, 1},
                  {0, 40}, {1500, 160});
            SceneObject& play = w.createObject("Play", &r);
            placeAt(play, {0.5f, 0.5f}, {0, 270}, {560, 140});
            auto& pp = play.add<Panel>();
            pp.color = {1, 0.36f, 0.6f, 1};
            pp.cornerRadius = 70;
            SceneObject* pl = label("Label", play, "PLAY NOW", 60, true, {1, 1, 1, 1}, {0, 0}, {0, 0});
            stretchFull(*pl);
        }

        if (ad.adUnitId() == AdSdk::kTestInterstitialUnit) {
            SceneObject& tag = w.createObject("TestAd", &r);
            placeAt(tag, {0.5f, 0}, {0, 24}, {360, 84}, {0.5f, 0});
            auto& tp = tag.add<Panel>();
            tp.color = {1, 1, 1, 0.92f};
            tp.cornerRadius = 10;
            SceneObject& tl = w.createObject("Label", &tag);
            stretchFull(tl);
            auto& tt = tl.add<Text>();
            tt.setText("Test Ad");
            tt.fontSize = 48;
            tt.bold = true;
            tt.color = {0.1f, 0.1f, 0.1f, 1};
        }

        // Last child: keepOnScreen shows it when its time comes.
        SceneObject& close = w.createObject("Close", &r);
        placeAt(close, {1, 0}, {-30, 30}, {110, 110}, {1, 0});
        auto& cp = close.add<Panel>();
        cp.color = {0, 0, 0, 0.6f};
        cp.cornerRadius = 55;
        auto& cb = close.add<Button>();
        cb.clicked.addListener([weak] {
            if (auto c = weak.lock()) c->clickClose();
        });
        SceneObject& cl = w.createObject("Label", &close);
        stretchFull(cl);
        auto& ct = cl.add<Text>();
        ct.setText("X");
        ct.fontSize = 60;
        ct.bold = true;
        ct.color = {1, 1, 1, 1};
        close.setActive(closeVisible);
    }

    // Takes the advert off the screen; `closed` reports the closed event.
    void endShow(bool closed) {
        std::shared_ptr<FullScreenAd> ad;
        {
            std::lock_guard lock(m);
            ad = std::move(showing);
            showing = nullptr;
        }
        overlay.remove();
        closeVisible = false;
        if (!ad) return;
        {
            std::lock_guard lock(ad->mutex_);
            if (ad->state_ == State::Showing) ad->state_ = State::Shown;
        }
        if (closed) fireLater(ad, &FullScreenAd::closed);
    }

    bool clickClose() {
        if (!overlay.shown() || !closeVisible) return false;
        endShow(true);
        return true;
    }

    bool clickAdvert() {
        std::shared_ptr<FullScreenAd> ad;
        std::string url;
        {
            std::lock_guard lock(m);
            ad = showing;
            url = config.moreGamesUrl;
        }
        if (!ad) return false;
        App* app = config.app ? config.app : services().app;
        if (url.empty()) logLine("Ads: the house advert has no address to open.");
        else if (app) app->openLink(url);
        fireLater(ad, &FullScreenAd::leftApp);
        return true;
    }
};

// --- interstitials ---------------------------------------------------------------------------

FullScreenAd::FullScreenAd(Token, std::weak_ptr<Core> core, std::string adUnitId)
    : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

FullScreenAd::~FullScreenAd() = default;

void FullScreenAd::load(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) {
        logLine("Ads: the advertising SDK is gone; the load is dropped.");
        return;
    }
    core->record(adUnitId_, request);
    uint64_t generation;
    {
        std::lock_guard lock(mutex_);
        if (state_ == State::Destroyed) {
            logLine("Ads: load on a destroyed interstitial does nothing.");
            return;
        }
        if (state_ == State::Showing) {
            logLine("Ads: load while the interstitial is showing does nothing.");
            return;
        }
        state_ = State::Loading;
        generation = ++loadGeneration_;
    }
    Core::Outcome outcome = core->decide(adUnitId_);
    auto self = shared_from_this();
    core->schedule(outcome.delay, [self, generation, outcome] {
        {
            std::lock_guard lock(self->mutex_);
            if (self->state_ != State::Loading || self->loadGeneration_ != generation) return;
            self->state_ = outcome.fills ? State::Loaded : State::Failed;
        }
        if (outcome.fills) self->loaded.fire(*self, {});
        else self->loadFailed.fire(*self, AdEventInfo{outcome.message});
    });
}

bool FullScreenAd::isLoaded() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Loaded;
}

bool FullScreenAd::isShowing() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Showing;
}

bool FullScreenAd::isDestroyed() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Destroyed;
}

void FullScreenAd::show() {
    if (!isLoaded()) {
        logLine("Ads: show() on an interstitial that is not loaded does nothing.");
        return;
    }
    auto core = core_.lock();
    if (!core) return;
    auto self = shared_from_this();
    if (std::this_thread::get_id() != core->mainThread) {
        std::lock_guard lock(core->m);
        core->showQueue.push_back(self);
        return;
    }
    core->beginShow(self, core);
}

void FullScreenAd::destroy() {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Destroyed;
        ++loadGeneration_;
    }
    for (AdEvent* e : {&loaded, &loadFailed, &opening, &closed, &leftApp}) e->clear();
    auto core = core_.lock();
    if (!core || std::this_thread::get_id() != core->mainThread) return;   // pump() takes it off the screen
    bool onScreen;
    {
        std::lock_guard lock(core->m);
        onScreen = core->showing.get() == this;
    }
    if (onScreen) core->endShow(false);
}

// --- the SDK ---------------------------------------------------------------------------------

AdSdk::AdSdk(AdSdkConfig config) : core_(std::make_shared<FullScreenAd::Core>()) {
    auto& c = *core_;
    c.config = std::move(config);
    c.rng.seed(c.config.seed ? c.config.seed : std::random_device{}());
    if (!c.config.logFile.empty()) {
        c.logFile.open(c.config.logFile, std::ios::app);
        if (!c.logFile) log("Ads: cannot write the request log ", c.config.logFile.string(), ".");
    }
    c.worker = std::thread([core = core_.get()] { core->run(); });
    std::unique_lock lock(c.m);
    c.cv.wait(lock, [&] { return c.workerId != std::thread::id(); });
}

AdSdk::~AdSdk() {
    {
        std::lock_guard lock(core_->m);
        core_->stop = true;
        core_->cv.notify_all();
    }
    if (core_->worker.joinable()) core_->worker.join();
    {
        std::lock_guard lock(core_->m);
        core_->tasks.clear();
        core_->showQueue.clear();
        core_->showing = nullptr;
    }
    core_->overlay.remove();
}

std::optional<AdFill> AdSdk::parseFill(std::string_view text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "fail") return AdFill::Fail;
    if (text == "offline") return AdFill::Offline;
    if (text == "slow") return AdFill::Slow;
    return std::nullopt;
}

void AdSdk::initialize(const std::string& appId) {
    if (!wellFormedId(appId, '~'))
        log("Ads: the app ID \"", appId, "\" is not of the form ca-app-pub-XXXXXXXXXXXXXXXX~XXXXXXXXXX.");
    std::lock_guard lock(core_->m);
    core_->inits.push_back(appId);
}

std::shared_ptr<FullScreenAd> AdSdk::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<FullScreenAd>(FullScreenAd::Token{}, core_, adUnitId);
}

void AdSdk::pump() {
    auto& c = *core_;
    if (c.config.clock == AdClock::Frames) {
        World* w = c.world();
        {
            std::lock_guard lock(c.m);
            if (w) c.frameNow = w->time();
            ++c.gate;
            c.cv.notify_all();
        }
        if (!c.waitIdle(10)) logLine("Ads: the SDK thread did not deliver its events within 10 seconds.");
    }
    std::vector<std::shared_ptr<FullScreenAd>> queued;
    {
        std::lock_guard lock(c.m);
        queued.swap(c.showQueue);
    }
    for (auto& ad : queued) c.beginShow(ad, core_);

    std::shared_ptr<FullScreenAd> ad;
    {
        std::lock_guard lock(c.m);
        ad = c.showing;
    }
    if (!ad) return;
    if (ad->isDestroyed()) {
        c.endShow(false);
        return;
    }
    if (World* w = c.world(); w && w->time() - c.shownAt >= c.config.closeDelay) c.closeVisible = true;
    c.keepOnScreen(core_);
}

void AdSdk::setMoreGamesUrl(std::string url) {
    std::lock_guard lock(core_->m);
    core_->config.moreGamesUrl = std::move(url);
}

void AdSdk::setFill(AdFill fill) {
    std::lock_guard lock(core_->m);
    core_->config.fill = fill;
}

std::vector<AdRequestRecord> AdSdk::requests() const {
    std::lock_guard lock(core_->m);
    return core_->records;
}

std::vector<std::string> AdSdk::initializations() const {
    std::lock_guard lock(core_->m);
    return core_->inits;
}

void AdSdk::advance(double seconds) {
    std::lock_guard lock(core_->m);
    core_->manualNow += seconds;
    core_->cv.notify_all();
}

bool AdSdk::waitIdle(double timeoutSeconds) { return core_->waitIdle(timeoutSeconds); }

std::thread::id AdSdk::sdkThreadId() const {
    std::lock_guard lock(core_->m);
    return core_->workerId;
}

std::shared_ptr<FullScreenAd> AdSdk::showingAd() const {
    std::lock_guard lock(core_->m);
    return core_->showing;
}

bool AdSdk::clickClose() { return core_->clickClose(); }
bool AdSdk::clickAdvert() { return core_->clickAdvert(); }

}  // namespace rt
