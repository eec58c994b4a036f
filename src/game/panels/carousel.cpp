/*
 * Pages through a ring of objects, animating one page out and the next one in. onStart copies the
 * page fields into GO, which change() indexes, and hooks both arrows up to it. Each change starts
 * a lock that onFrame counts down, and clicks are ignored until it has run out.
 */
#include "game/panels/carousel.h"

#include <string>

#include "game/panels/controler.h"
#include "game/panels/controler2.h"
#include "rt/animator.h"
#include "rt/controls.h"
#include "rt/services.h"

namespace game {

namespace {
constexpr float kClickLock = 0.7f;
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::onStart() {
    Self& me = static_cast<Self&>(*this);
    for (std::size_t i = 0; i < Pages; ++i) GO[i] = me.*Self::kPageFields[i];
    // Through a handle: an arrow may outlive the carousel.
    rt::Ref<Self> self(&me);
    LeftArrow->template require<rt::Button>().clicked.addListener([self] { self->ChangeLeft(); });
    RightArrow->template require<rt::Button>().clicked.addListener([self] { self->ChangeRight(); });
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::onFrame() {
    if (timerClick > 0) timerClick -= rt::frameDelta();
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::ChangeLeft() {
    change(-1);
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::ChangeRight() {
    change(+1);
}

// The left arrow (step -1) sends the leaving page out to the right and brings the new one
// in with "InAnimaton"; the right arrow the other way.
template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::change(int step) {
    if (timerClick > 0) return;
    const bool left = step < 0;
    IDActiv += step;
    // The ring closes here: with eight pages, left from page 1 gives 0 and becomes 8, and right
    // from page 8 gives 9 and becomes 1.
    if (left && IDActiv == 0) IDActiv = kPages;
    if (!left && IDActiv == kPages + 1) IDActiv = 1;
    // Called through Self, so a carousel class that declares its own leavePage gets that one.
    // IDActiv2 still names the old page here.
    static_cast<Self*>(this)->leavePage(GO.at(IDActiv2 - 1), left);
    GO.at(IDActiv - 1)->setActive(true);
    GO.at(IDActiv - 1)->template require<rt::Animator>().play(left ? "InAnimaton" : "InAnimationRight");
    IDActiv2 = IDActiv;
    timerClick = kClickLock;
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::leavePage(const rt::ObjRef& page, bool right) {
    page->template require<rt::Animator>().play(right ? "OutAnimationRight" : "OutAnimation");
}

template <class Self, std::size_t Pages>
void Carousel<Self, Pages>::reflect(rt::ClassBuilder<Self>& b) {
    using Ref = rt::ObjRef Self::*;
    b.field("LeftArrow", static_cast<Ref>(&Carousel::LeftArrow))
        .field("RightArrow", static_cast<Ref>(&Carousel::RightArrow));
    for (std::size_t i = 0; i < Pages; ++i) b.field("G" + std::to_string(i + 1), Self::kPageFields[i]);
    b.classField("IDActiv", &IDActiv).classField("IDActiv2", &IDActiv2);
}

// The member definitions live in this source file, so each carousel class needs its own
// instantiation here to link.
template class Carousel<Controler, 8>;
template class Carousel<Controler2, 4>;

}  // namespace game
