#pragma once
// The four-page carousel. Like Controler, with its own class-wide page numbers, except that
// the page that leaves is deactivated once its out-animation has had time to play.
#include <array>

#include "rt/object.h"
#include "rt/registry.h"
#include "rt/routine.h"

namespace game {

class Controler2 : public rt::Component {
    RT_COMPONENT(Controler2)
public:
    static constexpr int kPages = 4;

    rt::ObjRef LeftArrow;
    rt::ObjRef RightArrow;
    rt::ObjRef G1, G2, G3, G4;
    static inline int IDActiv = 1;
    static inline int IDActiv2 = 1;

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<Controler2>& b);

private:
    void ChangeLeft();
    void ChangeRight();
    // Plays the out-animation on G, waits its length, then deactivates G.
    rt::Routine ObjectActive(rt::ObjRef G, bool Right);

    std::array<rt::ObjRef, kPages> GO{};
    float timerClick = 0;
};

}  // namespace game
