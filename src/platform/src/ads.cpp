// The advertising SDK's value types and events, shared by every platform's SDK.
#include "rt/ads.h"

#include <algorithm>
#include <exception>

#include "rt/log.h"

namespace rt {

std::optional<std::string> AdRequest::extra(std::string_view key) const {
    for (auto it = extras.rbegin(); it != extras.rend(); ++it)
        if (it->first == key) return it->second;
    return std::nullopt;
}

int AdEvent::add(AdHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_.emplace_back(++next_, std::move(handler));
    return next_;
}

// A fire() under way holds a copy of the list: the caller may free what a handler touches as
// soon as remove() returns, so it waits for those copies to be done. Not for its own thread's,
// which is a handler removing itself or a sibling.
void AdEvent::waitForOtherFires(std::unique_lock<std::mutex>& lock) const {
    auto self = std::this_thread::get_id();
    fired_.wait(lock, [&] { return std::all_of(firing_.begin(), firing_.end(), [&](auto id) { return id == self; }); });
}

void AdEvent::remove(int id) {
    std::unique_lock lock(mutex_);
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    waitForOtherFires(lock);
}

void AdEvent::clear() {
    std::unique_lock lock(mutex_);
    handlers_.clear();
    waitForOtherFires(lock);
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
        firing_.push_back(std::this_thread::get_id());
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
    snapshot.clear();  // the copies too are done with what they hold
    std::lock_guard lock(mutex_);
    firing_.erase(std::find(firing_.begin(), firing_.end(), std::this_thread::get_id()));
    fired_.notify_all();
}

FullScreenAd::~FullScreenAd() = default;
AdSdk::~AdSdk() = default;

}  // namespace rt
