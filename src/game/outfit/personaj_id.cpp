/*
 * Writes the main character's outfit into class-wide fields, which the panels and the hair drawing
 * read back. The change operations store the ID as it comes, with no range check and no drawing,
 * so the panel called afterwards has to turn a second click into a removal. ResetOutfit empties
 * the fields and the character's dyes together.
 */
#include "game/outfit/personaj_id.h"

#include "game/outfit/dyes.h"

namespace game {

void PersonajID::ChangeCuafuraID(int id) {
    IDcoafura = id;
    // With Extensii set, both flags survive this call, but hairpanel::select2 can still clear them
    // when the hairstyle is switched or taken off.
    if (Extensii) return;
    // Extensions untouched since the last reset: a new hairstyle comes without them.
    IDcoafuraES = false;
    IDcoafuraEF = false;
}

void PersonajID::ChangeCoafuraEFId(bool id) {
    IDcoafuraEF = id;
    // Taking an extension off counts as touching it too: ChangeCoafuraEFId(false) also sets
    // Extensii.
    Extensii = true;
}

void PersonajID::ChangeCoafuraESId(bool id) {
    IDcoafuraES = id;
    Extensii = true;
}

void PersonajID::ChangeMakeupID(int id) { IDmakeup = id; }
void PersonajID::ChangeFustaID(int id) { IDfusta = id; }
// A second click on blouse 2 stores 2 over 2; SelectIteme::SetSelectedId1 then recognises the
// repeat and sets the field to 0.
void PersonajID::ChangeBluzaID(int id) { IDbluza = id; }
void PersonajID::ChanngeCorsetID(int id) { IDcorset = id; }
void PersonajID::ChanngeJachetaID(int id) { IDjacheta = id; }
void PersonajID::HusaID(int id) { IDhusa = id; }
void PersonajID::ColierID(int id) { IDcolier = id; }
void PersonajID::CerceiID(int id) { IDcercei = id; }

void PersonajID::ResetOutfit() {
    // Dyes are kept per item, not per worn outfit, so without this an item chosen again after the
    // reset would come back in its old dye.
    Dyes::clear(1);
    IDcoafura = 0;
    IDmakeup = 0;
    IDfusta = 0;
    IDbluza = 0;
    IDcorset = 0;
    IDjacheta = 0;
    IDhusa = 0;
    IDcercei = 0;
    IDcolier = 0;
    IDcoafuraEF = false;
    IDcoafuraES = false;
    Extensii = false;
}

void PersonajID::reflect(rt::ClassBuilder<PersonajID>& b) {
    b.classField("IDcoafura", &IDcoafura)
        .classField("IDmakeup", &IDmakeup)
        .classField("IDfusta", &IDfusta)
        .classField("IDbluza", &IDbluza)
        .classField("IDcorset", &IDcorset)
        .classField("IDjacheta", &IDjacheta)
        .classField("IDhusa", &IDhusa)
        .classField("IDcercei", &IDcercei)
        .classField("IDcolier", &IDcolier)
        .classField("IDcoafuraEF", &IDcoafuraEF)
        .classField("IDcoafuraES", &IDcoafuraES)
        .classField("Extensii", &Extensii);
    b.op("ChangeCuafuraID", &PersonajID::ChangeCuafuraID)
        .op("ChangeCoafuraEFId", &PersonajID::ChangeCoafuraEFId)
        .op("ChangeCoafuraESId", &PersonajID::ChangeCoafuraESId)
        .op("ChangeMakeupID", &PersonajID::ChangeMakeupID)
        .op("ChangeFustaID", &PersonajID::ChangeFustaID)
        .op("ChangeBluzaID", &PersonajID::ChangeBluzaID)
        .op("ChanngeCorsetID", &PersonajID::ChanngeCorsetID)
        .op("ChanngeJachetaID", &PersonajID::ChanngeJachetaID)
        .op("HusaID", &PersonajID::HusaID)
        .op("ColierID", &PersonajID::ColierID)
        .op("CerceiID", &PersonajID::CerceiID);
}

}  // namespace game
