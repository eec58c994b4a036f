#pragma once
// The main character's outfit. Class-wide so that every scene's dresser and panels read the
// same outfit; it lives while the process runs and the game manager empties it on the main
// menu. Item buttons call the change operations first, before the panel and the dresser.
#include "game/outfit/outfit_ids.h"

namespace game {

class PersonajID : public OutfitIds<PersonajID> {
    RT_COMPONENT(PersonajID)
public:
    static constexpr int kCharacter = 1;

    // Only the main character wears these.
    static inline int IDfusta = 0;
    static inline int IDbluza = 0;
    static inline int IDcorset = 0;
    static inline int IDhusa = 0;  // skirt overlay

    void ChangeFustaID(int id);
    void ChangeBluzaID(int id);
    void ChanngeCorsetID(int id);
    void HusaID(int id);

    // The shared reset, then the main character's own garments.
    static void ResetOutfit();

    static void reflect(rt::ClassBuilder<PersonajID>& b);
};

}  // namespace game
