// The advertising SDK on the desktop: a simulated ad network with its own event thread, and
// the adverts' states from load to close. What the advert draws is house_ad_screen.cpp's.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "house_ad_screen.h"
#include "rt/app.h"
#include "rt/desktop_ads.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/resources.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "rt/world.h"

namespace rt {

namespace {

// The network's test unit: it always fills, and its advert says it is a test.
constexpr std::string_view kTestUnit = "ca-app-pub-3940256099942544/1033173712";

// Both conditions matter: the length test refuses a short slice, and comparing against '0' and '9'
// keeps the check free of the locale. With n above zero an empty view fails.
bool digits(std::string_view s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "ca-app-pub-" + 16 digits + sep + 10 digits
bool wellFormedId(std::string_view id, char sep) {
    // After the prefix, 27 characters must be left: 16 digits, the separator at index 16, then 10
    // digits from index 17. A unit ID has '/' as its separator and an app ID '~', so one kind
    // passed as the other is refused.
    constexpr std::string_view prefix = "ca-app-pub-";
    if (id.substr(0, prefix.size()) != prefix) return false;
    id.remove_prefix(prefix.size());
    return id.size() == 27 && digits(id.substr(0, 16), 16) && id[16] == sep && digits(id.substr(17), 10);
}

// A world given in the configuration wins. Otherwise the services are asked anew on each call, so
// the adverts follow whatever world is current then.
World* worldOf(const AdSdkConfig& c) {
    if (c.world) return c.world;
    return services().world;
}

// An interstitial of the desktop network. It holds the SDK weakly: one that outlives its SDK
// logs its loads away and does nothing else.
class DesktopInterstitial final : public FullScreenAd, public std::enable_shared_from_this<DesktopInterstitial> {
public:
    DesktopInterstitial(std::weak_ptr<DesktopAdSdk::Core> core, std::string adUnitId)
        : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}

    const std::string& adUnitId() const override { return adUnitId_; }
    void load(const AdRequest& request) override;
    bool isLoaded() const override;
    void show() override;
    void destroy() override;
    bool isDestroyed() const override;
    bool isShowing() const override;

private:
    friend struct rt::DesktopAdSdk::Core;
    // A load leads from Loading to Loaded or Failed, and a showing from Loaded through Showing to
    // Shown. A new load may start from every state but Showing and Destroyed; Destroyed is final.
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };
    std::weak_ptr<DesktopAdSdk::Core> core_;
    std::string adUnitId_;
    // Guards state_ and loadGeneration_. Where both locks are needed, the core's `m` is taken
    // first and this one second, so never take `m` while holding it.
    mutable std::mutex mutex_;
    State state_ = State::Idle;
    // Counts loads and destroys. A scheduled result carries the number of its own load and is
    // dropped when the two no longer agree.
    uint64_t loadGeneration_ = 0;
};

}  // namespace

std::optional<std::string> AdRequestRecord::extra(std::string_view key) const {
    // Looks the key up through a temporary AdRequest, so a record and a live request share one
    // rule. The result owns its string, so it outlives the temporary.
    return AdRequest{childDirected, extras}.extra(key);
}

// --- the SDK's state and thread --------------------------------------------------------------

struct DesktopAdSdk::Core {
    using Ad = DesktopInterstitial;
    using State = Ad::State;
    // One piece of work for the SDK thread: `due` is in seconds on the configured clock, `seq`
    // settles ties in the order of scheduling, and `tick` is the value of `gate` when it was
    // scheduled.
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
    // The thread that constructs the SDK counts as the main thread. Showing an advert and taking
    // it off the screen are tied to it, so build the SDK on the thread that calls pump().
    std::thread::id mainThread = std::this_thread::get_id();

    // The scheduler, under `m`.
    std::mutex m;
    std::condition_variable cv;
    std::vector<Task> tasks;
    uint64_t seq = 0, gate = 0;
    // Tasks already taken out of `tasks` but not yet finished. Without this count waitIdle() would
    // report idle while a handler is still at work.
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
    // Interstitials whose show() came from another thread, such as from a loaded handler on the
    // SDK thread; pump() starts them. The shared pointers here and in `showing` keep an advert
    // alive even when the game drops its own.
    std::vector<std::shared_ptr<Ad>> showQueue;
    std::shared_ptr<Ad> showing;

    // The screen, main thread only.
    HouseAdScreen screen;

