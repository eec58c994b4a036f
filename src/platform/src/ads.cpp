// The advertising SDK's value types and events, shared by every platform's SDK.
#include "rt/ads.h"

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

FullScreenAd::~FullScreenAd() = default;
AdSdk::~AdSdk() = default;

}  // namespace rt
