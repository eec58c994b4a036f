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
// - Removing handlers (remove, clear, destroy) returns only once none of them runs on another
//   thread, so what they touch may go away right after; a handler may remove itself.
//
// The platform installs one SDK (rt::platformServices().ads) and calls its pump() at the start of
// every frame; the desktop's is rt::DesktopAdSdk.
#include <condition_variable>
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

// What a load asks the network for.
struct AdRequest {
    std::optional<bool> childDirected;  // unset: the request says nothing about it
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& childDirectedTag(bool on) {
        childDirected = on;
        return *this;
    }
    AdRequest& withExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    // The value of an extra (the last one given for the key), or nullopt.
    std::optional<std::string> extra(std::string_view key) const;
};

struct AdEventInfo {
    std::string message;  // failed to load: the network's reason
};

class FullScreenAd;
using AdHandler = std::function<void(FullScreenAd& sender, const AdEventInfo& args)>;

// Handlers of one event; may be changed from any thread.
class AdEvent {
public:
    int add(AdHandler handler);
    // Both wait for a fire() on another thread to finish: afterwards no removed handler runs.
    void remove(int id);
    void clear();
    size_t size() const;
    // Calls every handler (a snapshot of the list), each guarded.
    void fire(FullScreenAd& sender, const AdEventInfo& args) const;

private:
    void waitForOtherFires(std::unique_lock<std::mutex>& lock) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable fired_;
    std::vector<std::pair<int, AdHandler>> handlers_;
    mutable std::vector<std::thread::id> firing_;  // one entry per fire() under way
    int next_ = 0;
};

// One interstitial advert, made by AdSdk::createInterstitial.
class FullScreenAd {
public:
    virtual ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent loaded;
    AdEvent loadFailed;
    AdEvent opening;
    AdEvent closed;
    AdEvent leftApp;

    virtual const std::string& adUnitId() const = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
    virtual void destroy() = 0;
    virtual bool isDestroyed() const = 0;
    virtual bool isShowing() const = 0;

protected:
    FullScreenAd() = default;
};

class AdSdk {
public:
    virtual ~AdSdk();
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // Starts the SDK for the app. Nothing is awaited; loads work before or after it.
    virtual void initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<FullScreenAd> createInterstitial(const std::string& adUnitId) = 0;

    // Main thread, once per frame at its start: whatever the SDK must do on the main thread
    // (show adverts asked for elsewhere, keep the showing one on screen).
    virtual void pump() {}

protected:
    AdSdk() = default;
};

}  // namespace rt
