#pragma once
// The album: the photos the camera saved in the gallery, newest first, as a grid of
// thumbnails that scrolls under a drag; a tap shows one full screen, where a swipe or the
// arrows go to the next or the previous, and Delete (after a confirmation) removes it.
//
// - Its object is the grid: the cells are its children, each an Image frame with a child
//   "Photo" Image; the pool of cells is reused as the grid scrolls, so a grid of any length
//   costs the same. A press anywhere on the grid comes here (the cells take no press of
//   their own).
// - Thumbnails and the full-screen pictures are decoded and shrunk on worker threads
//   (ThumbnailMaker); each frame takes at most kUploadsPerFrame finished ones, and only the
//   rows on screen and two on either side are asked for and kept.
// - Full screen, the photo fills the screen (keeping its shape) and its neighbours wait
//   decoded on either side, so a swipe that follows the finger shows them at once and snaps
//   to the next; a photo shows only once its full picture is made, never a blurred stand-in.
// - Only the game's own photos are listed and removed (rt::PhotoGallery). A photo that
//   cannot be read (gone, damaged) is logged and left out; an empty, missing or unreadable
//   folder shows the empty state and logs the folder and the reason.
// - The back key closes the confirmation, then the full-screen view, then leaves the album
//   for the scene it was opened from (AlbumDoor), through that scene's transition.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "rt/audio.h"
#include "rt/object.h"
#include "rt/photo_gallery.h"
#include "rt/registry.h"
#include "rt/resources.h"
#include "rt/visual.h"

namespace game {

class ThumbnailMaker;

class Album : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(Album)
public:
    static constexpr int kUploadsPerFrame = 4;

    // The scene the album goes back to (set by AlbumDoor; empty: the main menu).
    static inline std::string CameFrom;

    int columns = 4;
    rt::Vec2 pitch{400, 260};  // a cell's step across and down, in canvas units
    rt::ObjRef viewer;  // the full-screen view, inactive while the grid shows
    rt::ObjRef viewerPhoto;  // its Image
    rt::ObjRef viewerBefore, viewerAfter;  // Images of the neighbours, beside it while a swipe moves
    rt::ObjRef viewerCounter;  // a Text: which photo of how many
    rt::Ref<rt::AudioSource> deletedSound;  // heard when a photo is deleted
    rt::ObjRef previousButton, nextButton;  // hidden at the ends
    rt::ObjRef confirm;  // the delete confirmation
    rt::ObjRef empty;  // the empty state
    rt::ObjRef counter;  // a Text: how many photos
    std::vector<rt::ObjRef> backTransitions;  // one per scene to go back to (DestroyAnim's SceneName)
    rt::ObjRef showInFolderButton;  // the full-screen view's, on the desktop
    rt::ObjRef shareButton;  // the full-screen view's, on Android

    Album();
    ~Album() override;

    void onStart() override;
    void onFrame() override;
    void onDestroyed() override;

    void pointerPressed(const rt::PointerInfo& e) override;
    void pointerDragged(const rt::PointerInfo& e) override;
    void pointerReleased(const rt::PointerInfo& e) override;
    void pointerClicked(const rt::PointerInfo& e) override;

    // Operations the scene's buttons call.
    void Open(int index);  // the photo at that place, full screen
    void ShowNext();
    void ShowPrevious();
    void CloseViewer();
    void AskDelete();
    void ConfirmDelete();
    void CancelDelete();
    void GoBack();
    void ShowInFolder();  // the gallery folder in the system's file manager
    void Share();  // the photo shown, to another app (Android)

    // The full-screen swipe, from AlbumSwipe: the photo follows the finger's sideways travel
    // (screen pixels) and, let go, snaps to the neighbour it was pulled towards or back.
    void SwipeMoved(float dx);
    void SwipeEnded(float dx, float dy);

    // For tests and the soak: what the album holds now.
    const std::vector<rt::GalleryPhoto>& photos() const { return photos_; }
    int shownIndex() const { return shown_; }  // -1: the grid
    float scroll() const { return scroll_; }
    size_t thumbnailsHeld() const { return thumbs_.size(); }
    size_t fullPicturesHeld() const { return full_.size(); }
    bool fullPictureHeld(int index) const;
    float swipeOffset() const { return offset_; }  // canvas units the photo stands aside

    static void reflect(rt::ClassBuilder<Album>& b);

private:
    void list();
    void layout();
    void want();
    void upload();
    void skip(const std::string& name, const std::string& problem);
    void show(int index);
    void showEmpty(const std::string& why);
    void updateCounter();
    void wantFull();
    void placeViewer();
    float viewerWidth() const;
    rt::Vec2 screenUnits() const;
    float maxScroll() const;
    int rows() const;
    std::vector<rt::SceneObject*> cells() const;
    rt::Vec2 cellPixels() const;

    std::unique_ptr<ThumbnailMaker> maker_;
    std::vector<rt::GalleryPhoto> photos_;
    std::shared_ptr<const rt::GalleryFolder> folder_;  // the folder listed: photos are read in it
    std::unordered_map<std::string, rt::SpritePtr> thumbs_;
    std::unordered_set<std::string> asked_;
    std::string fullName_;  // the photo whose full-screen picture was asked for
    std::unordered_map<std::string, rt::SpritePtr> full_;  // full pictures: the shown one and its neighbours
    std::unordered_set<std::string> fullAsked_;
    int shown_ = -1;
    float offset_ = 0;  // canvas units the shown photo stands aside (a swipe under way or settling)
    bool swiping_ = false;
    float scroll_ = 0, scrollAtPress_ = 0, snapTo_ = -1;
    bool dragging_ = false, leaving_ = false;
};

// On the button that opens the album: remembers the scene it is pressed in, for the way
// back, and starts the scene's transition to the album.
class AlbumDoor : public rt::Component {
    RT_COMPONENT(AlbumDoor)
public:
    rt::ObjRef transition;

    void Open();

    static void reflect(rt::ClassBuilder<AlbumDoor>& b);
};

// On the full-screen view: the photo follows a sideways drag, and the swipe goes to the next
// or the previous photo.
class AlbumSwipe : public rt::Component, public rt::PointerHandler {
    RT_COMPONENT(AlbumSwipe)
public:
    rt::ObjRef album;

    void pointerDragged(const rt::PointerInfo& e) override;
    void pointerReleased(const rt::PointerInfo& e) override;

    static void reflect(rt::ClassBuilder<AlbumSwipe>& b);
};

}  // namespace game
