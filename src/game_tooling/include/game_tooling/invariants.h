#pragma once
// What must hold between any two frames of play, whatever the player did. The random-input
// soak checks it at every frame and after every input event; tests call the pieces directly.
//
//   monkey::Invariants inv({.settingsFile = data / "settings.txt", .galleryDir = gallery});
//   for (const std::string& p : inv.check(world, &ads)) std::puts(p.c_str());   // ads: an rt::DesktopAdSdk
//
// - Item panels: at most one highlighted item per panel (per group in the accessory panel),
//   and a highlighted item is the panel's remembered selection and the item worn. The one
//   allowed parting: a blouse or corset panel that was out of view when the other garment
//   was put on keeps its highlight while its slot is empty, until the player clicks it.
// - Character layers: no layer shown for an empty slot (the overlay's back part only for
//   the overlays that have one, an extension only while its flag is set), and none hidden for
//   a worn one; the hair always shown. Allowed: the second character's earrings layer stays
//   shown after they are taken off, and an overlay chosen while the skirt panel was out of
//   view stays hidden.
// - Photos: no hider image stays off longer than `hiderLimit` game seconds; every file that
//   appears in the gallery is a whole PNG.
// - Stored settings: the file on disk always parses, and is never set aside as damaged.
// - Adverts (the desktop network's records): a request made while the player is underage is
//   child-directed with "npa" = "1"; every request carries the age record's tag and
//   "max_ad_content_rating" = "G".
// - Stored values: the volumes, the advert flag and the consent the game holds are the ones
//   stored (every writer sets both), once their owners have read them.
// - The photo studio: the picture holds no more stickers than the scene has places for, each
//   within the scale and turn limits, every one shown once drawn and no other, and none held
//   while the pointer is up.
// - The settings overlay: SettingsMenu.IsOpen exactly while a live overlay is shown, so the
//   back key closes what is on screen.
// The checker remembers what it saw at the previous check (the panels, the hidden images,
// the requests counted), so call it at every frame boundary of one world; forgetWorld()
// starts again for a new one.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "rt/object.h"

namespace rt {
class World;
class DesktopAdSdk;
class Settings;
}  // namespace rt

namespace monkey {

class Invariants {
public:
    struct Config {
        std::filesystem::path settingsFile;  // empty: not checked
        std::filesystem::path galleryDir;  // empty: not checked
        double hiderLimit = 1.0;  // game seconds a hider image may stay off
        bool removePhotos = true;  // delete whole photos once counted (long runs)
    };
    explicit Invariants(Config config);

    // Every check; the problems found, none when all held.
    std::vector<std::string> check(rt::World& world, const rt::DesktopAdSdk* ads,
                                   const rt::Settings* settings = nullptr);

    std::vector<std::string> checkPanels(rt::World& world);
    std::vector<std::string> checkLayers(rt::World& world);
    std::vector<std::string> checkHiders(rt::World& world);
    std::vector<std::string> checkSettingsOverlay(rt::World& world) const;
    std::vector<std::string> checkStudio(rt::World& world) const;
    std::vector<std::string> checkAdRequests(const rt::DesktopAdSdk& ads);
    std::vector<std::string> checkSettingsFile() const;
    std::vector<std::string> checkStoredValues(const rt::Settings& settings) const;
    std::vector<std::string> checkGallery();

    // A new world (a restart): per-object memory and the request count start again.
    void forgetWorld();

    long long photos() const { return photos_; }
    long long adRequests() const { return adRequestsTotal_; }
    long long adRequestsUnderage() const { return adRequestsUnderage_; }

private:
    struct PanelMemo {
        std::weak_ptr<rt::Component> component;
        bool wasActive = false;
        int slot = 0;
        int highlight = 0;  // item number highlighted, 0 none
        bool stale = false;  // allowed to keep its highlight over an empty slot
    };
    struct HiddenImage {
        std::weak_ptr<rt::Component> image;
        double since = 0;
        bool seenOn = false;
    };
    Config config_;
    std::map<const rt::Component*, PanelMemo> panels_;
    std::map<const rt::Component*, HiddenImage> hiders_;
    size_t adRequestsSeen_ = 0;
    const rt::DesktopAdSdk* adSdkSeen_ = nullptr;
    long long adRequestsTotal_ = 0;
    long long adRequestsUnderage_ = 0;
    long long photos_ = 0;
    std::set<std::filesystem::path> photosSeen_;  // kept photos already counted
};

}  // namespace monkey
