/*
 * Holds the change operations and the reset for the second character's class-wide outfit. The
 * operations only write fields; highlights, removal on a second click and drawing belong to the
 * code called after them. Extensii decides whether a new hairstyle keeps the hair extensions.
 */
#include "game/outfit/personaj_id2.h"

#include "game/outfit/dyes.h"

namespace game {

void PersonajID2::ChangeCuafuraID(int id) {
    IDcoafura = id;
    // With Extensii false, ChangeCuafuraID(3) leaves 3, false, false; with it true, both flags
    // keep their values.
    if (Extensii) return;
    IDcoafuraES = false;
    IDcoafuraEF = false;
}

void PersonajID2::ChangeCoafuraEFId(bool id) {
    IDcoafuraEF = id;
    Extensii = true;
}

void PersonajID2::ChangeCoafuraESId(bool id) {
    IDcoafuraES = id;
    Extensii = true;
}

void PersonajID2::ChangeMakeupID(int id) { IDmakeup = id; }
void PersonajID2::ChanngeJachetaID(int id) { IDjacheta = id; }
void PersonajID2::ColierID(int id) { IDcolier = id; }
void PersonajID2::CerceiID(int id) { IDcercei = id; }

void PersonajID2::ResetOutfit() {
    // The 2 limits this to the second character's dyes; the main character's go in
    // PersonajID::ResetOutfit.
    Dyes::clear(2);
    IDcoafura = 0;
    IDmakeup = 0;
    IDjacheta = 0;
    IDcercei = 0;
    IDcolier = 0;
    IDcoafuraEF = false;
    IDcoafuraES = false;
    // Back to false, so that hairstyle changes drop the extensions again until one is touched.
    Extensii = false;
}

void PersonajID2::reflect(rt::ClassBuilder<PersonajID2>& b) {
    b.classField("IDcoafura", &IDcoafura)
        .classField("IDmakeup", &IDmakeup)
        .classField("IDjacheta", &IDjacheta)
        .classField("IDcercei", &IDcercei)
        .classField("IDcolier", &IDcolier)
        .classField("IDcoafuraEF", &IDcoafuraEF)
        .classField("IDcoafuraES", &IDcoafuraES)
        .classField("Extensii", &Extensii);
    b.op("ChangeCuafuraID", &PersonajID2::ChangeCuafuraID)
        .op("ChangeCoafuraEFId", &PersonajID2::ChangeCoafuraEFId)
        .op("ChangeCoafuraESId", &PersonajID2::ChangeCoafuraESId)
        .op("ChangeMakeupID", &PersonajID2::ChangeMakeupID)
        .op("ChanngeJachetaID", &PersonajID2::ChanngeJachetaID)
        .op("ColierID", &PersonajID2::ColierID)
        .op("CerceiID", &PersonajID2::CerceiID);
}

}  // namespace game
