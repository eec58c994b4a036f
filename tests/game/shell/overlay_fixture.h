/*
 * Builds the JSON text of one settings overlay, with its component's references and the child
 * objects they point to kept together so that each path resolves.
 */
#pragma once
// A complete settings overlay for shell tests: every reference its enable and disable steps
// use, laid out as one object named as given.
#include <string>

namespace shelltest {

// Returns a single object, so the caller puts it into a scene's "objects" array. The name goes
// into the text unescaped and must not contain quotes or slashes.
inline std::string overlayObject(const std::string& name = "Overlay", bool active = true) {
    // Each reference starts with the overlay's own name, as in "Overlay/Music", so overlays with
    // different names can share a scene. No parent comes before it, so the paths fit an overlay
    // placed among the scene's root objects.
    const std::string p = name + "/";
    return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(,
        "components": [{"type": "SettingsMenu",
            "MusicSlider": ")" +
           p + R"(Music", "SoundSlider": ")" + p + R"(Sound",
            "privacyPolicy": ")" +
           p + R"(Policy", "PrivacySettings": ")" + p + R"(PrivacySettings",
            "WithdrawConsent": ")" +
           p + R"(Withdraw", "YesConsent": ")" + p + R"(YesConsent",
            "NoConsent": ")" +
           p + R"(NoConsent", "YesWithdrawConsent": ")" + p + R"(YesWithdraw",
            "settingsPanel": ")" +
           p + R"(Main", "nonSettingsPanels": [")" + p + R"(Other"],
            "buttonDefaultClosePolicy": ")" +
           p + R"(DefaultClose", "buttonMenuClosePolicy": ")" + p + R"(MenuClosePolicy"}],
        "children": [
            {"name": "Main"}, {"name": "Other", "active": false},
            {"name": "Music", "components": [{"type": "Slider"}]},
            {"name": "Sound", "components": [{"type": "Slider"}]},
            {"name": "Policy", "components": [{"type": "RichText"}]},
            {"name": "PrivacySettings", "components": [{"type": "Button"}]},
            {"name": "Withdraw", "components": [{"type": "Button"}]},
            {"name": "YesConsent", "components": [{"type": "Toggle"}]},
            {"name": "NoConsent", "components": [{"type": "Toggle"}]},
            {"name": "YesWithdraw", "components": [{"type": "Button"}]},
            {"name": "DefaultClose", "components": [{"type": "Button"}]},
            {"name": "MenuClosePolicy", "components": [{"type": "Button"}]}]})";
}

}  // namespace shelltest
