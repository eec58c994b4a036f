/*
 * Compares the game's class-wide values with the scene's objects, the advert records and the files
 * on disk, and returns one sentence for each disagreement. check() runs the parts in turn and
 * joins their lists; each part can also be called alone. checkPanels(), checkHiders(),
 * checkAdRequests() and checkGallery() judge the present against what their last call saw, so they
 * depend on being called in order of time. The others look at the present only and change nothing
 * in the checker.
 */
#include "game_tooling/invariants.h"

#include <fcntl.h>

#include <cmath>
#include <optional>

#include "game/ads/ad_mob.h"
#include "game/ads/age_data.h"
#include "game/ads/settings_menu.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_iteme.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "game/outfit/selected_items_accesorii.h"
#include "game/outfit/update_haine.h"
#include "game/outfit/update_haine2.h"
#include "game/photo/screen_shot.h"
#include "game/shell/sound_manager.h"
#include "game/studio/studio.h"
#include "rt/desktop_ads.h"
#include "rt/file_read.h"
#include "rt/input.h"
#include "rt/photo_gallery.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/text.h"
#include "rt/ui_services.h"
#include "rt/visual.h"
#include "rt/world.h"

namespace monkey {
namespace {

using game::PersonajID;
using game::PersonajID2;

std::string quoted(const rt::SceneObject& o) { return "\"" + o.path() + "\""; }

// Child indices in [from, to) whose outline effect is on.
std::vector<int> highlighted(const rt::SceneObject& panel, int from, int to) {
    std::vector<int> out;
    // A panel with fewer children than asked for just ends the range early.
    to = std::min(to, panel.childCount());
    for (int i = from; i < to; ++i) {
        auto* o = panel.children()[static_cast<size_t>(i)]->get<rt::Outline>();
        if (o && o->enabled()) out.push_back(i);
    }
    return out;
}

// Children count from 0 and items from 1, so a list that starts at the first child takes an offset
// of 1. Earrings start at child 6 and take -5, which prints children 6 and 7 as "1, 2".
std::string itemList(const std::vector<int>& children, int offset) {
    std::string s;
    for (int c : children) s += (s.empty() ? "" : ", ") + std::to_string(c + offset);
    return s;
}

// The slot's value copied at the time of the check, with the name the reports give it.
struct Slot {
    int value = 0;
    std::string name;
};

// The outfit slot a clothing panel clears, by its object's name and its character.
std::optional<Slot> slotOf(const game::SelectIteme& p) {
    const std::string& n = p.object().name();
    // Efusta marks the panels whose outfit is in PersonajID2. A panel with a name not listed has
    // no slot, and checkPanels() then compares its highlight with its remembered selection alone.
    if (p.Efusta) {
        if (n == "PanelMakeup") return Slot{PersonajID2::IDmakeup, "PersonajID2.IDmakeup"};
        if (n == "PanelJachete") return Slot{PersonajID2::IDjacheta, "PersonajID2.IDjacheta"};
        return std::nullopt;
    }
    if (n == "PanelMakeup") return Slot{PersonajID::IDmakeup, "PersonajID.IDmakeup"};
    if (n == "PanelFuste") return Slot{PersonajID::IDfusta, "PersonajID.IDfusta"};
    if (n == "PanelBluze") return Slot{PersonajID::IDbluza, "PersonajID.IDbluza"};
    if (n == "PanelHuse") return Slot{PersonajID::IDhusa, "PersonajID.IDhusa"};
    if (n == "PanelCorset") return Slot{PersonajID::IDcorset, "PersonajID.IDcorset"};
    if (n == "PanelJachete") return Slot{PersonajID::IDjacheta, "PersonajID.IDjacheta"};
    return std::nullopt;
}

// Shown within the character: the layer and every parent up to the character active.
std::optional<bool> shownIn(const rt::SceneObject& character, const rt::ObjRef& layer) {
    // A reference without an object gives no answer, which callers must keep apart from hidden.
    // The walk stops below the character, so an inactive character does not make its layers count
    // as hidden.
    const rt::SceneObject* o = layer.get();
    if (!o) return std::nullopt;
    for (const rt::SceneObject* p = o; p && p != &character; p = p->parent())
        if (!p->active()) return false;
    return true;
}

// Overlay 5 has no back part, and neither has the empty slot, 0.
bool hasOverlayBack(int husa) { return husa == 1 || husa == 2 || husa == 3 || husa == 4 || husa == 6; }

}  // namespace

Invariants::Invariants(Config config) : config_(std::move(config)) {}

// The list of counted photos and the running totals are kept, since they cover the whole run and
// not one world.
void Invariants::forgetWorld() {
    panels_.clear();
    hiders_.clear();
    adRequestsSeen_ = 0;
    adSdkSeen_ = nullptr;
}

std::vector<std::string> Invariants::check(rt::World& world, const rt::DesktopAdSdk* ads,
                                           const rt::Settings* settings) {
    std::vector<std::string> out;
    auto add = [&](std::vector<std::string> more) { out.insert(out.end(), more.begin(), more.end()); };
    add(checkPanels(world));
    add(checkLayers(world));
    add(checkHiders(world));
    add(checkSettingsOverlay(world));
    add(checkStudio(world));
    // Without the advert records or the settings the matching check is left out, and nothing is
    // reported for it.
    if (ads) add(checkAdRequests(*ads));
    add(checkSettingsFile());
    if (settings) add(checkStoredValues(*settings));
    add(checkGallery());
    return out;
}

std::vector<std::string> Invariants::checkStoredValues(const rt::Settings& settings) const {
    std::vector<std::string> out;
    // Null for a key that is not stored. The checks below pass over such a key, since there is
    // nothing to compare.
    auto stored = [&](const std::string& key) -> const rt::Settings::Value* {
        auto it = settings.values().find(key);
        return it == settings.values().end() ? nullptr : &it->second;
    };
    // Words a stored value of whichever type it has, for a value of the wrong type is reported
    // too. Text is put in quotes, so the string "1" can be told from the number 1.
    auto show = [](const rt::Settings::Value& v) {
        if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
        if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
        return "\"" + std::get<std::string>(v) + "\"";
    };
    // The manager reads the volumes once, on start; from then on every writer sets both.
    auto* manager = game::SoundManager::instance.get();
    if (manager && manager->started() && !manager->destroyed()) {
        for (auto [key, held] : {std::pair<const char*, float>{"MusicVolume", game::SoundManager::MusicVolume},
                                 {"SoundVolume", game::SoundManager::SoundVolume}}) {
            const auto* v = stored(key);
            if (!v) continue;
            const float* f = std::get_if<float>(v);
            // A NaN is not equal even to itself, so one that is both stored and held needs a test
            // of its own. A volume stored as an int leaves f null and counts as different.
            bool same = f && (*f == held || (std::isnan(*f) && std::isnan(held)));
            if (!same)
                out.push_back(std::string("SoundManager.") + key + " is " + std::to_string(held) + " but \"" + key +
                              "\" is stored as " + show(*v));
        }
    }
    if (game::AdMob::IsInitialized()) {
        if (const auto* v = stored(game::AdMob::adConsentKey)) {
            const int* i = std::get_if<int>(v);
            // Only a stored 1 means consent, while for the advert flag below anything but 0 means
            // on. A stored 2 would therefore have to go with AdConsent false and AdsOn true.
            if (!i || (*i == 1) != game::AdMob::AdConsent())
                out.push_back(std::string("AdMob.AdConsent is ") + (game::AdMob::AdConsent() ? "True" : "False") +
                              " but \"AdConsent\" is stored as " + show(*v));
        }
        if (const auto* v = stored(game::AdMob::adsOnKey)) {
            const int* i = std::get_if<int>(v);
            if (!i || (*i != 0) != game::AdMob::AdsOn())
                out.push_back(std::string("AdMob.AdsOn is ") + (game::AdMob::AdsOn() ? "True" : "False") +
                              " but \"AdsOn\" is stored as " + show(*v));
        }
    }
    return out;
}

std::vector<std::string> Invariants::checkPanels(rt::World& world) {
    std::vector<std::string> out;
    // Built anew at each check and put in place of the old map at the end, so panels that have
    // left the world are forgotten.
    std::map<const rt::Component*, PanelMemo> next;
    // The map's key is only an address, which a new component may get after an old one is gone.
    // The weak pointer must still lead to this very component before the memo is believed.
    auto previous = [&](const rt::Component& c) -> const PanelMemo* {
        auto it = panels_.find(&c);
        if (it == panels_.end() || it->second.component.lock().get() != &c) return nullptr;
        return &it->second;
    };

    world.forEachComponent([&](rt::Component& c) {
        if (c.destroyed()) return;
        rt::SceneObject& panel = c.object();

        if (auto* p = dynamic_cast<game::SelectIteme*>(&c)) {
            auto hl = highlighted(panel, 0, panel.childCount());
            if (hl.size() > 1) out.push_back(quoted(panel) + " highlights items " + itemList(hl, 1) + " at once");
            // Child 0 is item 1, which leaves 0 free for no highlight. With several highlighted
            // the first is used from here on.
            const int h = hl.empty() ? 0 : hl.front() + 1;
            auto slot = slotOf(*p);
            // Records how the panel stands at this check: in view or not, its slot and its
            // highlight. The next check needs all three to recognise the one allowed parting.
            PanelMemo memo{c.weak_from_this(), panel.activeInTree(), slot ? slot->value : 0, h, false};
            if (h != 0 && p->SelectedID1 != h)
                out.push_back(quoted(panel) + " highlights item " + std::to_string(h) + " but remembers SelectedID1 " +
                              std::to_string(p->SelectedID1));
            if (h != 0 && slot && slot->value != h) {
                // The dresser's cross-panel step finds only panels in view: one out of view
                // keeps its highlight when the other garment takes its slot away.
                const PanelMemo* was = previous(c);
                bool crossPanel = panel.name() == "PanelCorset" || panel.name() == "PanelBluze";
                // Say the corset panel is out of view with item 3 lit and IDcorset at 3. At the
                // next check IDcorset is 0 and 3 is still lit: this is allowed and marked stale.
                // The mark then carries over from check to check, even with the panel back in
                // view, while the slot stays empty and the highlight stays the same. If the slot
                // gets another item, the highlight is reported. Without a memo from an earlier
                // check nothing is allowed.
                bool allowed = slot->value == 0 && was && was->highlight == h &&
                               (was->stale || (crossPanel && !was->wasActive && was->slot == h));
                if (allowed) memo.stale = true;
                else
                    out.push_back(quoted(panel) + " highlights item " + std::to_string(h) + " while " + slot->name +
                                  " is " + std::to_string(slot->value));
            }
            next[&c] = memo;
            return;
        }

        // Shared by the hair panels of both characters, each passing in its own class-wide
        // selection and outfit value. A panel with nothing lit passes, and one with several lit
        // gets just the one report.
        auto hair = [&](int selected, int coafura, const char* cls, const char* outfit) {
            auto hl = highlighted(panel, 0, panel.childCount());
            if (hl.size() > 1) out.push_back(quoted(panel) + " highlights hairstyles " + itemList(hl, 1) + " at once");
            if (hl.size() != 1) return;
            int h = hl.front() + 1;
            if (selected != h)
                out.push_back(quoted(panel) + " highlights hairstyle " + std::to_string(h) + " but " + cls +
                              ".SelectedID1 is " + std::to_string(selected));
            if (coafura != h)
                out.push_back(quoted(panel) + " highlights hairstyle " + std::to_string(h) + " while " + outfit +
                              ".IDcoafura is " + std::to_string(coafura));
        };
        if (dynamic_cast<game::SelectItemCoafuri*>(&c)) {
            hair(game::SelectItemCoafuri::SelectedID1, PersonajID::IDcoafura, "SelectItemCoafuri", "PersonajID");
            return;
        }
        if (dynamic_cast<game::SelectItemsCuafuri2*>(&c)) {
            hair(game::SelectItemsCuafuri2::SelectedID1, PersonajID2::IDcoafura, "SelectItemsCuafuri2", "PersonajID2");
            return;
        }

        if (auto* a = dynamic_cast<game::SelectedItemsAccesorii*>(&c)) {
            // Fusta chooses the outfit to compare with, but the remembered selections are
            // class-wide, so both characters' panels are held against the same SelectedID1 and
            // SelectedID2.
            const char* outfit = a->Fusta ? "PersonajID2" : "PersonajID";
            int colier = a->Fusta ? PersonajID2::IDcolier : PersonajID::IDcolier;
            int cercei = a->Fusta ? PersonajID2::IDcercei : PersonajID::IDcercei;
            // The first six children are necklaces 1 to 6 and the rest are earrings, numbered from
            // 1 again: child 8 is earrings 3. Each group may have its own highlight.
            auto necklaces = highlighted(panel, 0, 6);
            auto earrings = highlighted(panel, 6, panel.childCount());
            if (necklaces.size() > 1)
                out.push_back(quoted(panel) + " highlights necklaces " + itemList(necklaces, 1) + " at once");
            if (earrings.size() > 1)
                out.push_back(quoted(panel) + " highlights earrings " + itemList(earrings, -5) + " at once");
            if (necklaces.size() == 1) {
                int n = necklaces.front() + 1;
                if (game::SelectedItemsAccesorii::SelectedID1 != n || colier != n)
                    out.push_back(quoted(panel) + " highlights necklace " + std::to_string(n) +
                                  " but SelectedItemsAccesorii.SelectedID1 is " +
                                  std::to_string(game::SelectedItemsAccesorii::SelectedID1) + " and " + outfit +
                                  ".IDcolier is " + std::to_string(colier));
            }
            if (earrings.size() == 1) {
                int e = earrings.front() - 5;
                if (game::SelectedItemsAccesorii::SelectedID2 != e || cercei != e)
                    out.push_back(quoted(panel) + " highlights earrings " + std::to_string(e) +
                                  " but SelectedItemsAccesorii.SelectedID2 is " +
                                  std::to_string(game::SelectedItemsAccesorii::SelectedID2) + " and " + outfit +
                                  ".IDcercei is " + std::to_string(cercei));
            }
        }
    });
    panels_ = std::move(next);
    return out;
}

std::vector<std::string> Invariants::checkLayers(rt::World& world) {
    std::vector<std::string> out;
    // mayShow: the slot is worn. The layer must then be shown too, unless mayHide.
    auto layer = [&](const rt::SceneObject& character, const rt::ObjRef& ref, const char* name, bool mayShow,
                     const std::string& why, bool mayHide = false) {
        // A reference without an object gives no answer and passes both tests, so the object is
        // only named in a report when there is one.
        auto shown = shownIn(character, ref);
        if (shown && *shown && !mayShow)
            out.push_back("layer " + quoted(*ref.get()) + " (" + name + ") is shown while " + why);
        if (shown && !*shown && mayShow && !mayHide)
            out.push_back("layer " + quoted(*ref.get()) + " (" + name + ") is hidden while " + why);
    };
    auto hairShown = [&](const rt::SceneObject& character, const rt::ObjRef& ref) {
        auto shown = shownIn(character, ref);
        if (shown && !*shown) out.push_back("hair layer " + quoted(*ref.get()) + " is hidden");
    };
    auto n = [](const char* field, int v) { return std::string(field) + " is " + std::to_string(v); };
    auto b = [](const char* field, bool v) { return std::string(field) + " is " + (v ? "True" : "False"); };

    world.forEachComponent([&](rt::Component& c) {
        // Before its start a dresser cannot be expected to have brought the layers in line with
        // the outfit.
        if (c.destroyed() || !c.started()) return;
        const rt::SceneObject& ch = c.object();
        // The dresser sits on the character's own object, which is where shownIn() stops climbing.
        if (auto* d = dynamic_cast<game::UpdateHaine*>(&c)) {
            hairShown(ch, d->Coafura);
            layer(ch, d->ExtensiiF, "front extension", PersonajID::IDcoafuraEF,
                  b("PersonajID.IDcoafuraEF", PersonajID::IDcoafuraEF));
            layer(ch, d->ExtensiiS, "back extension", PersonajID::IDcoafuraES,
                  b("PersonajID.IDcoafuraES", PersonajID::IDcoafuraES));
            layer(ch, d->Makeup, "makeup", PersonajID::IDmakeup != 0, n("PersonajID.IDmakeup", PersonajID::IDmakeup));
            layer(ch, d->Fusta, "skirt", PersonajID::IDfusta != 0, n("PersonajID.IDfusta", PersonajID::IDfusta));
            layer(ch, d->Bluza, "blouse", PersonajID::IDbluza != 0, n("PersonajID.IDbluza", PersonajID::IDbluza));
            layer(ch, d->Corset, "corset", PersonajID::IDcorset != 0, n("PersonajID.IDcorset", PersonajID::IDcorset));
            layer(ch, d->Jacheta, "jacket", PersonajID::IDjacheta != 0,
                  n("PersonajID.IDjacheta", PersonajID::IDjacheta));
            // An overlay chosen while the skirt panel is out of view stays hidden (its panel
            // stops at the default skirt), so only a shown overlay is checked.
            layer(ch, d->Husa, "overlay", PersonajID::IDhusa != 0, n("PersonajID.IDhusa", PersonajID::IDhusa), true);
            // mayHide leaves only one direction to test: a back part shown with overlay 5, or with
            // none, is reported, while a hidden one passes whatever is worn.
            layer(ch, d->HusaBack, "overlay back part", hasOverlayBack(PersonajID::IDhusa),
                  n("PersonajID.IDhusa", PersonajID::IDhusa), true);
            layer(ch, d->Colier, "necklace", PersonajID::IDcolier != 0, n("PersonajID.IDcolier", PersonajID::IDcolier));
            layer(ch, d->Cercei, "earrings", PersonajID::IDcercei != 0, n("PersonajID.IDcercei", PersonajID::IDcercei));
        } else if (auto* d2 = dynamic_cast<game::UpdateHaine2*>(&c)) {
            hairShown(ch, d2->Coafura);
            layer(ch, d2->ExtensiiF, "front extension", PersonajID2::IDcoafuraEF,
                  b("PersonajID2.IDcoafuraEF", PersonajID2::IDcoafuraEF));
            layer(ch, d2->ExtensiiS, "back extension", PersonajID2::IDcoafuraES,
                  b("PersonajID2.IDcoafuraES", PersonajID2::IDcoafuraES));
            layer(ch, d2->Makeup, "makeup", PersonajID2::IDmakeup != 0,
                  n("PersonajID2.IDmakeup", PersonajID2::IDmakeup));
            // The same slot name as the first character's jacket, but the reports call it a dress
            // here. Skirt, blouse, corset and overlay are not checked for this character.
            layer(ch, d2->Jacheta, "dress", PersonajID2::IDjacheta != 0,
                  n("PersonajID2.IDjacheta", PersonajID2::IDjacheta));
            layer(ch, d2->Colier, "necklace", PersonajID2::IDcolier != 0,
                  n("PersonajID2.IDcolier", PersonajID2::IDcolier));
            // Its earrings layer is shown by every earrings click, taking them off included.
        }
    });
    return out;
}

std::vector<std::string> Invariants::checkHiders(rt::World& world) {
    std::vector<std::string> out;
    std::map<const rt::Component*, HiddenImage> next;
    const double now = world.time();
    // The hider's image, and the words of its children that a photo takes off with it.
    auto watch = [&](rt::Component* shown, const rt::SceneObject& on, const char* what) {
        // A child without words arrives here as null. An image listed by more than one ScreenShot
        // is handled once per check.
        if (!shown || next.count(shown)) return;
        // A since of -1 stands for not being off. The remembered memo replaces this one only if it
        // belongs to the same living component.
        HiddenImage memo{shown->weak_from_this(), -1, false};
        auto it = hiders_.find(shown);
        if (it != hiders_.end() && it->second.image.lock().get() == shown) memo = it->second;
        if (shown->enabled()) {
            memo.seenOn = true;
            memo.since = -1;
        } else {
            if (memo.since < 0) memo.since = now;
            // Something that was off from the beginning was not taken off by a photo, so it must
            // have been seen on first. With a limit of 1 second, an image first found off at 12.0
            // passes at 12.9 and is reported at 13.1, and again at each check until it is back.
            // The small margin keeps rounding from failing one that is off for exactly the limit.
            if (memo.seenOn && now - memo.since > config_.hiderLimit + 1e-6)
                out.push_back(std::string("hider ") + what + " on " + quoted(on) + " has been off for " +
                              std::to_string(now - memo.since) + " s since a photo");
        }
        next[shown] = memo;
    };
    world.forEachComponent([&](rt::Component& c) {
        auto* shot = dynamic_cast<game::ScreenShot*>(&c);
        if (!shot || c.destroyed()) return;
        for (const rt::ObjRef& ref : shot->hiders) {
            rt::SceneObject* hider = ref.get();
            if (!hider || hider->destroyed()) continue;
            auto* image = hider->get<rt::Image>();
            // A hider without an Image is skipped together with its children.
            if (!image) continue;
            watch(image, *hider, "image");
            // Only direct children are watched; words nested deeper are not looked at.
            for (auto& child : hider->children())
                if (!child->destroyed()) watch(child->get<rt::Text>(), *child, "text");
        }
    });
    hiders_ = std::move(next);
    return out;
}

std::vector<std::string> Invariants::checkStudio(rt::World& world) const {
    std::vector<std::string> out;
    auto* studio = world.firstOfType<game::Studio>();
    // StudioState outlives the scene and may hold a picture with no studio there to show it, so
    // without a started one there is nothing to compare.
    if (!studio || !studio->started()) return out;
    const auto& stickers = game::StudioState::now().stickers;
    if (stickers.size() > studio->Stickers.size())
        out.push_back("Studio: " + std::to_string(stickers.size()) + " stickers in the picture, more than its " +
                      std::to_string(studio->Stickers.size()) + " places");
    // Both ranges are written as a condition that must hold and then negated, so a NaN, which
    // fails every comparison, is reported as well. The angle has half a degree to spare at each
    // end for rounding: -180.2 passes and -181 does not.
    for (const auto& s : stickers)
        if (!(s.scale >= game::Studio::kMinScale && s.scale <= game::Studio::kMaxScale) ||
            !(s.angle > -180.5f && s.angle <= 180.5f))
            out.push_back("Studio: a sticker at scale " + std::to_string(s.scale) + ", turned " +
                          std::to_string(s.angle));
    // Once drawn, every sticker of the picture is shown and no other.
    if (studio->shownRevision() == game::StudioState::revision())
        for (size_t i = 0; i < studio->Stickers.size(); ++i) {
            // Reached only when the studio has drawn the present revision, since between an edit
            // and the next draw the objects still show the earlier picture. With 3 stickers the
            // first three places must be active and the rest inactive. An empty reference in the
            // pool is passed over.
            rt::SceneObject* o = studio->Stickers[i].get();
            if (o && o->active() != (i < stickers.size()))
                out.push_back("Studio: sticker place " + std::to_string(i + 1) + (o->active() ? " shown" : " hidden") +
                              " with " + std::to_string(stickers.size()) + " stickers in the picture");
        }
    // A sticker is held only while the pointer is down.
    if (studio->held() >= 0 && !rt::input().pointerDown())
        out.push_back("Studio: sticker " + std::to_string(studio->held() + 1) + " still held with the pointer up");
    return out;
}

std::vector<std::string> Invariants::checkSettingsOverlay(rt::World& world) const {
    std::vector<std::string> out;
    const rt::SceneObject* shown = nullptr;
    world.forEachComponent([&](rt::Component& c) {
        // The first live overlay is enough, as the flag says only whether one is open and not how
        // many. It has to be enabled together with its parents, so one under a hidden object does
        // not count.
        if (!shown && dynamic_cast<game::SettingsMenu*>(&c) && !c.destroyed() && c.enabledInTree()) shown = &c.object();
    });
    const bool open = game::SettingsMenu::IsOpen();
    if (open && !shown) out.push_back("SettingsMenu.IsOpen is True but no settings overlay is shown");
    if (!open && shown)
        out.push_back("the settings overlay " + quoted(*shown) + " is shown but SettingsMenu.IsOpen is False");
    return out;
}

std::vector<std::string> Invariants::checkAdRequests(const rt::DesktopAdSdk& ads) {
    std::vector<std::string> out;
    auto requests = ads.requests();
    // Requests already looked at are not judged again. A list shorter than the number seen cannot
    // be the same record grown longer, so it is read from its beginning, as that of a different
    // SDK is.
    if (&ads != adSdkSeen_ || requests.size() < adRequestsSeen_) adRequestsSeen_ = 0;  // another SDK
    adSdkSeen_ = &ads;
    // The age is read as it stands now, not as it was when a request was made. The check therefore
    // has to run before the age record can change, or a correct request would be held against the
    // newer answer.
    const bool underage = game::AgeData::IsUnderage();
    for (size_t i = adRequestsSeen_; i < requests.size(); ++i) {
        const auto& r = requests[i];
        std::string what = "advert request " + std::to_string(i + 1) + " (" + r.adUnitId + ")";
        std::string tag = r.childDirected ? (*r.childDirected ? "True" : "False") : "unset";
        // An unset tag is a mismatch for either age: a player who is not underage needs it set to
        // false, not left out.
        if (!r.childDirected || *r.childDirected != underage)
            out.push_back(what + " has the child-directed tag " + tag + " while AgeData.IsUnderage is " +
                          (underage ? "True" : "False"));
        // Comparing with an optional makes a missing key fail in the same way as a wrong value.
        // For a player who is not underage the key is not looked at.
        if (underage && r.extra("npa") != std::optional<std::string>("1"))
            out.push_back(what + " for an underage player lacks \"npa\" = \"1\"");
        if (r.extra("max_ad_content_rating") != std::optional<std::string>("G"))
            out.push_back(what + " lacks \"max_ad_content_rating\" = \"G\"");
        ++adRequestsTotal_;
        if (underage) ++adRequestsUnderage_;
    }
    // The position in this SDK's list only; the totals counted above go on growing when it starts
    // again from 0.
    adRequestsSeen_ = requests.size();
    return out;
}

std::vector<std::string> Invariants::checkSettingsFile() const {
    std::vector<std::string> out;
    const auto& file = config_.settingsFile;
    if (file.empty()) return out;
    std::error_code ec;
    // No file yet is not a problem. An error while looking goes to ec and counts as no file
    // instead of being thrown.
    if (std::filesystem::exists(file, ec)) {
        rt::FileBytes f =
            rt::readRegularFile(AT_FDCWD, file.string(), rt::StoredFileRules{}.maxBytes, rt::Links::Follow);
        if (!f.problem.empty()) {
            out.push_back("the stored settings file " + file.string() + " cannot be read");
        } else {
            try {
                // Parsed only to see whether it throws; the settings read are dropped.
                rt::Settings::parse(std::string(f.bytes.begin(), f.bytes.end()));
            } catch (const std::exception& e) {
                out.push_back("the stored settings file " + file.string() + " does not parse: " + e.what());
            }
        }
    }
    // Adds to the file's own name, where /= would look inside a folder: settings.txt becomes
    // settings.txt.damaged. This is looked for even when the settings file itself is missing.
    std::filesystem::path damaged = file;
    damaged += ".damaged";
    if (std::filesystem::exists(damaged, ec))
        out.push_back("the stored settings were set aside as damaged (" + damaged.string() + ")");
    return out;
}

std::vector<std::string> Invariants::checkGallery() {
    std::vector<std::string> out;
    if (config_.galleryDir.empty()) return out;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives an empty walk, so it yields no reports.
    for (auto& e : std::filesystem::directory_iterator(config_.galleryDir, ec)) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.' || !e.is_regular_file(ec)) continue;  // hidden: a write in progress
        // Filled only when photos are kept. Otherwise the removal below is what keeps a photo from
        // being counted twice.
        if (photosSeen_.count(e.path())) continue;
        rt::FileBytes f =
            rt::readRegularFile(AT_FDCWD, e.path().string(), rt::GalleryFolder::kMaxPhotoBytes, rt::Links::Follow);
        try {
            // Thrown into the handler below, so that a file that cannot be read and one that
            // cannot be decoded are reported in the same form.
            if (!f.problem.empty()) throw std::runtime_error("cannot be read");
            rt::png::decode(f.bytes.data(), f.bytes.size());
        } catch (const std::exception& ex) {
            out.push_back("photo " + e.path().string() + " is not a whole PNG: " + ex.what());
            // A broken photo is not counted, remembered or removed, so it stays in the folder for
            // a look and is reported again at each check.
            continue;
        }
        ++photos_;
        if (config_.removePhotos) std::filesystem::remove(e.path(), ec);
        else photosSeen_.insert(e.path());
    }
    return out;
}

}  // namespace monkey
