#pragma once
// The photo studio of the final scene: a backdrop and a frame drawn for the whole screen at
// every aspect, and stickers placed by dragging them off a tray, moved with one finger,
// scaled and turned with two (or the wheel, Shift or Ctrl for turning), and taken off by
// dropping them on the bin. Every change is one undoable step (StudioState).
//
// - The stickers are a pool of scene objects (`Stickers`), shown in the picture's order; the
//   picture holds at most as many as the pool has.
// - The controls (the buttons, the trays, the bin) are the camera's hiders, so a photo
//   shows the backdrop, the characters, the stickers and the frame, and nothing to press.
// - The back key closes an open tray before it reaches the exit dialog.
#include <optional>
#include <string>
#include <vector>

#include "game/studio/studio_state.h"
#include "rt/geometry.h"
#include "rt/object.h"
#include "rt/registry.h"

namespace game {

class Studio : public rt::Component {
    RT_COMPONENT(Studio)
public:
    static constexpr float kMinScale = 0.4f, kMaxScale = 3.0f;

    rt::ObjRef Backdrop;  // an Image filling the screen, under the characters
    rt::ObjRef Frame;  // an Image filling the screen, over the stickers
    std::vector<rt::ObjRef> Stickers;  // the pool, each an Image with a StudioSticker
    std::vector<rt::ObjRef> Panels;  // the backdrops' strip, the frames' strip, the sticker tray
    rt::ObjRef BackdropChoices;  // child n chooses backdrop n (0: the room); outlined when shown
    rt::ObjRef FrameChoices;  // child n chooses frame n (0: none)
    rt::ObjRef Bin;
    rt::ObjRef UndoButton, RedoButton;  // dimmed while there is nothing to undo or redo
    int backdrops = 6;
    int frames = 6;
    int stickerKinds = 24;
    float stickerSize = 180;  // canvas units, at scale 1

    // Read by play scripts: what the picture shows now.
    static inline int BackdropShown = 0;
    static inline int FrameShown = 0;
    static inline int StickerCount = 0;

    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

    // The buttons' operations.
    void SetBackdrop(int n);
    void SetFrame(int n);
    void TogglePanel(int n);
    void ClosePanels();
    void Undo();
    void Redo();
    void Place(int kind);  // a tap on the tray: the sticker in the middle of the picture

    // From the tray's stickers (StickerSource) and the placed ones (StudioSticker).
    void dragNew(int kind, rt::Vec2 screen);
    void dropNew(int kind, rt::Vec2 screen, bool tap);
    void grab(int index, rt::Vec2 screen);
    void moveHeld(rt::Vec2 screen);
    void release(rt::Vec2 screen);
    void wheel(int index, float steps, bool turn);

    // The empty studio of a new game (the main menu's reset).
    static void ResetStudio();
    // The sprite shown for a backdrop or frame on a screen of this size ("Studio/Backdrop3-16x9").
    static std::string screenSprite(const std::string& stem, int n, rt::Size screen);
    rt::Vec2 toCanvas(rt::Vec2 screen) const;
    int held() const { return held_; }
    unsigned long long shownRevision() const { return shownRevision_; }

    static void reflect(rt::ClassBuilder<Studio>& b);

private:
    void show();
    void fill(rt::SceneObject& o, rt::Size screen);
    void showScreenSprite(const rt::ObjRef& ref, const std::string& stem, int n, rt::Size screen);
    void outline(const rt::ObjRef& choices, int n);
    bool overBin(rt::Vec2 screen) const;
    bool overTray(rt::Vec2 screen) const;
    bool closeOpenPanel();
    void pinch();
    void finishHeld(rt::Vec2 screen);
    bool full() const;
    void say(const char* what, const PlacedSticker& s) const;

    unsigned long long shownRevision_ = 0;
    rt::Size shownFor_{};
    // The sticker under the finger, and the picture before it was taken up.
    int held_ = -1;
    bool heldIsNew_ = false;
    rt::Vec2 grabOffset_{};
    StudioPicture before_;
    struct Pinch {
        rt::Vec2 first, second;
        float scale, angle;
    };
    std::optional<Pinch> pinch_;
    // Wheel steps on one sticker within a moment make one undo step.
    int wheelIndex_ = -1;
    double wheelAt_ = -10;
};

}  // namespace game
