#pragma once
// A control's press counter for trying out wiring: each call logs its running number.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Test : public rt::Component {
    RT_COMPONENT(Test)
public:
    void Pressed();

    static void reflect(rt::ClassBuilder<Test>& b);

private:
    int i = 0;
};

}  // namespace game