    // Seconds on the configured clock. Call it with `m` held, as pump() and advance() change the
    // frame and manual times under that lock.
    double now() const {
        switch (config.clock) {
            case AdClock::Wall: return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            case AdClock::Frames: return frameNow;
            case AdClock::Manual: return manualNow;
        }
        return 0;
    }
    bool eligible(const Task& t) const {
        // The small tolerance absorbs rounding: ten advances of 0.1 add up to just under 1.0, yet
        // a task due at 1.0 runs. With the Frames clock a task must also come from before the
        // latest pump(): one scheduled at gate 4 runs once the gate is 5, and what its handler
        // schedules then waits for gate 6. This keeps a chain of events from running on endlessly
        // within one frame.
        return t.due <= now() + 1e-9 && (config.clock != AdClock::Frames || t.tick < gate);
    }
    // Picks the earliest due task that may run, with the lower `seq` first on a tie, or -1. The
    // index holds only while `m` stays locked, since other threads add to the list.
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
        // Wakes the constructor, which waits until workerId is set.
        cv.notify_all();
        while (!stop) {
            int i = nextEligible();
            if (i >= 0) {
                // The task leaves the list before the lock is released, so it runs once, and it
                // runs unlocked because handlers call back into the SDK and `m` cannot be locked
                // twice by one thread.
                Task t = std::move(tasks[i]);
                tasks.erase(tasks.begin() + i);
                ++running;
                lock.unlock();
                try {
                    t.fn();
                } catch (const std::exception& e) {
                    // A handler's exception ends here: it is logged, and the thread goes on to the
                    // next task with `running` put right.
                    logLine(e.what());
                }
                lock.lock();
                --running;
                cv.notify_all();
                continue;
            }
            if (config.clock == AdClock::Wall && !tasks.empty()) {
                // The list is in order of scheduling, not of due time, so the wake-up time is
                // searched for. A task added meanwhile wakes the wait early and the search is made
                // again.
                double earliest = tasks.front().due;
                for (auto& t : tasks) earliest = std::min(earliest, t.due);
                cv.wait_until(lock, start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(earliest)));
            } else {
                // With the other clocks time moves only through pump() or advance(), and both
                // notify, so there is no moment to wait for.
                cv.wait(lock);
            }
        }
    }

    void schedule(double delay, std::function<void()> fn) {
        std::lock_guard lock(m);
        // The due time, the sequence number and the gate are read under one lock, so the order of
        // tasks follows the order of these calls. Callers must not hold `m`.
        tasks.push_back({now() + delay, seq++, gate, std::move(fn)});
        cv.notify_all();
    }

    void fireLater(const std::shared_ptr<Ad>& ad, AdEvent FullScreenAd::*event, std::string message = {}) {
        // The event goes through the scheduler even with no delay, so its listeners run on the SDK
        // thread and not inside the caller. The advert is checked again at delivery, since it may
        // have been destroyed in between.
        schedule(0, [ad, event, message] {
            if (ad->isDestroyed()) return;
            (ad.get()->*event).fire(*ad, AdEventInfo{message});
        });
    }

    // Idle means that nothing is running and nothing may run at the present time; tasks due later
    // do not count. So a load due in 3 seconds on a Manual clock leaves the SDK idle until
    // advance() reaches it. False means the timeout passed or the SDK thread itself asked.
    bool waitIdle(double timeoutSeconds) {
        std::unique_lock lock(m);
        if (std::this_thread::get_id() == workerId) return false;  // a handler waiting for itself
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                   std::chrono::duration<double>(timeoutSeconds));
        while (running > 0 || nextEligible() >= 0) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            cv.wait_for(lock, std::chrono::milliseconds(5));
        }
        return true;
    }

    // Called before load() checks the advert's state, so loads it then refuses are in the records
    // too. The log file gets one JSON object a line, flushed at once so that it can be read while
    // the game runs.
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
        App* app = config.app ? config.app : platformServices().app;
        // Without an App there is nothing to ask about the network, and it counts as online.
        bool online = !app || app->reachability() != Reachability::None;
        std::lock_guard lock(m);
        Outcome o;
        bool slow = config.fill == AdFill::Slow;
        // A fixed delay draws nothing from the generator, so setting one shifts the random numbers
        // that later decisions get from the same seed.
        if (config.loadDelay) o.delay = *config.loadDelay;
        else o.delay = std::uniform_real_distribution<double>(slow ? 4.0 : 0.2, slow ? 10.0 : 1.5)(rng);
        bool isTest = unit == kTestUnit;
        // The order decides which message is given: offline comes before a forced failure, and
        // that before a malformed unit. Only a well-formed unit other than the test one reaches
        // the draw, which lies in [0, 1): a fillRate of 1 always fills and 0 never does.
        if (config.fill == AdFill::Offline || !online) o.message = "Network Error";
        else if (config.fill == AdFill::Fail) o.message = "No fill";
        else if (!wellFormedId(unit, '/')) o.message = "Invalid request";
        else if (!isTest && std::uniform_real_distribution<double>(0, 1)(rng) >= config.fillRate) o.message = "No fill";
        o.fills = o.message.empty();
        return o;
    }

    World* world() const { return worldOf(config); }

    // --- showing (main thread) ----------------------------------------------------------------
    void beginShow(const std::shared_ptr<Ad>& ad) {
        {
            std::lock_guard lock(ad->mutex_);
            // Checked again although show() has looked: a queued call runs later, and the advert
            // may have been loaded anew, shown or destroyed since.
            if (ad->state_ != State::Loaded) return;
            ad->state_ = State::Showing;
        }
        {
            std::lock_guard lock(m);
            if (showing && showing != ad) {
                std::lock_guard adLock(ad->mutex_);
                // Another advert holds the screen, so this one goes back to Loaded and can still
                // be shown afterwards.
                ad->state_ = State::Loaded;
                logLine("Ads: another interstitial is showing; show() does nothing.");
                return;
            }
            showing = ad;
        }
        screen.begin(world(), config.closeDelay);
        // Reported before the objects are built, so that opening comes ahead of closed even when
        // there is no world and the showing ends at once. It stands outside the locked block
        // because fireLater() takes `m`.
        fireLater(ad, &FullScreenAd::opening);
        if (!keepOnScreen()) {
            logLine("Ads: there is no game window to show the interstitial in; it closes at once.");
            endShow(true);
        }
    }

    // Puts the showing advert's objects back when they are missing; false without a world.
    bool keepOnScreen() {
        std::shared_ptr<Ad> ad;
        {
            std::lock_guard lock(m);
            ad = showing;
        }
        if (!ad) return true;
        Resources* res = config.resources ? config.resources : uiServices().resources;
        return screen.keep(world(), res, ad->adUnitId() == kTestUnit);
    }

    // Takes the advert off the screen; `closed` reports the closed event.
    void endShow(bool closed) {
        std::shared_ptr<Ad> ad;
        {
            std::lock_guard lock(m);
            // `showing` is emptied under the lock first, so a second call finds no advert and
            // reports no second closed event.
            ad = std::move(showing);
            showing = nullptr;
        }
        screen.remove();
        if (!ad) return;
        {
            std::lock_guard lock(ad->mutex_);
            // An advert destroyed while on screen keeps its Destroyed state, which must not turn
            // back into one that can be loaded.
            if (ad->state_ == State::Showing) ad->state_ = State::Shown;
        }
        if (closed) fireLater(ad, &FullScreenAd::closed);
    }

    bool clickClose() {
        if (!screen.closable()) return false;
        endShow(true);
        return true;
    }

    bool clickAdvert() {
        std::shared_ptr<Ad> ad;
        std::string url;
        {
            std::lock_guard lock(m);
            ad = showing;
            // The address is copied under the lock because setMoreGamesUrl() may change it from
            // another thread; the link is then opened with no lock held.
            url = config.moreGamesUrl;
        }
        if (!ad) return false;
        App* app = config.app ? config.app : platformServices().app;
        if (url.empty()) logLine("Ads: the house advert has no address to open.");
        else if (app) app->openLink(url);
        fireLater(ad, &FullScreenAd::leftApp);
        return true;
    }

    // --- an interstitial's calls ---------------------------------------------------------------
    void load(Ad& ad, const AdRequest& request) {
        record(ad.adUnitId_, request);
        uint64_t generation;
        {
            std::lock_guard lock(ad.mutex_);
            if (ad.state_ == State::Destroyed) {
                logLine("Ads: load on a destroyed interstitial does nothing.");
                return;
            }
            if (ad.state_ == State::Showing) {
                logLine("Ads: load while the interstitial is showing does nothing.");
                return;
            }
            ad.state_ = State::Loading;
            // A newer load replaces one still waiting. If load 1 is pending when load 2 starts,
            // the result of load 1 finds generation 2 and returns, so the listeners hear of one
            // result.
            generation = ++ad.loadGeneration_;
        }
        Outcome outcome = decide(ad.adUnitId_);
        auto self = ad.shared_from_this();
        // The outcome is settled now and only its delivery waits, so a later setFill() does not
        // change a load already under way. Capturing `self` keeps the advert alive until then.
        schedule(outcome.delay, [self, generation, outcome] {
            {
                std::lock_guard lock(self->mutex_);
                if (self->state_ != State::Loading || self->loadGeneration_ != generation) return;
                self->state_ = outcome.fills ? State::Loaded : State::Failed;
            }
            // Fired after the advert's mutex is released, because a listener may call isLoaded(),
            // show() or load() on the same advert, and each of these locks it.
            if (outcome.fills) self->loaded.fire(*self, {});
            else self->loadFailed.fire(*self, AdEventInfo{outcome.message});
        });
    }

    void show(Ad& ad) {
        auto self = ad.shared_from_this();
        if (std::this_thread::get_id() != mainThread) {
            std::lock_guard lock(m);
            showQueue.push_back(self);
            return;
        }
        beginShow(self);
    }

    // After the advert is marked destroyed: off the screen now on the main thread, else at the next pump().
    void destroyed(Ad& ad) {
        if (std::this_thread::get_id() != mainThread) return;
        bool onScreen;
        {
            std::lock_guard lock(m);
            // Only the advert on screen is taken down; destroying another one must leave the
            // current showing alone.
            onScreen = showing.get() == &ad;
        }
        if (onScreen) endShow(false);
    }
};

