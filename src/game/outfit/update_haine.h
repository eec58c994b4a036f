#pragma once
// Draws the main character from PersonajID: the whole outfit on start, then one slot per
// item button. Its object's children are the picture layers; UpdateAll shows and hides them
// by index (0 back extension, 3 makeup, 4 blouse, 5 skirt, 6 overlay, 7 corset, 8 necklace,
// 9 jacket, 11 earrings, 12 front extension), so the object has at least 13 children.
#include <string_view>

#include "game/outfit/dresser.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/sprite_names.h"

namespace game {

class UpdateHaine : public Dresser<UpdateHaine, PersonajID> {
    RT_COMPONENT(UpdateHaine)
public:
    rt::ObjRef Fusta;
    rt::ObjRef Bluza;
    rt::ObjRef Corset;
    rt::ObjRef Husa;
    rt::ObjRef HusaBack;

    void UpdateFusta();
    void UpdateBluza();
    void UpdateCorset();
    void UpdateHusa();
    void UpdateHuse();

    static void reflect(rt::ClassBuilder<UpdateHaine>& b);

private:
    friend Dresser;
    static constexpr int kBackExtension = 0;
    static constexpr int kFrontExtension = 12;
    static constexpr std::string_view kJachetaSprites = sprites::kJacheta;
    static constexpr bool kShowsOwnLayer = false;  // UpdateAll shows the jacket and earrings
    static const Step kSteps[8];
    static void logEarrings();

    // Takes off the other top of a blouse / corset pair, in the outfit and in its panel.
    void takeOff(rt::ObjRef& layer, int& id, const char* panel);
};

}  // namespace game
