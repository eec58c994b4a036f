#pragma once
// What both characters' outfits hold: the hairstyle with its two extensions, makeup, the
// jacket slot, necklace and earrings. Self is the character's class (PersonajID or
// PersonajID2); each gets its own class-wide IDs, since every scene's dresser and panels of
// that character read the same outfit. The garments only one character wears live in its
// own class.
#include "game/outfit/sprite_names.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

template <class Self>
class OutfitIds : public rt::Component {
public:
    // Outfit IDs: 0 = nothing chosen (for the hairstyle: the default hairstyle), N = item N.
    static inline int IDcoafura = 0;
    static inline int IDmakeup = 0;
    static inline int IDjacheta = 0;
    static inline int IDcercei = 0;
    static inline int IDcolier = 0;
    static inline bool IDcoafuraEF = false;  // front hair extension shown
    static inline bool IDcoafuraES = false;  // back hair extension shown
    // Set once either extension is touched; until then a hairstyle change drops both.
    static inline bool Extensii = false;

    void ChangeCuafuraID(int id);
    void ChangeCoafuraEFId(bool id);
    void ChangeCoafuraESId(bool id);
    void ChangeMakeupID(int id) { IDmakeup = id; }
    void ChanngeJachetaID(int id) { IDjacheta = id; }
    void ColierID(int id) { IDcolier = id; }
    void CerceiID(int id) { IDcercei = id; }

    // The character's dyes and every field above back to 0 / false (the main-menu reset).
    static void ResetOutfit();

    static sprites::Hair hair() { return {IDcoafura, IDcoafuraEF, IDcoafuraES}; }

    static void reflect(rt::ClassBuilder<Self>& b);
};

class PersonajID;
class PersonajID2;
extern template class OutfitIds<PersonajID>;
extern template class OutfitIds<PersonajID2>;

}  // namespace game