// --- interstitials ---------------------------------------------------------------------------

namespace {

void DesktopInterstitial::load(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) {
        logLine("Ads: the advertising SDK is gone; the load is dropped.");
        return;
    }
    core->load(*this, request);
}

bool DesktopInterstitial::isLoaded() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Loaded;
}

bool DesktopInterstitial::isShowing() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Showing;
}

bool DesktopInterstitial::isDestroyed() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Destroyed;
}

void DesktopInterstitial::show() {
    // isLoaded() gives its lock back before the core is called, as beginShow() locks the same
    // mutex.
    if (!isLoaded()) {
        logLine("Ads: show() on an interstitial that is not loaded does nothing.");
        return;
    }
    if (auto core = core_.lock()) core->show(*this);
}

void DesktopInterstitial::destroy() {
    {
        std::lock_guard lock(mutex_);
        state_ = State::Destroyed;
        // Together with the new state this makes a pending load's result stale, so it fires
        // nothing.
        ++loadGeneration_;
    }
    for (AdEvent* e : {&loaded, &loadFailed, &opening, &closed, &leftApp}) e->clear();
    if (auto core = core_.lock()) core->destroyed(*this);
}

}  // namespace

// --- the SDK ---------------------------------------------------------------------------------

DesktopAdSdk::DesktopAdSdk(AdSdkConfig config) : core_(std::make_shared<Core>()) {
    auto& c = *core_;
    c.config = std::move(config);
    // The click handlers hold the core weakly: the core owns the screen and the screen owns them,
    // so a strong pointer would keep the core alive for good.
    std::weak_ptr<Core> weak = core_;
    HouseAdScreen::Clicks clicks;
    clicks.close = [weak] {
        if (auto k = weak.lock()) k->clickClose();
    };
    clicks.advert = [weak] {
        if (auto k = weak.lock()) k->clickAdvert();
    };
    c.screen = HouseAdScreen(std::move(clicks));
    // A seed of 0 asks for a random one; another value repeats the same draws for the same
    // sequence of loads.
    c.rng.seed(c.config.seed ? c.config.seed : std::random_device{}());
    if (!c.config.logFile.empty()) {
        c.logFile.open(c.config.logFile, std::ios::app);
        if (!c.logFile) log("Ads: cannot write the request log ", c.config.logFile.string(), ".");
    }
    // The thread gets a plain pointer to the core, which is enough because the destructor joins it
    // before the core is let go. It starts last, after the configuration, the generator and the
    // log file are ready.
    c.worker = std::thread([core = core_.get()] { core->run(); });
    std::unique_lock lock(c.m);
    c.cv.wait(lock, [&] { return c.workerId != std::thread::id(); });
}

