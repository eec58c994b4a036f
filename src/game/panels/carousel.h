#pragma once
// What both category carousels do: pages in a ring, paged by a left and a right arrow, with
// one click lock shared by both arrows. Self is the carousel's class; it lists its page
// fields (Self::kPageFields, G1 onwards) and may bring its own leavePage. The shown page
// number is class-wide, so a scene opened again continues where it was left, and each
// carousel class has its own.
#include <array>
#include <cstddef>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

template <class Self, std::size_t Pages>
class Carousel : public rt::Component {
public:
    static constexpr int kPages = static_cast<int>(Pages);

    rt::ObjRef LeftArrow;  // must carry a Button
    rt::ObjRef RightArrow;  // must carry a Button
    // Page shown (1-based), and the page shown before the change in progress.
    static inline int IDActiv = 1;
    static inline int IDActiv2 = 1;

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<Self>& b);

protected:
    // The page that leaves, to the right for the left arrow: its out-animation alone takes it
    // out of view, it stays active.
    void leavePage(const rt::ObjRef& page, bool right);

    std::array<rt::ObjRef, Pages> GO{};  // page n is GO[n - 1]

private:
    void ChangeLeft();
    void ChangeRight();
    void change(int step);  // -1 left, +1 right

    float timerClick = 0;  // a change needs it <= 0
};

}  // namespace game
