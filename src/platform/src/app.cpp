/*
 * Gives the game its identity, opens addresses and folders through the platform's opener_, and
 * saves stored state on quit or on leaving the foreground. openLink() and openFolder() follow the
 * same path: check the input, check that an opener is set, call it, and append to opened_ only
 * what it accepted. Refusals and a missing opener are logged and returned as false, so callers
 * need no exception handling for them.
 */
#include "rt/app.h"

#include <algorithm>
#include <cctype>

#include "rt/log.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/world.h"

#ifndef DRESSUP_APP_ID
#define DRESSUP_APP_ID "com.example.dressup"
#endif
#ifndef DRESSUP_APP_VERSION
#define DRESSUP_APP_VERSION "0.0.0"
#endif

namespace rt {
namespace {

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for a negative char, which a
    // non-ASCII byte can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Why the address may not be handed on, or empty when it may.
std::string refusal(const std::string& url) {
    if (url.empty()) return "the address is empty";
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return "the address holds a control character";
    size_t colon = url.find(':');
    std::string scheme = colon == std::string::npos ? "" : lower(url.substr(0, colon));
    if (scheme == "http" || scheme == "https") {
        if (url.compare(colon, 3, "://") != 0 || url.size() <= colon + 3) return "the address has no host";
        return {};
    }
    if (scheme == "mailto") return {};
    return "only http, https and mailto addresses are opened";
}

}  // namespace

std::string App::identifier() const { return DRESSUP_APP_ID; }
std::string App::version() const { return DRESSUP_APP_VERSION; }

std::optional<Reachability> App::reachabilityOverride() const { return reachOverride_; }

Reachability App::reachability() const { return reachabilityOverride().value_or(Reachability::None); }

bool App::openLink(const std::string& url) {
    if (std::string why = refusal(url); !why.empty()) {
        log("Refused to open the address \"", url, "\": ", why, ".");
        return false;
    }
    if (!opener_) {
        log("Could not open the address \"", url, "\": this platform has no opener for addresses.");
        return false;
    }
    if (!opener_(url)) return false;
    opened_.push_back(url);
    return true;
}

bool App::openFolder(const std::filesystem::path& folder) {
    const std::string path = folder.string();
    std::string why;
    std::error_code ec;
    // symlink_status looks at the path itself. Plain status would follow a link, and the link test
    // below could never match.
    auto st = std::filesystem::symlink_status(folder, ec);
    if (path.empty() || !folder.is_absolute()) why = "it is not an absolute path";
    else if (std::any_of(path.begin(), path.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
        why = "it holds a control character";
    else if (ec || !std::filesystem::exists(st)) why = "it does not exist";
    else if (std::filesystem::is_symlink(st)) why = "it is a link, which is not followed";
    else if (!std::filesystem::is_directory(st)) why = "it is not a folder";
    if (!why.empty()) {
        log("Refused to show the folder \"", path, "\": ", why, ".");
        return false;
    }
    if (!opener_) {
        log("Could not show the folder \"", path, "\": this platform has no opener.");
        return false;
    }
    // A file: address with everything but the unreserved characters and '/' escaped.
    std::string url = "file://";
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        // A space (0x20) becomes "%20". The loop variable is unsigned so that c >> 4 stays within
        // 0 to 15 for bytes above 0x7f.
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') url += char(c);
        else url += {'%', hex[c >> 4], hex[c & 15]};
    }
    if (!opener_(url)) return false;
    opened_.push_back(url);
    return true;
}

void App::quit() {
    // A set handler replaces the whole default path, including the saves below.
    if (quitHandler_) {
        quitHandler_();
        return;
    }
    auto& s = services();
    // A failed save is only logged; quitting goes on.
    if (s.settings && !s.settings->save()) log("The stored settings could not be saved on quit.");
    saveStoredFiles();  // a failure logs itself
    if (s.world) s.world->quit();
}

void App::leftForeground() {
    if (auto* s = services().settings) s->saveIfUnsaved();  // a failure logs itself
    saveStoredFiles();  // the closet's looks and the like, whatever scene is shown
}

const char* platformName(Platform p) {
    switch (p) {
        case Platform::Desktop: return "Desktop";
        case Platform::Android: return "Android";
    }
    return "Unknown";
}

}  // namespace rt