DesktopAdSdk::~DesktopAdSdk() {
    {
        std::lock_guard lock(core_->m);
        core_->stop = true;
        core_->cv.notify_all();
    }
    // Joined without holding `m`, which the thread needs in order to see `stop` and leave. Tasks
    // still waiting are not run; they are dropped afterwards, so they report no events.
    if (core_->worker.joinable()) core_->worker.join();
    {
        std::lock_guard lock(core_->m);
        core_->tasks.clear();
        core_->showQueue.clear();
        core_->showing = nullptr;
    }
    core_->screen.remove();
}

void DesktopAdSdk::initialize(const std::string& appId) {
    // A malformed ID is logged but recorded all the same; initialization does not fail.
    if (!wellFormedId(appId, '~'))
        log("Ads: the app ID \"", appId, "\" is not of the form ca-app-pub-XXXXXXXXXXXXXXXX~XXXXXXXXXX.");
    std::lock_guard lock(core_->m);
    core_->inits.push_back(appId);
}

std::shared_ptr<FullScreenAd> DesktopAdSdk::createInterstitial(const std::string& adUnitId) {
    // Must be owned by a shared pointer, as load() and show() call shared_from_this().
    return std::make_shared<DesktopInterstitial>(core_, adUnitId);
}

void DesktopAdSdk::pump() {
    auto& c = *core_;
    if (c.config.clock == AdClock::Frames) {
        World* w = c.world();
        {
            std::lock_guard lock(c.m);
            // Without a world the frame time stands still, but the gate still opens, so events
            // with no delay are delivered.
            if (w) c.frameNow = w->time();
            ++c.gate;
            c.cv.notify_all();
        }
        if (!c.waitIdle(10)) logLine("Ads: the SDK thread did not deliver its events within 10 seconds.");
    }
    std::vector<std::shared_ptr<Core::Ad>> queued;
    {
        std::lock_guard lock(c.m);
        // Taken after the SDK thread has delivered its events, so with the Frames clock a show()
        // called in a loaded handler starts in this same pump(). The list is swapped out because
        // beginShow() needs `m`.
        queued.swap(c.showQueue);
    }
    for (auto& ad : queued) c.beginShow(ad);

    std::shared_ptr<Core::Ad> ad;
    {
        std::lock_guard lock(c.m);
        ad = c.showing;
    }
    if (!ad) return;
    if (ad->isDestroyed()) {
        // Catches an advert destroyed from another thread, which could not touch the screen
        // itself. No closed event is reported.
        c.endShow(false);
        return;
    }
    // Comes before the back key is read, so the key works from the very frame in which the close
    // control's time comes.
    c.screen.update(c.world(), c.config.closeDelay);
    // The back key belongs to the advert on top: it closes it once its close control is
    // there and does nothing before; the game underneath never sees it.
    if (Input* input = uiServices().input; input && input->takeBack() && c.clickClose()) return;
    c.keepOnScreen();
}

