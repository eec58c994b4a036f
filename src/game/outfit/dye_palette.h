#pragma once
// The palette strip beside the wardrobe: one swatch per colourway of the item the character
// wears from the page shown (item 0 of a page counts only for the hairstyle, whose 0 is the
// default hairstyle). A swatch shows that item's thumbnail in its dye; a tap stores the dye
// with Dyes::set, and the dresser's DyedLayers shows it on the character. It also shows every
// item thumbnail of its pages in the item's own dye. It follows Dyes::revision(), so a dye
// set from anywhere shows here too.
//
// Its object sits in the wardrobe, beside the pages, so the carousel there says which page is
// shown. Its object's first child is the strip it shows and hides; the strip's children are the
// swatch buttons, swatch k (dye k) with a child "Swatch" image and an Outline for the dye worn.
// A second child, when there is one, is the strip's label: a button whose child "Item" shows
// the item the strip dyes; on a page of two slots (the necklace and the earrings) a tap on it
// (Switch) turns the strip to the other one worn, so either can be dyed without taking the
// other off. Its child "Swap", a badge, shows while there is another to turn to.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"
#include "rt/resources.h"

namespace game {

class DyePalette : public rt::Component {
    RT_COMPONENT(DyePalette)
public:
    int Character = 1;
    // Parallel lists, one entry per wardrobe page: the page, its item panel, and the slots of
    // Dyes its panel holds, space-separated ("colier cercei": the panel's buttons split evenly
    // between them, in order).
    std::vector<rt::ObjRef> Pages;
    std::vector<rt::ObjRef> Panels;
    std::vector<std::string> Slots;

    void onStart() override;
    void onFrame() override;
    // Dyes the item the strip stands for (the click of swatch `dye`).
    void Dye(int dye);
    // Turns the strip to the page's other slot that holds an item (the label's click).
    void Switch();

    static void reflect(rt::ClassBuilder<DyePalette>& b);

private:
    struct Target {
        int page = -1;
        std::string slot;
        int item = 0;
        bool operator==(const Target&) const = default;
    };
    Target target();
    void refresh();
    void dyeThumbs();
    rt::SpritePtr thumbOf(int page, const std::string& slot, int item) const;
    std::optional<std::string> otherWorn() const;  // the shown page's other worn slot

    std::vector<std::vector<std::string>> slots_;
    std::vector<std::pair<std::string, int>> seen_;  // each slot's item, the newest change last
    Target shown_;
    uint64_t revision_ = ~uint64_t(0);
    uint64_t coloursRevision_ = ~uint64_t(0);
    bool started_ = false;
};

}  // namespace game
