#include "game/looks/wardrobe_ops.h"

#include "game/outfit/character_colours.h"
#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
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
        if (found || c.destroyed()) return;
        auto* t = dynamic_cast<T*>(&c);
        if (!t || (!name.empty() && c.object().name() != name)) return;
        if (keep && !keep(*t)) return;
        found = t;
    });
    return found;
}

}  // namespace

std::optional<WardrobeOps> WardrobeOps::find(rt::World& world, int character) {
    WardrobeOps w;
    w.character_ = character;
    const bool second = character == 2;
    rt::Component* dresser = second ? static_cast<rt::Component*>(findComp<UpdateHaine2>(world, ""))
                                    : static_cast<rt::Component*>(findComp<UpdateHaine>(world, ""));
    if (!dresser) {
        rt::log("Looks: this scene has no dresser for character ", character);
        return std::nullopt;
    }
    auto sel = [&](const std::string& name) {
        return refTo(findComp<SelectIteme>(world, name, [&](SelectIteme& p) { return p.Efusta == second; }));
    };
    auto acc = refTo(
        findComp<SelectedItemsAccesorii>(world, "", [&](SelectedItemsAccesorii& p) { return p.Fusta == second; }));
    auto count = [](rt::Component* panel) { return panel ? panel->object().childCount() : 0; };

    auto selectSlot = [&](int slot, rt::Ref<SelectIteme> panel) {
        w.counts_[slot] = count(panel.get());
        w.slots_[slot].panel = [panel](int id) {
            if (auto* p = panel.get()) p->SetSelectedId1(id);
        };
    };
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

    if (!second) {
        using P = PersonajID;
        auto d = refTo(static_cast<UpdateHaine*>(dresser));
        auto outfit = refTo(dresser->object().get<P>());
        if (!outfit.get()) {
            rt::log("Looks: the dresser \"", dresser->object().path(), "\" has no outfit beside it");
            return std::nullopt;
        }
        auto hair = refTo(findComp<SelectItemCoafuri>(world, ""));
        w.counts_[Look::Coafura] = count(hair.get());
        w.slots_[Look::Coafura].panel = [hair](int id) {
            if (auto* h = hair.get()) h->SetSelectedId2(id);
        };
        selectSlot(Look::Makeup, sel("PanelMakeup"));
        selectSlot(Look::Fusta, sel("PanelFuste"));
        selectSlot(Look::Husa, sel("PanelHuse"));
        selectSlot(Look::Bluza, sel("PanelBluze"));
        selectSlot(Look::Corset, sel("PanelCorset"));
        selectSlot(Look::Jacheta, sel("PanelJachete"));
        auto op = [outfit](void (P::*fn)(int)) { return [outfit, fn](int id) { (outfit.deref().*fn)(id); }; };
        auto draw = [d](void (UpdateHaine::*fn)()) { return [d, fn] { (d.deref().*fn)(); }; };
        w.slots_[Look::Coafura].change = op(&P::ChangeCuafuraID);
        w.slots_[Look::Makeup].change = op(&P::ChangeMakeupID);
        w.slots_[Look::Fusta].change = op(&P::ChangeFustaID);
        w.slots_[Look::Husa].change = op(&P::HusaID);
        w.slots_[Look::Bluza].change = op(&P::ChangeBluzaID);
        w.slots_[Look::Corset].change = op(&P::ChanngeCorsetID);
        w.slots_[Look::Jacheta].change = op(&P::ChanngeJachetaID);
        w.slots_[Look::Colier].change = op(&P::ColierID);
        w.slots_[Look::Cercei].change = op(&P::CerceiID);
        w.slots_[Look::Coafura].dresser = draw(&UpdateHaine::UpdateCoafura);
        w.slots_[Look::Makeup].dresser = draw(&UpdateHaine::UpdateMakeup);
        w.slots_[Look::Fusta].dresser = draw(&UpdateHaine::UpdateFusta);
        w.slots_[Look::Husa].dresser = draw(&UpdateHaine::UpdateHusa);
        w.slots_[Look::Bluza].dresser = draw(&UpdateHaine::UpdateBluza);
        w.slots_[Look::Corset].dresser = draw(&UpdateHaine::UpdateCorset);
        w.slots_[Look::Jacheta].dresser = draw(&UpdateHaine::UpdateJacheta);
        w.slots_[Look::Colier].dresser = draw(&UpdateHaine::UpdateColier);
        w.slots_[Look::Cercei].dresser = draw(&UpdateHaine::UpdateCercei);
        w.extension_ = [outfit, d](bool front, bool on) {
            P& o = outfit.deref();
            if (front) o.ChangeCoafuraEFId(on);
            else o.ChangeCoafuraESId(on);
            d.deref().UpdateCoafura();
        };
    } else {
        using P = PersonajID2;
        auto d = refTo(static_cast<UpdateHaine2*>(dresser));
        auto outfit = refTo(dresser->object().get<P>());
        if (!outfit.get()) {
            rt::log("Looks: the dresser \"", dresser->object().path(), "\" has no outfit beside it");
            return std::nullopt;
        }
        auto hair = refTo(findComp<SelectItemsCuafuri2>(world, ""));
        w.counts_[Look::Coafura] = count(hair.get());
        w.slots_[Look::Coafura].panel = [hair](int id) {
            if (auto* h = hair.get()) h->SetSelectedId2(id);
        };
        selectSlot(Look::Makeup, sel("PanelMakeup"));
        selectSlot(Look::Jacheta, sel("PanelJachete"));
        auto op = [outfit](void (P::*fn)(int)) { return [outfit, fn](int id) { (outfit.deref().*fn)(id); }; };
        auto draw = [d](void (UpdateHaine2::*fn)()) { return [d, fn] { (d.deref().*fn)(); }; };
        w.slots_[Look::Coafura].change = op(&P::ChangeCuafuraID);
        w.slots_[Look::Makeup].change = op(&P::ChangeMakeupID);
        w.slots_[Look::Jacheta].change = op(&P::ChanngeJachetaID);
        w.slots_[Look::Colier].change = op(&P::ColierID);
        w.slots_[Look::Cercei].change = op(&P::CerceiID);
        w.slots_[Look::Coafura].dresser = draw(&UpdateHaine2::UpdateCoafura);
        w.slots_[Look::Makeup].dresser = draw(&UpdateHaine2::UpdateMakeup);
        w.slots_[Look::Jacheta].dresser = draw(&UpdateHaine2::UpdateJacheta);
        w.slots_[Look::Colier].dresser = draw(&UpdateHaine2::UpdateColier);
        w.slots_[Look::Cercei].dresser = draw(&UpdateHaine2::UpdateCercei);
        w.extension_ = [outfit, d](bool front, bool on) {
            P& o = outfit.deref();
            if (front) o.ChangeCoafuraEFId(on);
            else o.ChangeCoafuraESId(on);
            d.deref().UpdateCoafura();
        };
        for (int s = 0; s < Look::kSlots; ++s)
            if (!Look::hasSlot(2, s)) w.counts_[s] = 0;
    }
    return w;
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
    if (keepMemory) {
        if (character_ == 2) PersonajID2::Extensii = look.extensii;
        else PersonajID::Extensii = look.extensii;
    }
    for (int s = 0; s < Look::kSlots; ++s) {
        int id = look.items[s];
        if (id != 0 && value(s) == id && Dyes::of(character_, Look::slotName(s), id) != look.dyes[s])
            Dyes::set(character_, Look::slotName(s), id, look.dyes[s]);
    }
}

}  // namespace game
