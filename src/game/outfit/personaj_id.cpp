/*
 * Adds the four garments of the main character to the shared outfit; the setters only store the
 * number, and UpdateHaine draws from it later.
 */
#include "game/outfit/personaj_id.h"

namespace game {

void PersonajID::ChangeFustaID(int id) { IDfusta = id; }
void PersonajID::ChangeBluzaID(int id) { IDbluza = id; }
void PersonajID::ChanngeCorsetID(int id) { IDcorset = id; }
void PersonajID::HusaID(int id) { IDhusa = id; }

void PersonajID::ResetOutfit() {
    // Qualified because this class's own ResetOutfit hides the shared one; unqualified, the call
    // would recurse.
    OutfitIds::ResetOutfit();
    IDfusta = 0;
    IDbluza = 0;
    IDcorset = 0;
    IDhusa = 0;
}

void PersonajID::reflect(rt::ClassBuilder<PersonajID>& b) {
    OutfitIds::reflect(b);
    b.classField("IDfusta", &IDfusta)
        .classField("IDbluza", &IDbluza)
        .classField("IDcorset", &IDcorset)
        .classField("IDhusa", &IDhusa);
    b.op("ChangeFustaID", &PersonajID::ChangeFustaID)
        .op("ChangeBluzaID", &PersonajID::ChangeBluzaID)
        .op("ChanngeCorsetID", &PersonajID::ChanngeCorsetID)
        .op("HusaID", &PersonajID::HusaID);
}

}  // namespace game
