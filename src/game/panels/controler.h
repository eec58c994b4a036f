#pragma once
// The category carousel: eight pages in a ring, paged by a left and a right arrow. The
// shown page number is class-wide, so a scene opened again continues where it was left.
#include <array>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Controler : public rt::Component {
    RT_COMPONENT(Controler)
public:
    static constexpr int kPages = 8;

    rt::ObjRef LeftArrow;  // must carry a Button
    rt::ObjRef RightArrow;  // must carry a Button
    // Pages in ring order; each needs an Animator with "InAnimaton", "InAnimationRight",
    // "OutAnimation" and "OutAnimationRight".
    rt::ObjRef G1, G2, G3, G4, G5, G6, G7, G8;
    // Page shown (1-based), and the page shown before the change in progress.
    static inline int IDActiv = 1;
    static inline int IDActiv2 = 1;

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<Controler>& b);

private:
    void ChangeLeft();
    void ChangeRight();

    float timerClick = 0;  // click lock shared by both arrows; a change needs it <= 0
    std::array<rt::ObjRef, kPages> GO{};  // page n is GO[n - 1]
};

}  // namespace game
