#pragma once
// A character's hairstyle panel: hairstyle N is child N - 1, highlighted by its Outline.
// SetSelectedId1 only moves the highlight; SetSelectedId2 toggles (a second click on the
// worn hairstyle brings back the default one, a switch drops the extensions). Both run after
// ChangeCuafuraID. Self is the panel's class, O the outfit it edits; each panel class keeps
// its own class-wide selection, which outlives the main-menu reset, so a new game may still
// remember the last game's hairstyle: intended.
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

template <class Self, class O>
class HairPanel : public rt::Component {
public:
    rt::ObjRef Coafura;
    rt::ObjRef ExtensiiS;
    rt::ObjRef ExtensiiF;
    static inline int SelectedID1 = 0;

    void onStart() override;
    void SetSelectedId1(int Id);
    void SetSelectedId2(int Id);
    void UpdateCoafura();

    static void reflect(rt::ClassBuilder<Self>& b);

private:
    void outline(int child, bool on);
};

}  // namespace game
