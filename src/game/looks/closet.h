#pragma once
// The closet of saved looks for one character, over the wardrobe page: twelve slots, each a
// button. A tap on an empty slot saves what she wears there, with her picture; a tap on a
// saved one puts it on again (one undoable step of the quick tools); a slot's delete button
// asks first, and only the dialog's yes deletes.
//
// Its object's children named "Look1".."Look12" are the slots; each holds "Thumb" (an Image
// that shows the picture), "Empty" (shown while nothing is saved there) and "Delete" (a
// button, shown while something is).
#include <memory>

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
    // What a tap did, heard apart: a look saved, one put on, one deleted (unset: silent).
    rt::Ref<rt::AudioSource> savedSound, wornSound, deletedSound;

    void onEnabled() override;

    void Tap(int slot);
    void AskDelete(int slot);
    void ConfirmDelete();
    void CancelDelete();

    int pendingDelete() const { return pending_; }
    LookStore* store() { return store_.get(); }

    static void reflect(rt::ClassBuilder<Closet>& b);

private:
    void ensureStore();
    void refresh();
    rt::SceneObject* slotObject(int slot) const;
    std::unique_ptr<LookStore> store_;
    int pending_ = 0;
    int pictures_ = 0;  // each picture shown gets a sprite name of its own
};

}  // namespace game
