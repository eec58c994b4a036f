#pragma once
// The permission service on the desktop.
//
// Modes (--permission): Grant grants every permission without asking, as a desktop may write
// pictures; Deny refuses every request; Ask shows a system-style prompt over the game
// ("PermissionPrompt", with the buttons "PermissionPrompt/Dialog/Deny" and ".../Allow") that
// the player answers. Allowing is remembered for the run; denying asks again next time.
//
// Wiring (the engine owns the instance):
//   auto perms = std::make_shared<rt::DesktopPermissions>(rt::DesktopPermissions::Mode::Grant);
//   rt::platformServices().permissions = perms.get();
//   engine.frameStartCallbacks.push_back([p = perms.get()] { p->pump(); });
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rt/permissions.h"

namespace rt {

class DesktopPermissions final : public Permissions {
public:
    enum class Mode { Grant, Deny, Ask };

    explicit DesktopPermissions(Mode mode = Mode::Grant, std::string appName = "Dress-up");
    ~DesktopPermissions() override;

    Mode mode() const;

    bool isPermitted(const std::string& permission) const override;
    // Also keeps the prompt on screen while a request waits for the player.
    void pump() override;

    // --- for tests and scripted play --------------------------------------------------------
    bool promptShown() const;  // the prompt's objects are on screen
    std::string promptedPermission() const;  // the permission the prompt asks for, or ""
    // Answers the prompt as the player's click would (Ask mode; false when none is shown).
    bool answerPrompt(bool allow);
    // Every permission requested so far, in order.
    std::vector<std::string> requests() const;
    // Callbacks answered but not yet delivered by pump().
    size_t pendingCallbacks() const;

protected:
    void doRequest(const std::string& permission, Callback onGranted, Callback onDenied) override;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace rt
