// The permission service on the desktop: a mode chosen on the command line, and in Ask mode
// a prompt drawn over the game like Android's system dialog.
#include <deque>
#include <set>

#include "rt/controls.h"
#include "rt/desktop_permissions.h"
#include "rt/log.h"
#include "rt/overlay.h"
#include "rt/services.h"
#include "rt/text.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace rt {

// Held through a shared pointer so that the prompt's buttons can keep weak references to it. A
// request that needs the player waits in asking; its answer moves the callback to ready, and a
// later pump() runs it.
struct DesktopPermissions::State {
    Mode mode;
    std::string appName;
    std::set<std::string> allowed;  // Ask mode: answered "Allow" in this run
    struct Waiting {
        std::string permission;
        Callback onGranted, onDenied;
    };
    std::deque<Waiting> asking;  // Ask mode: waiting for the player
    std::vector<std::function<void()>> ready;  // answered, delivered by the next pump
    // Every doRequest() call in order, repeats included, whatever the mode.
    std::vector<std::string> requests;
    SystemOverlay overlay;
    std::string shownFor;

    void answer(const std::string& permission, bool allow) {
        // Only a grant is remembered. A denied permission is asked about again at its next
        // request, while a granted one is answered without a prompt.
        if (allow) allowed.insert(permission);
        else log("Permission denied: ", permission);
        // Every request waiting for the same permission gets the same answer.
        for (auto it = asking.begin(); it != asking.end();) {
            if (it->permission != permission) {
                ++it;
                continue;
            }
            Callback cb = allow ? it->onGranted : it->onDenied;
            // A request without a callback for this outcome leaves the queue with nothing to
            // deliver.
            if (cb) ready.push_back([cb, permission] { cb(permission); });
            it = asking.erase(it);
        }
        overlay.remove();
        shownFor.clear();
    }
};

namespace {

std::string promptText(const std::string& permission, const std::string& app) {
    if (permission == "android.permission.WRITE_EXTERNAL_STORAGE" ||
        permission == "android.permission.READ_EXTERNAL_STORAGE")
        return "Allow " + app + " to access photos, media and files on your device?";
    // Keeps what follows the last dot: "android.permission.CAMERA" has it at index 18, so
    // substr(19) gives "CAMERA". A name without a dot is shown whole.
    size_t dot = permission.rfind('.');
    return "Allow " + app + " to use " + (dot == std::string::npos ? permission : permission.substr(dot + 1)) + "?";
}

World* currentWorld() { return services().world; }

void addButton(SceneObject& dialog, const std::string& name, const std::string& label, float x,
               std::function<void()> clicked) {
    SceneObject& b = dialog.world().createObject(name, &dialog);
    placeAt(b, {0.5f, 1}, {x, -40}, {320, 110}, {0.5f, 1});
    auto& bg = b.add<Panel>();
    bg.setColor({0.94f, 0.96f, 0.96f, 1});
    bg.setCornerRadius(12);
    auto& button = b.add<Button>();
    button.clicked.addListener(std::move(clicked));
    SceneObject& t = b.world().createObject("Label", &b);
    stretchFull(t);
    auto& text = t.add<Text>();
    text.setText(label);
    text.setFontSize(40);
    text.setBold(true);
    text.setColor({0.0f, 0.54f, 0.48f, 1});
}

}  // namespace

DesktopPermissions::DesktopPermissions(Mode mode, std::string appName) : state_(std::make_shared<State>()) {
    state_->mode = mode;
    state_->appName = std::move(appName);
}

// A button handler that is running may hold the state a little longer than this object lives, so
// the prompt is taken down here and not left to the state's own end.
DesktopPermissions::~DesktopPermissions() { state_->overlay.remove(); }

DesktopPermissions::Mode DesktopPermissions::mode() const { return state_->mode; }

bool DesktopPermissions::isPermitted(const std::string& permission) const {
    switch (state_->mode) {
        case Mode::Grant: return true;
        case Mode::Deny: return false;
        // A permission that was denied and one never asked about look the same here: both give
        // false.
        case Mode::Ask: return state_->allowed.count(permission) > 0;
    }
    return false;
}

