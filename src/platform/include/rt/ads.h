#pragma once
// The advertising SDK: full-screen interstitial adverts.
//
//   auto ad = rt::adSdk().createInterstitial(unitId);
//   ad->loaded.add([](rt::FullScreenAd&, const rt::AdEventInfo&) { loaded = true; });
//   ad->load(rt::AdRequest{}.childDirectedTag(true).withExtra("npa", "1"));
//   ...
//   if (ad->isLoaded()) ad->show();
//
// - Events (loaded, failed to load with a message, opening, closed, left application) are
//   delivered on the SDK's own thread, never inside the game's frame: a handler must only
//   note what happened (an atomic flag, a log line) and leave the work to the main thread.
//   A handler must not wait for the main thread. An error a handler raises is logged.
// - load, isLoaded and destroy may be called from any thread (a closed handler may load the
//   next advert). show() belongs on the main thread, which builds the advert's screen; called
//   from elsewhere it takes effect at the next pump().
// - An advert shows once: after it is closed it is no longer loaded; load it again or make a
//   new one. Destroying drops its pending events and takes it off the screen.
// - Every request is recorded (ad unit, child-directed tag, extras) and, with a log file,
//   written there as one JSON line.
//
// The desktop network: a load takes 0.2 to 1.5 s (4 to 10 s when slow) and fills with the
// house advert ("Interstitial": the art "Ads/HouseAd" when the game has it, else a drawn panel
// promoting the maker's other games; "Interstitial/Close" appears after one second; a click
// elsewhere on the advert opens the "more games" address and reports left application). It
// fails with "Network Error" when offline (the --ads mode or no network), with "No fill" when
// the fill mode says so, and with "Invalid request" for an ad unit ID of the wrong form. The
// test unit's advert carries a visible "Test Ad" label ("Interstitial/TestAd/Label").
//
// Wiring (the engine owns the instance):
//   rt::AdSdkConfig c;
//   c.fill = rt::AdSdk::parseFill(options.ads).value_or(rt::AdFill::Fill);
//   c.logFile = options.adsLog;
//   c.clock = options.headless ? rt::AdClock::Frames : rt::AdClock::Wall;
//   auto ads = std::make_shared<rt::AdSdk>(c);
//   rt::services().ads = ads.get();
//   engine.frameStartCallbacks.push_back([a = ads.get()] { a->pump(); });
// and the game gives it the maker's address: rt::adSdk().setMoreGamesUrl(url).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace rt {

class App;
class Resources;
class World;

// What a load asks the network for.
struct AdRequest {
    std::optional<bool> childDirected;   // unset: the request says nothing about it
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& childDirectedTag(bool on) {
        childDirected = on;
        return *this;
    }
    AdRequest& withExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The value of an extra, or nullopt.
    std::optional<std::string> extra(std::string_view key) const;
};

struct AdEventInfo {
    std::string message;   // failed to load: the network's reason
};

class FullScreenAd;
using AdHandler = std::function<void(FullScreenAd& sender, const AdEventInfo& args)>;

// Handlers of one event; may be changed from any thread.
class AdEvent {
public:
    int add(AdHandler handler);
    void remove(int id);
    void clear();
    size_t size() const;
    // Calls every handler (a snapshot of the list), each guarded.
    void fire(FullScreenAd& sender, const AdEventInfo& args) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, AdHandler>> handlers_;
    int next_ = 0;
};

enum class AdFill { Fill, Fail, Offline, Slow };

// How the SDK's time runs.
enum class AdClock {
    Wall,     // real seconds; events arrive whenever they are due (the game in a window)
    Frames,   // game time, read at pump(); events due arrive during the next pump(), on the
              // SDK thread while pump() waits for them: headless runs are frame-exact
    Manual,   // only advance() moves it; waitIdle() waits for what is due (unit tests)
};

struct AdSdkConfig {
    AdFill fill = AdFill::Fill;
    AdClock clock = AdClock::Wall;
    std::string moreGamesUrl;                // opened by a click on the house advert
    std::filesystem::path logFile;           // one JSON line per request (--ads-log)
    uint64_t seed = 0;                       // load times; 0: a random seed
    std::optional<double> loadDelay;         // a fixed load time in seconds instead
    double fillRate = 1.0;                   // share of real-unit loads that fill; the test unit always fills
    double closeDelay = 1.0;                 // game seconds before the close control shows
    App* app = nullptr;                      // null: rt::services().app
    Resources* resources = nullptr;          // null: rt::services().resources
    World* world = nullptr;                  // null: rt::services().world
};

// One recorded request.
struct AdRequestRecord {
    std::string adUnitId;
    std::optional<bool> childDirected;
    std::vector<std::pair<std::string, std::string>> extras;
    std::optional<std::string> extra(std::string_view key) const;
};

class AdSdk;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
    struct Token {};

public:
    struct Core;
    FullScreenAd(Token, std::weak_ptr<Core> core, std::string adUnitId);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent loaded;
    AdEvent loadFailed;
    AdEvent opening;
    AdEvent closed;
    AdEvent leftApp;

    const std::string& adUnitId() const { return adUnitId_; }
    void load(const AdRequest& request);
    bool isLoaded() const;
    void show();
    void destroy();
    bool isDestroyed() const;
    bool isShowing() const;

private:
    friend class AdSdk;
    friend struct Core;
    enum class State { Idle, Loading, Loaded, Failed, Showing, Shown, Destroyed };
    std::weak_ptr<Core> core_;
    std::string adUnitId_;
    mutable std::mutex mutex_;
    State state_ = State::Idle;
    uint64_t loadGeneration_ = 0;
};

class AdSdk {
public:
    static constexpr const char* kTestInterstitialUnit = "ca-app-pub-3940256099942544/1033173712";

    explicit AdSdk(AdSdkConfig config = {});
    ~AdSdk();   // stops the SDK thread; pending events are dropped
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // "fill", "fail", "offline" or "slow".
    static std::optional<AdFill> parseFill(std::string_view text);

    // Starts the SDK for the app. Nothing is awaited; loads work before or after it.
    void initialize(const std::string& appId);
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId);

    // Main thread, once per frame at its start: delivers due events (Frames clock), shows
    // adverts asked for off the main thread, keeps the showing advert on screen and shows
    // its close control once its time has come.
    void pump();

    void setMoreGamesUrl(std::string url);
    void setFill(AdFill fill);

    // --- for tests and scripted play --------------------------------------------------------
    std::vector<AdRequestRecord> requests() const;
    std::vector<std::string> initializations() const;   // the app IDs given, in order
    void advance(double seconds);                       // Manual clock
    // Blocks until no event that is due now waits or runs (false on timeout). Not from a handler.
    bool waitIdle(double timeoutSeconds = 5);
    std::thread::id sdkThreadId() const;
    std::shared_ptr<FullScreenAd> showingAd() const;
    // The player's clicks on the showing advert: false when nothing (or no close control) is shown.
    bool clickClose();
    bool clickAdvert();

private:
    std::shared_ptr<FullScreenAd::Core> core_;
};

}  // namespace rt
