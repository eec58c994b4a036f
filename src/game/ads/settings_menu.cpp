#include "game/ads/settings_menu.h"

namespace game {

void SettingsMenu::onEnable() {
    setIsOpen(true);   // keep last
}

void SettingsMenu::onDisable() {
    setIsOpen(false);   // keep last
}

void SettingsMenu::CloseSettings() { gameObject().setActive(false); }

void SettingsMenu::reflect(rt::ClassBuilder<SettingsMenu>& b) {
    b.classField("IsOpen", &isOpen_).op("CloseSettings", &SettingsMenu::CloseSettings);
}

}  // namespace game
