#pragma once
// The advertising SDK on the desktop: a simulated ad network with its own event thread, and
// a house advert drawn over the game.
//
// A load takes 0.2 to 1.5 s (4 to 10 s when slow) and fills with the house advert
// ("Interstitial": the art "Ads/HouseAd" when the game has it, else a drawn panel promoting
// the maker's other games; "Interstitial/Close" appears after one second; a click elsewhere
// on the advert opens the "more games" address and reports left application). It fails with
// "Network Error" when offline (the --ads mode or no network), with "No fill" when the fill
// mode says so, and with "Invalid request" for an ad unit ID of the wrong form. The test
// unit's advert always fills and carries a visible "Test Ad" label
// ("Interstitial/TestAd/Label").
//
// Every request is recorded (ad unit, child-directed tag, extras) and, with a log file,
// written there as one JSON line.
//
// Wiring (the engine owns the instance):
//   rt::AdSdkConfig c;
//   c.fill = rt::AdFill::Fill;  // the binary maps its --ads mode onto the fill
//   c.logFile = options.adsLog;
//   c.clock = options.headless ? rt::AdClock::Frames : rt::AdClock::Wall;
//   c.moreGamesUrl = options.moreGamesUrl;
//   auto ads = std::make_shared<rt::DesktopAdSdk>(c);
//   rt::platformServices().ads = ads.get();
//   engine.frameStartCallbacks.push_back([a = ads.get()] { a->pump(); });
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "rt/ads.h"

namespace rt {

class App;
class Resources;
class World;

enum class AdFill { Fill, Fail, Offline, Slow };

// How the SDK's time runs.
enum class AdClock {
    Wall,  // real seconds; events arrive whenever they are due (the game in a window)
    Frames,  // game time, read at pump(); events due arrive during the next pump(), on the
    // SDK thread while pump() waits for them: headless runs are frame-exact
    Manual,  // only advance() moves it; waitIdle() waits for what is due (unit tests)
};

struct AdSdkConfig {
    AdFill fill = AdFill::Fill;
    AdClock clock = AdClock::Wall;
    std::string moreGamesUrl;  // opened by a click on the house advert
    std::filesystem::path logFile;  // one JSON line per request (--ads-log)
    uint64_t seed = 0;  // load times; 0: a random seed
    std::optional<double> loadDelay;  // a fixed load time in seconds instead
    double fillRate = 1.0;  // share of real-unit loads that fill; the test unit always fills
    double closeDelay = 1.0;  // game seconds before the close control shows
    App* app = nullptr;  // null: rt::platformServices().app
    Resources* resources = nullptr;  // null: rt::uiServices().resources
    World* world = nullptr;  // null: rt::services().world
};

// One recorded request.
struct AdRequestRecord {
    std::string adUnitId;
    std::optional<bool> childDirected;
    std::vector<std::pair<std::string, std::string>> extras;
    std::optional<std::string> extra(std::string_view key) const;
};

class DesktopAdSdk : public AdSdk {
public:
    explicit DesktopAdSdk(AdSdkConfig config = {});
    ~DesktopAdSdk() override;  // stops the SDK thread; pending events are dropped

    void initialize(const std::string& appId) override;
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId) override;

    // Delivers due events (Frames clock), shows adverts asked for off the main thread, keeps
    // the showing advert on screen and shows its close control once its time has come. The
    // back key (this frame's rt::Input) is the showing advert's: it closes it once its close
    // control shows, does nothing before, and is taken from the game either way.
    void pump() override;

    void setMoreGamesUrl(std::string url);
    void setFill(AdFill fill);

    // --- for tests and scripted play --------------------------------------------------------
    std::vector<AdRequestRecord> requests() const;
    std::vector<std::string> initializations() const;  // the app IDs given, in order
    void advance(double seconds);  // Manual clock
    // Blocks until no event that is due now waits or runs (false on timeout). Not from a handler.
    bool waitIdle(double timeoutSeconds = 5);
    std::thread::id sdkThreadId() const;
    std::shared_ptr<FullScreenAd> showingAd() const;
    // The player's clicks on the showing advert: false when nothing (or no close control) is shown.
    bool clickClose();
    bool clickAdvert();

    // The network, its thread and the advert on screen; the adverts it made hold it weakly.
    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace rt
