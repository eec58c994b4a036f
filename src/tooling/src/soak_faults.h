#pragma once
// What the soak puts in the game's way, chosen as the log lines that bring it: how a session
// starts (advert network, permission answer, network, screen size, a wiped data folder), how
// it ends (a clean quit, a kill, a kill in the middle of the settings save), and disk faults
// on the settings and the gallery that come and go. Then applied to the running engine.
#include <optional>
#include <string>
#include <vector>

#include "rt/engine.h"
#include "soak_dice.h"
#include "soak_session.h"

namespace monkey {

// The next session's setup; the first one keeps the data folder as it is.
SessionSetup chooseSession(Dice& dice, bool first, int year, int month, int day);

// How the session ends: "#! quit clean", "#! quit kill" or "#! quit crash-save STEP".
std::string chooseQuit(Dice& dice);

// The disk faults a session has on.
struct DiskFaults {
    bool settings = false, gallery = false;
    // Applies the words of "#! fault settings|gallery off|STEP ERRNO|STEP crash" (the gallery's
    // through the game's platform); "" or the problem.
    std::string set(rt::Engine& engine, Game& game, const std::vector<std::string>& words);
};

// Now and then a disk fault coming or going: its "#! fault" line.
std::optional<std::string> chooseDiskFault(Dice& dice, const DiskFaults& on);

// Readies the settings save of the quit to come to die at the step "#! quit crash-save STEP"
// names (words as after "quit"); "" or the problem.
std::string armCrashSave(rt::Engine& engine, const std::vector<std::string>& words);

}  // namespace monkey
