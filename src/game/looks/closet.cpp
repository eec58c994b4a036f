/*
 * Shows one character's saved looks and turns taps into saving, wearing or deleting them. A
 * LookStore keeps the looks and their picture files, and refresh() redraws the slot objects from
 * it after a successful save, a delete or a switch of the delete mode. Tap() looks at the delete
 * mode first, then at whether the slot holds a look. A delete takes two steps: AskDelete() notes
 * the slot in pending_, then ConfirmDelete() or CancelDelete() settles it, and both of these leave
 * the delete mode.
 */
#include "game/looks/closet.h"

#include <system_error>

#include "game/looks/quick_tools.h"
#include "game/outfit/character_life.h"
#include "game/shell/sound_manager.h"
#include "rt/log.h"
#include "rt/services.h"
#include "rt/settings.h"
#include "rt/visual.h"

namespace game {

namespace {

// Looks at direct children only and passes over destroyed ones still in the list. The pointer is
// borrowed from the tree, so callers use it at once and do not keep it.
rt::SceneObject* childNamed(const rt::SceneObject& parent, const std::string& name) {
    for (const auto& c : parent.children())
        if (c->name() == name && !c->destroyed()) return c.get();
    return nullptr;
}

}  // namespace

// Makes the store on first need, beside the settings file; without a settings service the folder
// stays an empty path. Tap(), DeleteMode() and AskDelete() call it too, so they do not depend on
// onEnabled() having run.
void Closet::ensureStore() {
    if (store_) return;
    std::filesystem::path dir;
    if (rt::services().settings) dir = rt::settings().file().parent_path();
    store_ = std::make_unique<LookStore>(dir);
}

// Read when first shown, not at the scene's load: most visits never open the closet.
void Closet::onEnabled() {
    ensureStore();
    refresh();
    for (auto& c : Covers)
        if (c) c->setActive(false);
}

// Leaving the closet or the scene: what it covered comes back, and a look a full disk kept
// waiting gets another write. One that still fails waits on in the stored file, which outlives
// this closet.
void Closet::onDisabled() {
    // The next opening then starts with taps that put looks on, not ones that ask to delete.
    setDeleting(false);
    for (auto& c : Covers)
        if (c && !c->destroyed()) c->setActive(true);
    if (store_) store_->saveWaiting();
}

rt::SceneObject* Closet::slotObject(int slot) const { return childNamed(object(), "Look" + std::to_string(slot)); }

// Needs store_, so callers make it or test for it first. A slot without an object in the scene is
// skipped.
void Closet::refresh() {
    for (int n = 1; n <= LookStore::kSlots; ++n) {
        rt::SceneObject* s = slotObject(n);
        if (!s) continue;
        const bool saved = store_->at(character, n).has_value();
        if (auto* e = childNamed(*s, "Empty")) e->setActive(!saved);
        if (auto* d = childNamed(*s, "Delete")) d->setActive(saved && deleting_);
        rt::SceneObject* thumb = childNamed(*s, "Thumb");
        auto* image = thumb ? thumb->get<rt::Image>() : nullptr;
        if (!image) continue;
        std::filesystem::path file = store_->thumbnail(character, n);
        std::error_code ec;
        // The error_code form does not throw: a path that cannot be examined counts as no picture.
        bool picture = saved && !file.empty() && std::filesystem::is_regular_file(file, ec);
        if (saved && !file.empty() && !picture)
            rt::log("Closet: look ", n, " of character ", character, " has no picture at ", file.string());
        // Comparing files lets a refresh keep a sprite that is already right. Otherwise a new one
        // takes the next number: "Looks/1", then "Looks/2".
        const bool shown = image->sprite() && image->sprite()->file() == file;
        if (picture && !shown)
            image->setSprite(std::make_shared<rt::Sprite>("Looks/" + std::to_string(++pictures_), file,
                                                          LookStore::kThumbWidth, LookStore::kThumbHeight));
        else if (!picture && image->sprite()) image->setSprite(nullptr);
        // Follows the look, not the picture: a saved look whose file is missing keeps its
        // thumbnail object on, without a sprite.
        thumb->setActive(saved);
    }
}

void Closet::Tap(int slot) {
    ensureStore();
    if (slot < 1 || slot > LookStore::kSlots) {
        rt::log("Closet: no slot ", slot, " (1..", LookStore::kSlots, ")");
        return;
    }
    // While deleting is on, a tap neither saves nor puts on anything, and an empty slot ignores
    // it.
    if (deleting_) {
        if (store_->at(character, slot)) AskDelete(slot);
        return;
    }
    auto* tools = Tools.get() ? Tools->get<QuickTools>() : nullptr;
    if (auto look = store_->at(character, slot)) {
        std::vector<std::string> skipped;
        if (!tools) {
            rt::log("Closet on \"", object().path(), "\": Tools carries no QuickTools; look ", slot,
                    " stays in the closet");
            return;
        }
        tools->putOn(*look, &skipped);
        rt::log("Closet: put on look ", slot, " of character ", character);
        if (wornSound) playEffect(*wornSound);
        for (const auto& s : skipped)
            rt::log("Closet: look ", slot, " of character ", character, ": ", s, "; put on without it");
        return;
    }
    Look now = Look::worn(character);
    rt::PixelBuffer thumb;
    // Her picture as she is dressed, without a twinkle over it.
    CharacterLife::HoldStill();
    if (auto* c = Character.get()) thumb = characterThumbnail(*c, LookStore::kThumbWidth, LookStore::kThumbHeight);
    store_->save(character, slot, now, thumb);  // logs its own trouble
    if (!store_->at(character, slot)) return;  // not saved: its picture could not be written
    rt::log("Closet: saved look ", slot, " of character ", character, ": ", now.text());
    if (savedSound) playEffect(*savedSound);
    // The same slot's old picture may still sit in a sprite: the new one gets a name of its own.
    if (auto* s = slotObject(slot))
        if (auto* t = childNamed(*s, "Thumb"))
            if (auto* image = t->get<rt::Image>()) image->setSprite(nullptr);
    // With the sprite cleared, the file comparison in refresh() fails, so the new picture is
    // loaded even if its path is unchanged.
    refresh();
}

void Closet::DeleteMode() {
    ensureStore();
    setDeleting(!deleting_);
}

// Keeps the flag, the bin's outline and the slots' badges in step. The store is tested, not made,
// so closing does not create one.
void Closet::setDeleting(bool on) {
    deleting_ = on;
    if (auto* bin = childNamed(object(), "Bin"))
        if (auto* o = bin->get<rt::Outline>()) o->setEnabled(on);
    if (store_) refresh();
}

void Closet::AskDelete(int slot) {
    ensureStore();
    if (!store_->at(character, slot)) return;
    pending_ = slot;
    if (auto* c = Confirm.get()) c->setActive(true);
}

// Slots start at 1, so 0 means no question is open and a second yes deletes nothing. Only
// AskDelete() sets another value, after making the store, so store_ needs no test here.
void Closet::ConfirmDelete() {
    if (pending_ != 0) {
        store_->remove(character, pending_);
        rt::log("Closet: deleted look ", pending_, " of character ", character);
        if (deletedSound) playEffect(*deletedSound);
    }
    pending_ = 0;
    if (auto* c = Confirm.get()) c->setActive(false);
    setDeleting(false);
}

void Closet::CancelDelete() {
    pending_ = 0;
    if (auto* c = Confirm.get()) c->setActive(false);
    setDeleting(false);
}

void Closet::reflect(rt::ClassBuilder<Closet>& b) {
    b.field("character", &Closet::character)
        .field("Character", &Closet::Character)
        .field("Tools", &Closet::Tools)
        .field("Confirm", &Closet::Confirm)
        .field("Covers", &Closet::Covers)
        .field("savedSound", &Closet::savedSound)
        .field("wornSound", &Closet::wornSound)
        .field("deletedSound", &Closet::deletedSound)
        .op("Tap", &Closet::Tap)
        .op("DeleteMode", &Closet::DeleteMode)
        .op("AskDelete", &Closet::AskDelete)
        .op("ConfirmDelete", &Closet::ConfirmDelete)
        .op("CancelDelete", &Closet::CancelDelete);
}

}  // namespace game
