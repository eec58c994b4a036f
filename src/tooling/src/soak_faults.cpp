/*
 * Draws session setups, ways to quit and disk faults from the dice, and turns a fault's words back
 * into a hook on the file writes. The quit and fault choosers only return "#!" lines;
 * DiskFaults::set and armCrashSave take the words of such a line and install a hook that answers a
 * write step with 0, an errno or kCrashHere. The step names are shared by both halves. The flags
 * that set keeps feed chooseDiskFault, so a fault that is on is switched off before another can
 * start on that target.
 */
#include "soak_faults.h"

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "rt/atomic_file.h"
#include "rt/settings.h"

namespace monkey {

namespace {

// parseStep casts the index here to rt::FileStep, so the order must follow that enum and the count
// its loop of 6.
const char* const kSteps[] = {"CreateFolder", "Open", "Write", "Sync", "Rename", "SyncFolder"};

std::optional<rt::FileStep> parseStep(const std::string& s) {
    for (int i = 0; i < 6; ++i)
        if (s == kSteps[i]) return static_cast<rt::FileStep>(i);
    return std::nullopt;
}

}  // namespace

SessionSetup chooseSession(Dice& dice, bool first, int year, int month, int day) {
    SessionSetup s;
    double a = dice.uniform();
    s.ads = a < 0.4   ? rt::AdsMode::Fill
            : a < 0.6 ? rt::AdsMode::Fail
            : a < 0.8 ? rt::AdsMode::Offline
                      : rt::AdsMode::Slow;
    double p = dice.uniform();
    s.permission = p < 0.6 ? rt::PermissionMode::Grant : p < 0.8 ? rt::PermissionMode::Deny : rt::PermissionMode::Ask;
    // With the advert network Offline the device is offline too half the time, otherwise one time
    // in twenty.
    s.online = dice.uniform() >= (s.ads == rt::AdsMode::Offline ? 0.5 : 0.05);
    // The weights add up to 100, so a draw from 0 to 99 always lands on a size: 65 less 60 leaves
    // 5, under 12, which is 640x360.
    static const std::vector<std::pair<rt::Size, int>> sizes = {{{480, 270}, 60}, {{640, 360}, 12}, {{800, 480}, 8},
                                                                {{780, 360}, 8},  {{640, 480}, 5},  {{960, 540}, 4},
                                                                {{1280, 720}, 2}, {{1920, 1080}, 1}};
    int r = dice.between(0, 99);
    for (auto& [size, weight] : sizes) {
        if (r < weight) {
            s.size = size;
            break;
        }
        r -= weight;
    }
    s.seed = dice.draw() % 1000000000000ull + 1;
    s.year = year;
    s.month = month;
    s.day = day;
    // The first session skips this draw altogether, as && stops at !first.
    s.wipe = !first && dice.uniform() < 0.1;
    return s;
}

std::string chooseQuit(Dice& dice) {
    double q = dice.uniform();
    if (q < 0.6) return "#! quit clean";
    if (q < 0.85) return "#! quit kill";
    // Draws from 1, so CreateFolder is never the step that crashes.
    return "#! quit crash-save " + std::string(kSteps[dice.between(1, 5)]);
}

std::optional<std::string> chooseDiskFault(Dice& dice, const DiskFaults& now) {
    if (dice.uniform() >= 0.0015) return std::nullopt;
    bool settings = dice.uniform() < 0.5;
    std::string what = settings ? "settings" : "gallery";
    // The state to move to, the opposite of the target's present one.
    bool on = settings ? !now.settings : !now.gallery;
    if (!on) return "#! fault " + what + " off";
    static const std::vector<std::pair<const char*, int>> faults = {{"Write", ENOSPC},  {"Sync", ENOSPC},
                                                                    {"Open", EROFS},    {"Open", EACCES},
                                                                    {"Rename", EACCES}, {"SyncFolder", EIO}};
    // Only the gallery gets a crash here; a crash in the settings save comes from chooseQuit.
    if (!settings && dice.uniform() < 0.3)
        return "#! fault gallery " + std::string(kSteps[dice.between(1, 5)]) + " crash";
    auto& [step, err] = dice.pick(faults);
    return "#! fault " + what + " " + step + " " + std::to_string(err);
}

std::string DiskFaults::set(rt::Engine& engine, Game& game, const std::vector<std::string>& words) {
    const std::string& what = words[0];
    rt::FileFault fault;
    // Needs two words at least, which readStep checks for a fault line. With "off" the hook stays
    // empty, and an empty std::function turns the flag below false.
    if (words[1] != "off") {
        auto step = parseStep(words[1]);
        if (!step || words.size() < 3) return "bad fault: a write step and an errno or crash";
        rt::FileStep at = *step;
        int result = words[2] == "crash" ? rt::kCrashHere : std::atoi(words[2].c_str());
        // Captures copies, as the hook is called after this function has returned.
        fault = [at, result](rt::FileStep s) { return s == at ? result : 0; };
    }
    if (what == "settings") {
        engine.settings().setFaultHook(fault);
        settings = static_cast<bool>(fault);
    } else if (what == "gallery") {
        game.setGalleryFault(fault);
        gallery = static_cast<bool>(fault);
    } else {
        return "unknown fault target \"" + what + "\"";
    }
    return "";
}

std::string armCrashSave(rt::Engine& engine, const std::vector<std::string>& words) {
    // Here words[0] is "crash-save" itself, so the step is the second word.
    auto step = words.size() > 1 ? parseStep(words[1]) : std::nullopt;
    if (!step) return "crash-save needs a write step";
    rt::FileStep at = *step;
    engine.settings().setFaultHook([at](rt::FileStep s) { return s == at ? rt::kCrashHere : 0; });
    return "";
}

}  // namespace monkey
