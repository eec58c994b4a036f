#pragma once
// The main character's hairstyle panel: hairstyle N is child N - 1, highlighted by its
// Outline. SetSelectedId1 only moves the highlight; SetSelectedId2 toggles (a second click on
// the worn hairstyle brings back the default one, a switch drops the extensions). Both run
// after ChangeCuafuraID. The selection is class-wide and outlives the main-menu reset, so a
// new game may still remember the last game's hairstyle: intended.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

namespace hairpanel {
// One character's hair fields, shared by both hairstyle panel classes.
struct Outfit {
    int& coafura;
    bool& front;
    bool& back;
};
void start(rt::SceneObject& panel, int& selected, int coafura);
void select1(rt::SceneObject& panel, int& selected, int id);
// Returns true when the hairstyle was taken off and the default one must be drawn.
bool select2(rt::SceneObject& panel, int& selected, const Outfit& outfit, int id);
}  // namespace hairpanel

class SelectItemCoafuri : public rt::Component {
    RT_COMPONENT(SelectItemCoafuri)
public:
    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    static inline int SelectedID1 = 0;

    void onStart() override;
    void SetSelectedId1(int Id);
    void SetSelectedId2(int Id);
    void UpdateCoafura();

    static void reflect(rt::ClassBuilder<SelectItemCoafuri>& b);
};

}  // namespace game
