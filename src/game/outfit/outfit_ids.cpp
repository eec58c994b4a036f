/*
 * Writes the class-wide outfit fields and nothing else: no layer is drawn and no panel is touched,
 * so callers run the panel and the dresser afterwards. Extensii links the operations: the two
 * extension changes set it, a hairstyle change reads it, and the reset clears it.
 */
#include "game/outfit/outfit_ids.h"

#include "game/outfit/dyes.h"
#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"

namespace game {

template <class Self>
void OutfitIds<Self>::ChangeCuafuraID(int id) {
    IDcoafura = id;
    if (Extensii) return;
    // Extensions untouched since the last reset: a new hairstyle comes without them.
    IDcoafuraES = false;
    IDcoafuraEF = false;
}

template <class Self>
void OutfitIds<Self>::ChangeCoafuraEFId(bool id) {
    IDcoafuraEF = id;
    // Set for false as well: taking an extension off also counts as touching it, and later
    // hairstyle changes then leave both flags alone.
    Extensii = true;
}

template <class Self>
void OutfitIds<Self>::ChangeCoafuraESId(bool id) {
    IDcoafuraES = id;
    Extensii = true;
}

template <class Self>
void OutfitIds<Self>::ResetOutfit() {
    // The dyes are kept per character, so Self has to supply kCharacter.
    Dyes::clear(Self::kCharacter);
    IDcoafura = 0;
    IDmakeup = 0;
    IDjacheta = 0;
    IDcercei = 0;
    IDcolier = 0;
    IDcoafuraEF = false;
    IDcoafuraES = false;
    Extensii = false;
}

template <class Self>
void OutfitIds<Self>::reflect(rt::ClassBuilder<Self>& b) {
    b.classField("IDcoafura", &IDcoafura)
        .classField("IDmakeup", &IDmakeup)
        .classField("IDjacheta", &IDjacheta)
        .classField("IDcercei", &IDcercei)
        .classField("IDcolier", &IDcolier)
        .classField("IDcoafuraEF", &IDcoafuraEF)
        .classField("IDcoafuraES", &IDcoafuraES)
        .classField("Extensii", &Extensii);
    b.op("ChangeCuafuraID", &OutfitIds::ChangeCuafuraID)
        .op("ChangeCoafuraEFId", &OutfitIds::ChangeCoafuraEFId)
        .op("ChangeCoafuraESId", &OutfitIds::ChangeCoafuraESId)
        .op("ChangeMakeupID", &OutfitIds::ChangeMakeupID)
        .op("ChanngeJachetaID", &OutfitIds::ChanngeJachetaID)
        .op("ColierID", &OutfitIds::ColierID)
        .op("CerceiID", &OutfitIds::CerceiID);
}

// Both classes must be complete here, which is why their headers are included above.
template class OutfitIds<PersonajID>;
template class OutfitIds<PersonajID2>;

}  // namespace game
