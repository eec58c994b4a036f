#pragma once
// The settings overlay: music and sound volume sliders, the privacy policy for the player's
// age, and the advert-consent controls (give, refuse, withdraw). Closing it puts its pages
// back as they were at opening.
//
// IsOpen says, class-wide, whether the overlay is on screen, so the back key can close it;
// only this class sets it, as the last step of its enable and disable steps.
#include <vector>

#include "rt/controls.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/text.h"

namespace game {

class SettingsMenu : public rt::Component {
    RT_COMPONENT(SettingsMenu)
public:
    // --- scene-set ---
    rt::Ref<rt::Slider> MusicSlider;  // 0 silent .. 1 full
    rt::Ref<rt::Slider> SoundSlider;
    rt::Ref<rt::RichText> privacyPolicy;  // receives the policy text
    rt::Ref<rt::Button> PrivacySettings;  // only for a player who is not underage
    rt::Ref<rt::Button> WithdrawConsent;  // only while an adult's consent is given
    rt::Ref<rt::Toggle> YesConsent;
    rt::Ref<rt::Toggle> NoConsent;
    rt::Ref<rt::Button> YesWithdrawConsent;  // confirms a withdrawal
    rt::ObjRef settingsPanel;  // the main page, shown again on closing
    std::vector<rt::ObjRef> nonSettingsPanels;  // the other pages, hidden on closing
    rt::Ref<rt::Button> buttonDefaultClosePolicy;  // shown on closing
    rt::Ref<rt::Button> buttonMenuClosePolicy;  // hidden on closing

    // Resource paths of the two policy texts.
    static constexpr const char* kPolicyUnderage = "Privacy Policy/Underage";
    static constexpr const char* kPolicyOverage = "Privacy Policy/Overage";

    // True from the overlay's enable until its disable.
    static bool IsOpen() { return isOpen_; }

    // Hides the overlay; the flag follows from the disable steps.
    void CloseSettings();

    void onEnabled() override;
    void onStart() override;
    void onDisabled() override;

    static void reflect(rt::ClassBuilder<SettingsMenu>& b);

private:
    void UpdateWithdrawUI();
    void SetConsent(bool consent);

    static void setIsOpen(bool open) { isOpen_ = open; }
    static inline bool isOpen_ = false;
};

}  // namespace game
