#pragma once
// The house advert on screen: the "Interstitial" overlay covering the game, with the art
// "Ads/HouseAd" (or a drawn panel promoting the maker's other games), the test unit's
// "Test Ad" label and the close control, which shows once its time has come.
// Main thread only; what a click means is the SDK's business (Clicks).
#include <functional>
#include <utility>

#include "rt/overlay.h"

namespace rt {

class Resources;
class World;

class HouseAdScreen {
public:
    struct Clicks {
        std::function<void()> close;  // the close control
        std::function<void()> advert;  // anywhere else on the advert
    };

    HouseAdScreen() = default;
    explicit HouseAdScreen(Clicks clicks) : clicks_(std::move(clicks)) {}

    // A showing starts: the close control waits `closeDelay` game seconds from now.
    void begin(World* world, double closeDelay);
    // The close control shows once `closeDelay` has passed since begin().
    void update(World* world, double closeDelay);
    // Builds the advert's objects when they are missing (a scene load took them, a newer root
    // went on top) and shows or hides the close control; false without a world.
    bool keep(World* world, Resources* resources, bool testAd);
    // Takes the advert off the screen.
    void remove();
    // The advert is up with its close control shown.
    bool closable() const { return overlay_.shown() && closeVisible_; }

private:
    void build(SceneObject& root, Resources* resources, bool testAd);

    Clicks clicks_;
    SystemOverlay overlay_;
    double shownAt_ = 0;
    bool closeVisible_ = false;
};

}  // namespace rt
