#include "game/looks/wardrobe_ops.h"

#include "game/outfit/character_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/select_item_coafuri.h"
#include "game/outfit/select_iteme.h"
#include "game/outfit/select_items_cuafuri2.h"
#include "game/outfit/selected_items_accesorii.h"
#include "game/outfit/update_haine.h"
#include "game/outfit/update_haine2.h"
#include "rt/log.h"

namespace game {

namespace {

constexpr int kNecklaces = 6;  // the accessory panel's first children

// A null component gives an empty reference, so a missing panel can be captured below and is
// tested when it is used.
template <class T>
rt::Ref<T> refTo(T* c) {
    return c ? c->object().template ref<T>() : rt::Ref<T>{};
}

// The component of class T whose object has this name (any, when name is empty) and passes
// `keep`, in view or not.
template <class T>
T* findComp(rt::World& world, const std::string& name, const std::function<bool(T&)>& keep = {}) {
    T* found = nullptr;
    world.forEachComponent([&](rt::Component& c) {
        // The walk goes over the whole world and is not cut short; once something is found the
        // remaining components are passed over, so the first match wins.
        if (found || c.destroyed()) return;
        auto* t = dynamic_cast<T*>(&c);
        if (!t || (!name.empty() && c.object().name() != name)) return;
        if (keep && !keep(*t)) return;
        found = t;
    });
    return found;
}

}  // namespace

template <class D, class Hair>
std::optional<WardrobeOps> WardrobeOps::wire(rt::World& world, int character) {
    using P = typename D::Outfit;
    // The second character's panels are the variants flagged for it.
    constexpr bool second = P::kCharacter == 2;
    WardrobeOps w;
    w.character_ = character;
    D* dresser = findComp<D>(world, "");
    if (!dresser) {
        rt::log("Looks: this scene has no dresser for character ", character);
        return std::nullopt;
    }
    auto d = refTo(dresser);
    auto outfit = refTo(dresser->object().template get<P>());
    if (!outfit.get()) {
        rt::log("Looks: the dresser \"", dresser->object().path(), "\" has no outfit beside it");
        return std::nullopt;
    }
    auto count = [](rt::Component* panel) { return panel ? panel->object().childCount() : 0; };

    auto acc = refTo(
        findComp<SelectedItemsAccesorii>(world, "", [&](SelectedItemsAccesorii& p) { return p.Fusta == second; }));
    if (auto* a = acc.get()) {
        w.counts_[Look::Colier] = std::min(kNecklaces, a->object().childCount());
        w.counts_[Look::Cercei] = std::max(0, a->object().childCount() - kNecklaces);
    }
    w.slots_[Look::Colier].panel = [acc](int id) {
        if (auto* a = acc.get()) a->SetSelectedId1(id);
    };
    w.slots_[Look::Cercei].panel = [acc](int id) {
        if (auto* a = acc.get()) a->SetSelectedId2(id);
    };
    auto hair = refTo(findComp<Hair>(world, ""));
    w.counts_[Look::Coafura] = count(hair.get());
    w.slots_[Look::Coafura].panel = [hair](int id) {
        if (auto* h = hair.get()) h->SetSelectedId2(id);
    };
    auto panel = [&](int slot, const std::string& name) {
        auto p = refTo(findComp<SelectIteme>(world, name, [&](SelectIteme& s) { return s.Efusta == second; }));
        w.counts_[slot] = count(p.get());
        w.slots_[slot].panel = [p](int id) {
            if (auto* s = p.get()) s->SetSelectedId1(id);
        };
    };
    auto slot = [&](int s, void (P::*change)(int), void (D::*draw)()) {
        w.slots_[s].change = [outfit, change](int id) { (outfit.deref().*change)(id); };
        w.slots_[s].dresser = [d, draw] { (d.deref().*draw)(); };
    };
    slot(Look::Coafura, &P::ChangeCuafuraID, &D::UpdateCoafura);
    slot(Look::Makeup, &P::ChangeMakeupID, &D::UpdateMakeup);
    slot(Look::Jacheta, &P::ChanngeJachetaID, &D::UpdateJacheta);
    slot(Look::Colier, &P::ColierID, &D::UpdateColier);
    slot(Look::Cercei, &P::CerceiID, &D::UpdateCercei);
    panel(Look::Makeup, "PanelMakeup");
    panel(Look::Jacheta, "PanelJachete");
    if constexpr (second) {
        for (int s = 0; s < Look::kSlots; ++s)
            if (!Look::hasSlot(2, s)) w.counts_[s] = 0;
    } else {
        // Only the main character wears a skirt, its overlay, a blouse or a corset.
        slot(Look::Fusta, &P::ChangeFustaID, &D::UpdateFusta);
        slot(Look::Husa, &P::HusaID, &D::UpdateHusa);
        slot(Look::Bluza, &P::ChangeBluzaID, &D::UpdateBluza);
        slot(Look::Corset, &P::ChanngeCorsetID, &D::UpdateCorset);
        panel(Look::Fusta, "PanelFuste");
        panel(Look::Husa, "PanelHuse");
        panel(Look::Bluza, "PanelBluze");
        panel(Look::Corset, "PanelCorset");
    }
    w.extension_ = [outfit, d](bool front, bool on) {
        P& o = outfit.deref();
        if (front) o.ChangeCoafuraEFId(on);
        else o.ChangeCoafuraESId(on);
        d.deref().UpdateCoafura();
    };
    w.extensii_ = &P::Extensii;
    return w;
}

std::optional<WardrobeOps> WardrobeOps::find(rt::World& world, int character) {
    if (character == 2) return wire<UpdateHaine2, SelectItemsCuafuri2>(world, character);
    return wire<UpdateHaine, SelectItemCoafuri>(world, character);
}

void WardrobeOps::click(int slot, int id) {
    Slot& s = slots_[slot];
    if (!s.change || !s.panel || !s.dresser) return;
    // One guard around the three, as the button's event list has: an error stops the rest.
    rt::World::guarded([&] {
        s.change(id);
        s.panel(id);
        s.dresser();
    });
}

void WardrobeOps::setExtension(bool front, bool on) {
    // The front or back extension is set to the given state and not toggled, unlike an item click.
    if (extension_) rt::World::guarded([&] { extension_(front, on); });
}

void WardrobeOps::putOn(Look look, bool keepMemory, std::vector<std::string>* skipped) {
    if (look.skin >= 0) CharacterColours::setSkin(character_, look.skin);
    if (look.eyes >= 0) CharacterColours::setEyes(character_, look.eyes);
    for (int s = 0; s < Look::kSlots; ++s) {
        int id = look.items[s];
        if (id == 0 || (id <= counts_[s] && slots_[s].change)) continue;
        if (skipped)
            skipped->push_back(std::string(Look::slotName(s)) + " " + std::to_string(id) +
                               " is not in this wardrobe (it has " + std::to_string(counts_[s]) + ")");
        look.items[s] = 0;
        look.dyes[s] = 0;
    }
    // What is left out may take a rule's reason with it: no overlay without its skirt.
    if (look.items[Look::Husa] != 0 && look.items[Look::Fusta] == 0) {
        if (skipped) skipped->push_back("husa " + std::to_string(look.items[Look::Husa]) + " has no skirt under it");
        look.items[Look::Husa] = look.dyes[Look::Husa] = 0;
    }

    auto value = [&](int slot) { return Look::worn(character_).items[slot]; };
    // A panel's remembered selection may be older than the outfit (a class-wide one from the
    // other character or the last game), so a click may select where it was to take off:
    // each slot is clicked until it holds what the look has, as a player would.
    auto settle = [&](int slot) {
        const int want = look.items[slot];
        for (int tries = 0; tries < 3; ++tries) {
            int has = value(slot);
            if (has == want) return;
            click(slot, want != 0 ? want : has);
        }
        if (value(slot) != want)
            rt::log("Looks: ", Look::slotName(slot), " of character ", character_, " stayed ", value(slot),
                    " instead of ", want);
    };
    // Off first, the overlay before its skirt and the old top before the new one, so that no
    // step reaches for a panel's neighbour; then on, the skirt before its overlay and the
    // hairstyle before its extensions.
    if (Look::hasSlot(character_, Look::Husa)) {
        if (look.items[Look::Husa] == 0) settle(Look::Husa);
        if (look.items[Look::Fusta] == 0) settle(Look::Fusta);
        if (look.items[Look::Bluza] == 0) settle(Look::Bluza);
        if (look.items[Look::Corset] == 0) settle(Look::Corset);
    }
    for (int s = 0; s < Look::kSlots; ++s) {
        if (!Look::hasSlot(character_, s)) continue;
        settle(s);
        if (s == Look::Coafura) {
            Look w = Look::worn(character_);
            if (w.front != look.front) setExtension(true, look.front);
            if (w.back != look.back) setExtension(false, look.back);
        }
    }
    if (keepMemory && extensii_) *extensii_ = look.extensii;
    for (int s = 0; s < Look::kSlots; ++s) {
        int id = look.items[s];
        if (id != 0 && value(s) == id && Dyes::of(character_, Look::slotName(s), id) != look.dyes[s])
            Dyes::set(character_, Look::slotName(s), id, look.dyes[s]);
    }
}

}  // namespace game
