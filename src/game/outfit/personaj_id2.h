#pragma once
// The second character's outfit, held like PersonajID's. It has no skirt, overlay, blouse or
// corset; its jacket slot holds a dress.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class PersonajID2 : public rt::Component {
    RT_COMPONENT(PersonajID2)
public:
    static inline int IDcoafura = 0;
    static inline int IDmakeup = 0;
    static inline int IDjacheta = 0;  // the dress
    static inline int IDcercei = 0;
    static inline int IDcolier = 0;
    static inline bool IDcoafuraEF = false;
    static inline bool IDcoafuraES = false;
    static inline bool Extensii = false;

    void ChangeCuafuraID(int id);
    void ChangeCoafuraEFId(bool id);
    void ChangeCoafuraESId(bool id);
    void ChangeMakeupID(int id);
    void ChanngeJachetaID(int id);
    void ColierID(int id);
    void CerceiID(int id);

    static void ResetOutfit();

    static void reflect(rt::ClassBuilder<PersonajID2>& b);
};

}  // namespace game
