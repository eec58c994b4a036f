#pragma once
// The closet of saved looks for one character, over the wardrobe page: twelve slots, each a
// button. A tap on an empty slot saves what she wears there, with her picture; a tap on a
// saved one puts it on again (one undoable step of the quick tools). The bin (DeleteMode)
// turns deleting on: then a tap on a saved look asks first, and only the dialog's yes
// deletes; the answer, or the bin again, turns it off.
//
// Its object's children named "Look1".."Look12" are the slots; each holds "Thumb" (an Image
// that shows the picture), "Empty" (shown while nothing is saved there) and "Delete" (a bin
// badge, shown on saved looks while deleting is on). A child "Bin" with an Outline shows the
// mode.
#include <memory>
#include <vector>

#include "game/looks/look_store.h"
#include "rt/audio.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Closet : public rt::Component {
    RT_COMPONENT(Closet)
public:
    int character = 1;
    rt::ObjRef Character;  // her picture's layers
    rt::ObjRef Tools;  // carries QuickTools
    rt::ObjRef Confirm;  // the delete dialog, shown while a delete waits for its answer
    // Hidden while the closet shows (the page arrows: they would turn the page under it).
    std::vector<rt::ObjRef> Covers;
    // What a tap did, heard apart: a look saved, one put on, one deleted (unset: silent).
    rt::Ref<rt::AudioSource> savedSound, wornSound, deletedSound;

    void onEnabled() override;
    void onDisabled() override;

    void Tap(int slot);
    void DeleteMode();
    void AskDelete(int slot);
    void ConfirmDelete();
    void CancelDelete();

    int pendingDelete() const { return pending_; }
    bool deleting() const { return deleting_; }
    LookStore* store() { return store_.get(); }

    static void reflect(rt::ClassBuilder<Closet>& b);

private:
    void ensureStore();
    void refresh();
    rt::SceneObject* slotObject(int slot) const;
    std::unique_ptr<LookStore> store_;
    void setDeleting(bool on);
    int pending_ = 0;
    bool deleting_ = false;
    int pictures_ = 0;  // each picture shown gets a sprite name of its own
};

}  // namespace game
