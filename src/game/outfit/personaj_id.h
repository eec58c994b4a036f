#pragma once
// The main character's outfit. Class-wide so that every scene's dresser and panels read the
// same outfit; it lives while the process runs and the game manager empties it on the main
// menu. Item buttons call the change operations first, before the panel and the dresser.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class PersonajID : public rt::Component {
    RT_COMPONENT(PersonajID)
public:
    // Outfit IDs: 0 = nothing chosen (for the hairstyle: the default hairstyle), N = item N.
    static inline int IDcoafura = 0;
    static inline int IDmakeup = 0;
    static inline int IDfusta = 0;
    static inline int IDbluza = 0;
    static inline int IDcorset = 0;
    static inline int IDjacheta = 0;
    static inline int IDhusa = 0;  // skirt overlay
    static inline int IDcercei = 0;
    static inline int IDcolier = 0;
    static inline bool IDcoafuraEF = false;  // front hair extension shown
    static inline bool IDcoafuraES = false;  // back hair extension shown
    // Set once either extension is touched; until then a hairstyle change drops both.
    static inline bool Extensii = false;

    void ChangeCuafuraID(int id);
    void ChangeCoafuraEFId(bool id);
    void ChangeCoafuraESId(bool id);
    void ChangeMakeupID(int id);
    void ChangeFustaID(int id);
    void ChangeBluzaID(int id);
    void ChanngeCorsetID(int id);
    void ChanngeJachetaID(int id);
    void HusaID(int id);
    void ColierID(int id);
    void CerceiID(int id);

    // Every field back to 0 / false (the main-menu reset).
    static void ResetOutfit();

    static void reflect(rt::ClassBuilder<PersonajID>& b);
};

}  // namespace game
