/*
 * Keeps the dye strip, its label and the panels' thumbnails in step with what the character wears
 * and how it is dyed. onStart() splits the slot lists; from then on onFrame() polls, and target()
 * works out which page, slot and item the strip stands for. seen_ holds the slots in order of
 * change and so decides between two worn on one page. refresh() draws the strip and stores the
 * target and revisions it drew, which the next frame is compared with.
 */
#include "game/outfit/dye_palette.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "game/outfit/character_colours.h"
#include "game/outfit/dye_colours.h"
#include "game/outfit/dyes.h"
#include "game/panels/controler.h"
#include "game/panels/controler2.h"
#include "rt/controls.h"
#include "rt/log.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game {

namespace {

rt::Image* childImage(rt::SceneObject& o, std::string_view name) {
    for (auto& c : o.children())
        if (c->name() == name) return c->get<rt::Image>();
    return nullptr;
}

}  // namespace

void DyePalette::onStart() {
    slots_.clear();
    for (const std::string& s : Slots) {
        std::istringstream words(s);
        std::vector<std::string> list;
        for (std::string w; words >> w;) list.push_back(w);
        slots_.push_back(std::move(list));
    }
    const size_t pages = std::min({Pages.size(), Panels.size(), slots_.size()});
    if (Pages.size() != pages || Panels.size() != pages || slots_.size() != pages)
        rt::log("DyePalette on \"", object().path(), "\": ", Pages.size(), " pages, ", Panels.size(), " panels and ",
                slots_.size(), " slot lists; only the first ", pages, " are used");
    // Pages and Panels are indexed by positions in slots_, so cutting it to the shortest list
    // keeps them in range: 8 pages, 8 panels and 7 slot lists leave 7.
    slots_.resize(pages);
    if (object().childCount() == 0) {
        rt::log("DyePalette on \"", object().path(), "\": no strip (its first child); no swatches shown");
        return;
    }
    started_ = true;
    target();  // notes what is worn now, so only later changes count as the newest
    refresh();
    dyeThumbs();
}

void DyePalette::onFrame() {
    if (!started_) return;
    // Worked out before refresh(), which stores both revisions; compared afterwards they would
    // match and dyeThumbs() would not run.
    bool dyesChanged = Dyes::revision() != revision_ || CharacterColours::revision() != coloursRevision_;
    if (dyesChanged || target() != shown_) refresh();
    if (dyesChanged) dyeThumbs();
}

// The page shown, and of its slots the one changed most recently that holds an item (the
// first that holds one when none changed here).
DyePalette::Target DyePalette::target() {
    // Brings seen_ up to date: a slot whose item differs moves to the end. When \"colier\" goes
    // from 3 to 4 it passes \"cercei\", and the strip turns to it.
    for (auto& list : slots_)
        for (const std::string& slot : list) {
            int now = dyes::worn(Character, slot);
            auto seen = std::find_if(seen_.begin(), seen_.end(), [&](auto& e) { return e.first == slot; });
            if (seen == seen_.end()) {
                seen_.push_back({slot, now});
            } else if (seen->second != now) {
                seen_.erase(seen);
                seen_.push_back({slot, now});
            }
        }
    Target t;
    // A page leaving the carousel stays active while it slides out: the carousel's own number
    // says which one is shown.
    const rt::SceneObject* shown = nullptr;
    if (rt::SceneObject* up = object().parent()) {
        if (auto* c = up->get<Controler>()) {
            const rt::ObjRef* g[] = {&c->G1, &c->G2, &c->G3, &c->G4, &c->G5, &c->G6, &c->G7, &c->G8};
            // IDActiv counts from 1, so 3 picks g[2], which is G3. Another number leaves `shown`
            // null, and the first active page is taken below.
            if (Controler::IDActiv >= 1 && Controler::IDActiv <= 8) shown = g[Controler::IDActiv - 1]->get();
        } else if (auto* c2 = up->get<Controler2>()) {
            const rt::ObjRef* g[] = {&c2->G1, &c2->G2, &c2->G3, &c2->G4};
            if (Controler2::IDActiv >= 1 && Controler2::IDActiv <= 4) shown = g[Controler2::IDActiv - 1]->get();
        }
    }
    // Kept, an inactive page would rule out all the others in the loop below and leave no target.
    if (shown && !shown->active()) shown = nullptr;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!Pages[i].get() || !Pages[i]->active() || (shown && Pages[i].get() != shown)) continue;
        auto wears = [&](const std::string& slot) { return slot == "coafura" || dyes::worn(Character, slot) != 0; };
        const std::string* pick = nullptr;
        for (const auto& e : seen_)  // oldest change first: the last match is the newest
            if (std::count(slots_[i].begin(), slots_[i].end(), e.first) && wears(e.first)) pick = &e.first;
        // The page shown holds nothing to dye: page stays -1, which refresh() takes as the sign to
        // hide the strip.
        if (!pick) break;
        t.page = int(i);
        t.slot = *pick;
        t.item = dyes::worn(Character, *pick);
        break;
    }
    return t;
}

