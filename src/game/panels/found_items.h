#pragma once
// Bookkeeping of a found-items hunt: which of the six hidden objects are still to be found
// (an object counts as found once its own active flag is off), a hint button offered after
// a wait, and the two next controls once six finds have been counted through AddItem.
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class FoundItems : public rt::Component {
    RT_COMPONENT(FoundItems)
public:
    static constexpr float kHintWait = 5;

    // Fields in the order the hunt describes them.
private:
    int NrIteme = 0;  // finds counted by AddItem
public:
    // The six hidden objects; child 0 of each is its hint marker.
    rt::ObjRef G1, G2, G3, G4, G5, G6;
    rt::ObjRef ButHint;  // must carry a Button
    rt::ObjRef ButonNext2;

private:
    float Interval = kHintWait;  // the hint button may appear once this is <= 0
    int ObiectCurent = 0;  // list position of the hinted object, as recorded when chosen
public:
    rt::ObjRef buttonNext;

private:
    std::vector<rt::ObjRef> Obiecte;  // still to be found, in G1..G6 order
    bool active = false;  // a hint is out

public:
    // One call per find, bound by the scene to the controls that find an object.
    void AddItem();

    void onStart() override;
    void onFrame() override;

    static void reflect(rt::ClassBuilder<FoundItems>& b);

private:
    void PickRandom();
    void Refresh();
};

}  // namespace game
