#include "game_tooling/soak_game.h"

#include "game/ads/ad_interstitial.h"
#include "game/ads/ad_mob2.h"
#include "game/ads/age_data.h"
#include "game/photo/screen_shot.h"
#include "game_tooling/invariants.h"
#include "rt/controls.h"
#include "rt/desktop_ads.h"
#include "rt/desktop_java_bridge.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/ui_events.h"
#include "rt/world.h"

namespace monkey {

const std::vector<std::string>& gameScenes() {
    static const std::vector<std::string> s = {"MainMenu", "LevelMap", "DressUp1", "Hunt1", "DressUp2", "Scene4"};
    return s;
}

namespace {

// The advert requests the checks read are the desktop network's records.
const rt::DesktopAdSdk* desktopAds() { return dynamic_cast<const rt::DesktopAdSdk*>(rt::platformServices().ads); }
rt::DesktopJavaBridge* desktopBridge() { return dynamic_cast<rt::DesktopJavaBridge*>(rt::platformServices().java); }

class DressUp final : public Game {
public:
    explicit DressUp(const GameRun& run)
        : inv_({.settingsFile = run.data / "settings.txt",
                .galleryDir = run.gallery,
                .hiderLimit = 1.0,
                .removePhotos = !run.keepPhotos}) {}

    std::vector<std::string> scenes() const override { return gameScenes(); }
    std::pair<int, int> todayYears() const override {
        return {game::AgeData::kFirstTodayYear, game::AgeData::kLastTodayYear};
    }

    void resetProcess() override {
        game::ScreenShot::forgetActivity();
        game::AdInterstitial::OnInterstitialClose = nullptr;
        game::AdMob2::interstitial.reset();
        game::AdMob2::closeRequestPending = false;
    }
    void sessionOpened(rt::Engine&, std::function<void()> quit) override {
        agePlanned_ = false;
        // System.exit ends the session as it would end the process (after saving).
        if (auto* bridge = desktopBridge()) bridge->setExitHook([quit = std::move(quit)](int) { quit(); });
    }
    void setGalleryFault(rt::FileFault fault) override {
        if (auto* bridge = desktopBridge()) bridge->setGalleryFault(std::move(fault));
    }

    void forgetWorld() override { inv_.forgetWorld(); }
    std::vector<std::string> checkFrame(rt::World& w) override {
        std::vector<std::string> found;
        auto add = [&](std::vector<std::string> more) { found.insert(found.end(), more.begin(), more.end()); };
        add(inv_.checkPanels(w));
        add(inv_.checkLayers(w));
        add(inv_.checkHiders(w));
        add(inv_.checkSettingsOverlay(w));
        if (auto* ads = desktopAds()) add(inv_.checkAdRequests(*ads));
        return found;
    }
    std::vector<std::string> checkEvent(rt::World& w, const rt::Settings* settings) override {
        return inv_.check(w, desktopAds(), settings);
    }
    std::vector<std::string> checkStored() override { return inv_.checkSettingsFile(); }
    void count(Summary& s) const override {
        s.photos = inv_.photos();
        s.adRequests = inv_.adRequests();
        s.adRequestsUnderage = inv_.adRequestsUnderage();
    }

    // A player mostly stays and mostly answers: the exit dialog's Yes and the age question's
    // Cancel are picked a tenth as often as the rest.
    double tapWeight(const rt::SceneObject& t) const override {
        const rt::SceneObject* box = t.parent();
        const rt::SceneObject* dialog = box ? box->parent() : nullptr;
        bool rare = dialog && ((t.name() == "Yes" && dialog->name() == "ExitDialog") ||
                               (t.name() == "Cancel" && dialog->name() == "AgePanel"));
        return rare ? 0.1 : 1.0;
    }

    // Half the age questions are answered in order (year, month, day, Ok), half of those by
    // a child, so that both kinds of player come out of the soak; the rest get random input.
    void planInput(rt::Engine& engine, Hand& hand) override {
        if (!game::AgeData::IsActive() || agePlanned_) return;
        agePlanned_ = true;
        if (hand.uniform() >= 0.5) return;
        rt::World& w = engine.world();
        const std::string box = "Canvas/AgeGate/AgePanel/Box/";
        auto* year = w.findPath(box + "Year");
        auto* month = w.findPath(box + "Month");
        auto* day = w.findPath(box + "Day");
        auto* ok = w.findPath(box + "Ok");
        if (!year || !month || !day || !ok || !ok->activeInTree()) return;
        auto* years = year->get<rt::Dropdown>();
        if (!years || years->optionCount() < 20) return;
        // Option n of the years is n - 1 years ago.
        int y = hand.uniform() < 0.5 ? hand.between(1, 12) : hand.between(15, years->optionCount() - 1);
        hand.plan({0, "choose", {box + "Year", std::to_string(y)}});
        hand.plan({0, "choose", {box + "Month", std::to_string(hand.between(1, 12))}});
        hand.plan({0, "choose", {box + "Day", std::to_string(hand.between(1, 28))}});
        hand.plan(hand.tapIn(rt::ui::screenRect(*ok), 0.3));
    }
    // The age question asks for three choices before Ok: give them a fair chance, so that
    // adults and children both come out of it.
    bool wantsChoices(rt::Engine&) const override { return game::AgeData::IsActive(); }
    // The main menu leads only to the map; a jump from it straight into a dressing scene
    // would show the outfit drawn before the manager's reset emptied it, which no route allows.
    std::string jumpFrom(const std::string& scene) const override { return scene == "MainMenu" ? "LevelMap" : ""; }
    // The manager's outfit reset still runs in the first frame after the main menu (as
    // intended), so an item clicked in that frame is taken off again: no input there.
    bool quietAfterLoad(const std::string& from, const std::string&) const override { return from == "MainMenu"; }

private:
    Invariants inv_;
    bool agePlanned_ = false;
};

}  // namespace

std::unique_ptr<Game> dressUpGame(const GameRun& run) { return std::make_unique<DressUp>(run); }

}  // namespace monkey
