#pragma once
// The runtime-permission service (Android's dangerous permissions, such as
// "android.permission.WRITE_EXTERNAL_STORAGE").
//
// - isPermitted(p) says whether p is granted now.
// - request(p, onGranted, onDenied) returns at once and never calls either callback itself:
//   the answer arrives later, on the main thread, at the start of a later frame (pump()).
//   Each callback runs guarded: an error it raises is logged.
// - Modes (--permission): Grant grants every permission without asking, as a desktop may
//   write pictures; Deny refuses every request; Ask shows a system-style prompt over the game
//   ("PermissionPrompt", with the buttons "PermissionPrompt/Dialog/Deny" and ".../Allow")
//   that the player answers. Allowing is remembered for the run; denying asks again next time.
//
// Wiring (the engine owns the instance):
//   auto perms = std::make_shared<rt::Permissions>(rt::Permissions::parseMode(options.permission)
//                                                      .value_or(rt::Permissions::Mode::Grant));
//   rt::services().permissions = perms.get();
//   engine.frameStartCallbacks.push_back([p = perms.get()] { p->pump(); });
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Permissions {
public:
    enum class Mode { Grant, Deny, Ask };
    using Callback = std::function<void(const std::string& permission)>;

    explicit Permissions(Mode mode = Mode::Grant, std::string appName = "Dress-up");
    ~Permissions();
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    // "grant", "deny" or "ask".
    static std::optional<Mode> parseMode(std::string_view text);
    Mode mode() const;

    bool isPermitted(const std::string& permission) const;
    void request(const std::string& permission, Callback onGranted = {}, Callback onDenied = {});

    // Main thread, once per frame at its start: delivers the answers given so far and keeps
    // the prompt on screen while a request waits for the player.
    void pump();

    // --- for tests and scripted play --------------------------------------------------------
    bool promptShown() const;                  // the prompt's objects are on screen
    std::string promptedPermission() const;    // the permission the prompt asks for, or ""
    // Answers the prompt as the player's click would (Ask mode; false when none is shown).
    bool answerPrompt(bool allow);
    // Every permission requested so far, in order.
    std::vector<std::string> requests() const;
    // Callbacks answered but not yet delivered by pump().
    size_t pendingCallbacks() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace rt