void DesktopAdSdk::setMoreGamesUrl(std::string url) {
    std::lock_guard lock(core_->m);
    core_->config.moreGamesUrl = std::move(url);
}

void DesktopAdSdk::setFill(AdFill fill) {
    std::lock_guard lock(core_->m);
    core_->config.fill = fill;
}

std::vector<AdRequestRecord> DesktopAdSdk::requests() const {
    std::lock_guard lock(core_->m);
    return core_->records;
}

std::vector<std::string> DesktopAdSdk::initializations() const {
    std::lock_guard lock(core_->m);
    return core_->inits;
}

void DesktopAdSdk::advance(double seconds) {
    std::lock_guard lock(core_->m);
    // Moves the Manual clock only, and returns without waiting for the tasks this makes due; call
    // waitIdle() to have them delivered.
    core_->manualNow += seconds;
    core_->cv.notify_all();
}

bool DesktopAdSdk::waitIdle(double timeoutSeconds) { return core_->waitIdle(timeoutSeconds); }

std::thread::id DesktopAdSdk::sdkThreadId() const {
    std::lock_guard lock(core_->m);
    return core_->workerId;
}

std::shared_ptr<FullScreenAd> DesktopAdSdk::showingAd() const {
    std::lock_guard lock(core_->m);
    return core_->showing;
}

bool DesktopAdSdk::clickClose() { return core_->clickClose(); }
bool DesktopAdSdk::clickAdvert() { return core_->clickAdvert(); }

}  // namespace rt
