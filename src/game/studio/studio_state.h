#pragma once
// What the photo studio of the final scene holds: the backdrop, the frame and the stickers,
// with their undo and redo steps. Class-wide, like the outfit: a trip to the album and back
// keeps it, and the main menu's reset empties it with the outfit.
#include <deque>
#include <vector>

#include "rt/ui_events.h"

namespace game {

struct PlacedSticker {
    int kind = 1;  // Studio/Sticker<kind>
    // its centre, canvas units: a new sticker starts in the middle of the canvas
    float x = rt::ui::kCanvasSize.w / 2.0f, y = rt::ui::kCanvasSize.h / 2.0f;
    float scale = 1;
    float angle = 0;  // degrees, clockwise, in (-180, 180]
    bool operator==(const PlacedSticker&) const = default;
};

struct StudioPicture {
    int backdrop = 0;  // 0: the room itself
    int frame = 0;  // 0: none
    std::vector<PlacedSticker> stickers;  // drawn in this order, the last on top
    bool operator==(const StudioPicture&) const = default;
};

class StudioState {
public:
    static constexpr int kHistory = 100;  // steps kept each way

    static StudioPicture& now();
    // One undoable step: `before` is what the picture was before the change now made.
    static void changed(const StudioPicture& before);
    static bool undo();
    static bool redo();
    static bool canUndo();
    static bool canRedo();
    // Everything forgotten: the picture and both histories.
    static void clear();
    static bool empty();
    // Grows whenever the picture changes, so a view redraws only then.
    static unsigned long long revision();
    static void touch();

private:
    struct Held {
        StudioPicture picture;
        std::deque<StudioPicture> undo, redo;
        unsigned long long revision = 1;
    };
    static Held& held();
};

}  // namespace game