void DesktopPermissions::doRequest(const std::string& permission, Callback onGranted, Callback onDenied) {
    auto& s = *state_;
    s.requests.push_back(permission);
    // Grant and Deny never prompt; Ask skips the prompt only for a permission already allowed.
    bool answerNow = s.mode != Mode::Ask || s.allowed.count(permission);
    if (!answerNow) {
        s.asking.push_back({permission, std::move(onGranted), std::move(onDenied)});
        return;
    }
    bool granted = isPermitted(permission);
    if (!granted) log("Permission denied: ", permission);
    Callback cb = granted ? std::move(onGranted) : std::move(onDenied);
    // Even an answer known at once goes through the queue, so the callback never runs inside the
    // caller's own request call.
    if (cb) s.ready.push_back([cb, permission] { cb(permission); });
}

void DesktopPermissions::pump() {
    auto& s = *state_;
    // Answers queued before this pump; whatever the callbacks request waits for the next one.
    auto batch = std::move(s.ready);
    // The callbacks may call doRequest(), which appends to this list; looping over the separate
    // batch keeps those additions from disturbing the iteration.
    s.ready.clear();
    for (auto& fn : batch) World::guarded(fn);

    if (s.asking.empty()) {
        if (s.overlay.shown()) s.overlay.remove();
        return;
    }
    // A copy, because the buttons keep it after this call and answer() erases the queue entry it
    // came from.
    const std::string permission = s.asking.front().permission;
    // The state owns the overlay whose buttons hold this, so a shared pointer here could keep the
    // state alive through itself.
    std::weak_ptr<State> weak = state_;
    SceneObject* root = s.overlay.keep(currentWorld(), "PermissionPrompt", [&](SceneObject& r) {
        auto& dim = r.add<Panel>();  // also takes every press meant for the game below
        dim.setColor({0, 0, 0, 0.55f});
        SceneObject& dialog = r.world().createObject("Dialog", &r);
        placeAt(dialog, {0.5f, 0.5f}, {0, 0}, {1040, 460});
        auto& card = dialog.add<Panel>();
        card.setColor({1, 1, 1, 1});
        card.setCornerRadius(24);
        SceneObject& msg = r.world().createObject("Message", &dialog);
        placeAt(msg, {0.5f, 0}, {0, 50}, {920, 230}, {0.5f, 0});
        auto& text = msg.add<Text>();
        text.setText(promptText(permission, s.appName));
        text.setFontSize(44);
        text.setColor({0.13f, 0.13f, 0.13f, 1});
        auto answer = [weak, permission](bool allow) {
            return [weak, permission, allow] {
                // A press counts only while its permission is still at the front. After an answer
                // has removed those entries, a second press does nothing.
                if (auto st = weak.lock(); st && !st->asking.empty() && st->asking.front().permission == permission)
                    st->answer(permission, allow);
            };
        };
        addButton(dialog, "Deny", "DENY", -200, answer(false));
        addButton(dialog, "Allow", "ALLOW", 200, answer(true));
    });
    // Without this denial the request would stay at the front and hold up those behind it. Its
    // callback runs in the next pump().
    if (!root) {
        log("Permissions: no game window to ask for ", permission, " in; the request is denied.");
        s.answer(permission, false);
        return;
    }
    s.shownFor = permission;
}

bool DesktopPermissions::promptShown() const { return state_->overlay.shown(); }

std::string DesktopPermissions::promptedPermission() const { return state_->overlay.shown() ? state_->shownFor : ""; }

bool DesktopPermissions::answerPrompt(bool allow) {
    auto& s = *state_;
    // A request made since the last pump() has no prompt yet, so it can't be answered here and the
    // call returns false.
    if (!s.overlay.shown() || s.asking.empty()) return false;
    s.answer(s.asking.front().permission, allow);
    return true;
}

std::vector<std::string> DesktopPermissions::requests() const { return state_->requests; }

// Counts answers not yet delivered; requests still waiting for the player are not included.
size_t DesktopPermissions::pendingCallbacks() const { return state_->ready.size(); }

}  // namespace rt
