#pragma once
// Where a scene object sits in its parent: its rectangle, measured in canvas units.
// The canvas is 1920x1080 units, scaled uniformly to fit the screen and centred on it;
// a root object's parent rectangle is the whole screen expressed in canvas units.
#include "rt/geometry.h"

namespace rt {

class SceneObject;

struct Placement {
    // The anchors' two corners, as fractions of the parent rectangle ((0,0) = top-left):
    // equal, they pin a point; apart, the object stretches with its parent between them.
    Vec2 anchorLo{0.5f, 0.5f};
    Vec2 anchorHi{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};  // fraction of this rectangle that sits on the anchor point
    Vec2 pos{};  // offset of the pivot from the anchor reference point
    Vec2 size{100, 100};  // size minus the anchors' span

    // Set by animation clips on top of the layout above; they do not change the layout.
    Vec2 animOffset{};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise
    float alpha = 1;  // multiplies the alpha of everything drawn in this subtree
    friend bool operator==(const Placement&, const Placement&) = default;
};

}  // namespace rt
