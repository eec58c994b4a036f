#include "game/ads/settings_menu.h"

#include "game/ads/ad_mob.h"
#include "game/ads/age_data.h"
#include "game/shell/sound_manager.h"
#include "rt/log.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/ui_services.h"

namespace game {

void SettingsMenu::onEnabled() {
    UpdateWithdrawUI();
    PrivacySettings->setInteractable(!AgeData::IsUnderage());
    const char* path = AgeData::IsUnderage() ? kPolicyUnderage : kPolicyOverage;
    std::optional<std::string> policy = rt::resources().text(path);
    if (!policy) rt::log("The privacy policy text \"", path, "\" is missing from the game's resources.");
    privacyPolicy->setText(policy.value_or(std::string()));
    setIsOpen(true);  // keep last
}

void SettingsMenu::onStart() {
    // Before the listeners exist, so the first opening stores nothing.
    SoundSlider->setValue(SoundManager::SoundVolume);
    MusicSlider->setValue(SoundManager::MusicVolume);

    rt::Ref<SettingsMenu> self(this);
    rt::Ref<rt::Slider> music = MusicSlider, sound = SoundSlider;
    // A drag stores every step but writes the file at most once a second, and once more when
    // it is let go.
    MusicSlider->valueChanged.addListener([music](float) {
        SoundManager::MusicVolume = music->value();
        SoundManager::ChangeMusicVolume();
        rt::settings().setFloat("MusicVolume", SoundManager::MusicVolume);
        rt::settings().saveSoon();
    });
    SoundSlider->valueChanged.addListener([sound](float) {
        SoundManager::SoundVolume = sound->value();
        rt::settings().setFloat("SoundVolume", SoundManager::SoundVolume);
        rt::settings().saveSoon();
    });
    MusicSlider->released.addListener([](float) { rt::settings().saveIfUnsaved(); });
    SoundSlider->released.addListener([](float) { rt::settings().saveIfUnsaved(); });
    YesConsent->valueChanged.addListener([self](bool on) {
        if (on) self->SetConsent(true);
    });
    NoConsent->valueChanged.addListener([self](bool on) {
        if (on) self->SetConsent(false);
    });
    YesWithdrawConsent->clicked.addListener([self] { self->SetConsent(false); });
}

void SettingsMenu::onDisabled() {
    rt::settings().saveIfUnsaved();  // a drag the closing cut short
    buttonDefaultClosePolicy->object().setActive(true);
    buttonMenuClosePolicy->object().setActive(false);
    settingsPanel->setActive(true);
    for (auto& panel : nonSettingsPanels) panel->setActive(false);
    setIsOpen(false);  // keep last
}

void SettingsMenu::CloseSettings() { object().setActive(false); }

void SettingsMenu::UpdateWithdrawUI() {
    YesConsent->setChecked(AdMob::AdConsent());
    NoConsent->setChecked(!AdMob::AdConsent());
    WithdrawConsent->setInteractable(AdMob::AdConsent() && !AgeData::IsUnderage());
}

void SettingsMenu::SetConsent(bool consent) {
    // An underage player cannot consent to personalised adverts, even where a scene leaves
    // the consent toggles reachable.
    AdMob::SetAdConsent(consent && !AgeData::IsUnderage());
    // At once: a consent withdrawn must hold even if the app is ended the next moment.
    rt::settings().saveIfUnsaved();
    UpdateWithdrawUI();
}

void SettingsMenu::reflect(rt::ClassBuilder<SettingsMenu>& b) {
    b.field("MusicSlider", &SettingsMenu::MusicSlider)
        .field("SoundSlider", &SettingsMenu::SoundSlider)
        .field("privacyPolicy", &SettingsMenu::privacyPolicy)
        .field("PrivacySettings", &SettingsMenu::PrivacySettings)
        .field("WithdrawConsent", &SettingsMenu::WithdrawConsent)
        .field("YesConsent", &SettingsMenu::YesConsent)
        .field("NoConsent", &SettingsMenu::NoConsent)
        .field("YesWithdrawConsent", &SettingsMenu::YesWithdrawConsent)
        .field("settingsPanel", &SettingsMenu::settingsPanel)
        .field("nonSettingsPanels", &SettingsMenu::nonSettingsPanels)
        .field("buttonDefaultClosePolicy", &SettingsMenu::buttonDefaultClosePolicy)
        .field("buttonMenuClosePolicy", &SettingsMenu::buttonMenuClosePolicy)
        .classField("IsOpen", &isOpen_)
        .op("CloseSettings", &SettingsMenu::CloseSettings);
}

}  // namespace game