rt::SpritePtr DyePalette::thumbOf(int page, const std::string& slot, int item) const {
    rt::SceneObject* panel = Panels[size_t(page)].get();
    const auto& list = slots_[size_t(page)];
    auto at = std::find(list.begin(), list.end(), slot);
    // An empty list also ends here, before its size divides the child count.
    if (!panel || at == list.end()) return nullptr;
    const int per = panel->childCount() / int(list.size());
    // With 12 buttons for \"colier cercei\", per is 6 and \"cercei\" starts at child 6, so its
    // item 2 is child 6 + 2 - 1 = 7.
    const int first = int(at - list.begin()) * per;
    auto thumbAt = [&](int n) -> rt::SpritePtr {
        if (n < 1 || n > per) return nullptr;
        rt::Image* img = childImage(panel->child(first + n - 1), "Thumb");
        return img ? img->sprite() : nullptr;
    };
    if (item >= 1) return thumbAt(item);
    // The default hairstyle has no button: its thumbnail is named like item 1's.
    rt::SpritePtr one = thumbAt(1);
    if (!one) return nullptr;
    // The recolouring is taken off first so that the path ends in its own number; a name ending in
    // 1 then loses it and gets `item`, 0 for the default hairstyle.
    std::string path = dyes::plainPath(one->path());
    while (!path.empty() && std::isdigit(static_cast<unsigned char>(path.back()))) path.pop_back();
    return rt::resources().sprite(path + std::to_string(item));
}

void DyePalette::refresh() {
    revision_ = Dyes::revision();
    coloursRevision_ = CharacterColours::revision();
    shown_ = target();
    rt::SceneObject& strip = object().child(0);
    rt::SpritePtr thumb = shown_.page >= 0 ? thumbOf(shown_.page, shown_.slot, shown_.item) : nullptr;
    strip.setActive(thumb != nullptr);
    if (object().childCount() > 1) {
        rt::SceneObject& label = object().child(1);
        label.setActive(thumb != nullptr);
        if (rt::Image* img = thumb ? childImage(label, "Item") : nullptr)
            img->setSprite(dyes::dyed(thumb, Dyes::of(Character, shown_.slot, shown_.item)));
        // otherWorn() reads shown_, so it has to come after the target is stored above.
        const bool other = otherWorn().has_value();
        if (auto* b = label.get<rt::Button>()) b->setInteractable(other);
        for (auto& c : label.children())
            if (c->name() == "Swap") c->setActive(other);
    }
    if (!thumb) return;
    const int dye = Dyes::of(Character, shown_.slot, shown_.item);
    for (int k = 0; k < strip.childCount(); ++k) {
        rt::SceneObject& swatch = strip.child(k);
        // `thumb` may already be dyed by dyeThumbs(); dyed() starts from the plain path, so dyes
        // replace each other and do not add up.
        if (rt::Image* img = childImage(swatch, "Swatch")) img->setSprite(dyes::dyed(thumb, k, Character));
        if (auto* outline = swatch.get<rt::Outline>(); outline && outline->enabled() != (k == dye))
            outline->setEnabled(k == dye);
    }
}

void DyePalette::dyeThumbs() {
    for (size_t p = 0; p < slots_.size(); ++p) {
        rt::SceneObject* panel = Panels[p].get();
        if (!panel || slots_[p].empty()) continue;
        // The same even split as in thumbOf(); children left over by the division keep their
        // pictures.
        const int per = panel->childCount() / int(slots_[p].size());
        for (size_t s = 0; s < slots_[p].size(); ++s)
            for (int n = 1; n <= per; ++n) {
                rt::Image* img = childImage(panel->child(int(s) * per + n - 1), "Thumb");
                if (img && img->sprite())
                    img->setSprite(dyes::dyed(img->sprite(), Dyes::of(Character, slots_[p][s], n), Character));
            }
    }
}

void DyePalette::Dye(int dye) {
    // Asked afresh, since the outfit may have changed after the strip was last drawn.
    Target t = target();
    if (t.page < 0) {
        rt::log("DyePalette: nothing worn from the page shown; dye ", dye, " not set");
        return;
    }
    rt::log("DyePalette: ", t.slot, " ", t.item, " dye ", dye);
    Dyes::set(Character, t.slot, t.item, dye);
    refresh();
    dyeThumbs();
}

std::optional<std::string> DyePalette::otherWorn() const {
    if (shown_.page < 0) return std::nullopt;
    for (const std::string& slot : slots_[size_t(shown_.page)])
        if (slot != shown_.slot && slot != "coafura" && dyes::worn(Character, slot) != 0) return slot;
    return std::nullopt;
}

// The other slot becomes the newest change, which is what the strip follows.
void DyePalette::Switch() {
    // Called for its update of seen_: a change noted only later, in refresh(), would land behind
    // the slot moved here and take the strip back.
    target();
    auto other = otherWorn();
    if (!other) return;
    auto at = std::find_if(seen_.begin(), seen_.end(), [&](auto& e) { return e.first == *other; });
    if (at == seen_.end()) return;
    // Copied out first, because erase() invalidates the iterator.
    auto entry = *at;
    seen_.erase(at);
    seen_.push_back(entry);
    refresh();
}

void DyePalette::reflect(rt::ClassBuilder<DyePalette>& b) {
    b.field("Character", &DyePalette::Character)
        .field("Pages", &DyePalette::Pages)
        .field("Panels", &DyePalette::Panels)
        .field("Slots", &DyePalette::Slots);
    b.op("Dye", &DyePalette::Dye).op("Switch", &DyePalette::Switch);
}

}  // namespace game
