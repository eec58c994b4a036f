#pragma once
// The settings overlay. IsOpen says, class-wide, whether the overlay is on screen, so the
// back key can close it; only this class sets it, as the last step of its enable and
// disable steps.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class SettingsMenu : public rt::Component {
    RT_COMPONENT(SettingsMenu)
public:
    // True from the overlay's enable until its disable.
    static bool IsOpen() { return isOpen_; }

    // Hides the overlay; the flag follows from the disable steps.
    void CloseSettings();

    void onEnable() override;
    void onDisable() override;

    static void reflect(rt::ClassBuilder<SettingsMenu>& b);

private:
    static void setIsOpen(bool open) { isOpen_ = open; }
    static inline bool isOpen_ = false;
};

}  // namespace game
