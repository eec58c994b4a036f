/*
 * Shows the installed gallery's photos as a scrolling grid with a full-screen viewer over it. A
 * pool of child cells is moved along the photo list, so scrolling creates no objects. Every frame
 * takes finished pictures from the maker, asks for missing ones, then places cells and viewer.
 * Pictures are cached by photo name, because indexes shift when a photo is left out or deleted.
 * The shown index is -1 while the viewer is closed, which most viewer methods test first. Two
 * small components serve it: one records the scene to return to, the other forwards swipes.
 */
#include "game/photo/album.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "game/photo/thumbnails.h"
#include "game/shell/android_calls.h"
#include "game/shell/destroy_anim.h"
#include "game/shell/sound_manager.h"
#include "rt/app.h"
#include "rt/input.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"
#include "rt/world.h"

namespace game {

namespace {

constexpr const char* kMainMenu = "MainMenu";
constexpr int kMarginRows = 2;  // asked for and kept beyond the rows on screen, each way
constexpr int kWorkers = 2;
constexpr float kGap = 60;  // canvas units between the photo and a neighbour sliding in

float canvasScale() { return rt::ui::canvasScale(rt::ui::layoutScreenSize()); }

// An Image left without a sprite is switched off, and switched on again once it gets one. A null
// object is ignored.
void setSprite(rt::SceneObject* o, rt::SpritePtr s) {
    if (!o) return;
    if (auto* image = o->get<rt::Image>()) {
        image->setSprite(std::move(s));
        image->setEnabled(image->sprite() != nullptr);
    }
}

}  // namespace

Album::Album() = default;
// Defined where ThumbnailMaker is a complete type, which destroying maker_ needs.
Album::~Album() = default;

void Album::onStart() {
    maker_ = std::make_unique<ThumbnailMaker>(kWorkers);
    // A phone shares the photo; a desktop shows where it is.
    bool phone = rt::app().platform() == rt::Platform::Android;
    if (auto* b = showInFolderButton.get()) b->setActive(!phone);
    if (auto* b = shareButton.get()) b->setActive(phone);
    list();
}

void Album::ShowInFolder() {
    rt::PhotoGallery* gallery = rt::installedPhotoGallery();
    // A missing gallery and a gallery without a folder both give the empty path, so one test
    // covers them.
    std::filesystem::path folder = gallery ? gallery->folder() : std::filesystem::path();
    if (folder.empty()) {
        rt::log("Album: there is no gallery folder to show.");
        return;
    }
    if (rt::app().openFolder(folder)) rt::log("Album: showed the gallery folder ", folder.string());
}

void Album::Share() {
    if (shown_ < 0 || shown_ >= int(photos_.size())) return;
    const rt::GalleryPhoto& p = photos_[size_t(shown_)];
    if (android::sharePhoto(p.file.string())) rt::log("Album: shared ", p.name);
}

void Album::onDestroyed() {
    // The scene closes: stop the workers now (a decode under way finishes first) rather than
    // when the component's memory goes.
    maker_.reset();
}

// Reads the gallery for onStart. Afterwards photos leave the list only through skip() and
// ConfirmDelete(), which keep the caches and the viewer in step with it.
void Album::list() {
    photos_.clear();
    rt::PhotoGallery* gallery = rt::installedPhotoGallery();
    if (!gallery) {
        rt::log("Album: no gallery is installed; no photos to show.");
        showEmpty("no gallery");
        return;
    }
    std::string folder = gallery->folder().string();
    rt::GalleryListing l = gallery->list();
    if (!l.problem.empty()) {
        if (folder.empty()) rt::log("Album: there is no gallery folder (", l.problem, "); no photos to show.");
        else rt::log("Album: the gallery folder ", folder, " cannot be shown: ", l.problem, ".");
        showEmpty(l.problem);
        return;
    }
    photos_ = std::move(l.photos);
    folder_ = std::move(l.folder);
    if (photos_.empty()) {
        rt::log("Album: no photos in ", folder, ".");
        showEmpty("no photos");
        return;
    }
    rt::log("Album: ", photos_.size(), photos_.size() == 1 ? " photo" : " photos", " in ", folder, ".");
    if (empty) empty->setActive(false);
    updateCounter();
    layout();
}

// Runs with photos_ already empty: an open viewer has no valid index left and is closed, and
// layout() then turns every cell off.
void Album::showEmpty(const std::string&) {
    if (empty) empty->setActive(true);
    if (shown_ >= 0) CloseViewer();
    updateCounter();
    layout();
}

void Album::updateCounter() {
    if (!counter) return;
    if (auto* t = counter->get<rt::Text>()) {
        size_t n = photos_.size();
        t->setText(n == 0 ? "" : std::to_string(n) + (n == 1 ? " photo" : " photos"));
    }
}

// Children already marked destroyed are left out, so they take no place in the grid.
std::vector<rt::SceneObject*> Album::cells() const {
    std::vector<rt::SceneObject*> out;
    for (auto& c : object().children())
        if (!c->destroyed()) out.push_back(c.get());
    return out;
}

// Rounds up, so a part-filled last row counts: 7 photos in 3 columns give (7 + 2) / 3 = 3 rows. A
// column count below 1 is treated as 1, which also avoids dividing by zero.
int Album::rows() const {
    int cols = std::max(1, columns);
    return (int(photos_.size()) + cols - 1) / cols;
}

// In canvas units, like scroll_ and pitch. Three rows of pitch 300 in a view 500 high can scroll
// by 400; a grid that fits gives 0.
float Album::maxScroll() const {
    float viewH = rt::ui::screenRect(object()).h / canvasScale();
    return std::max(0.0f, rows() * pitch.y - viewH);
}

// The size in pixels at which thumbnails are requested. The first cell stands for all of them, and
// its first child, if there is one, is the photo's frame. Neither side goes below 1.
rt::Vec2 Album::cellPixels() const {
    auto cs = cells();
    if (cs.empty()) return {1, 1};
    rt::SceneObject* photo = cs[0]->childCount() > 0 ? &cs[0]->child(0) : cs[0];
    rt::Vec2 size = photo->rect().size;
    float k = canvasScale();
    return {std::max(1.0f, size.x * k), std::max(1.0f, size.y * k)};
}

void Album::layout() {
    const int cols = std::max(1, columns);
    const float viewH = rt::ui::screenRect(object()).h / canvasScale();
    // The pool starts at the first row still partly in view. With a pitch of 300, 3 columns and a
    // scroll of 650, firstRow is 2, so cell 4 lands in row 3, column 1 and shows photo 10.
    const int firstRow = std::max(0, int(std::floor(scroll_ / pitch.y)));
    auto cs = cells();
    for (size_t i = 0; i < cs.size(); ++i) {
        rt::SceneObject* cell = cs[i];
        int row = firstRow + int(i) / cols, col = int(i) % cols;
        size_t index = size_t(row) * cols + col;
        rt::Placement r = cell->rect();
        r.anchorLo = r.anchorHi = {0, 0};
        r.pivot = {0, 0};
        rt::Vec2 pos{col * pitch.x + (pitch.x - r.size.x) / 2, row * pitch.y - scroll_ + (pitch.y - r.size.y) / 2};
        r.pos = pos;
        // A row passing the grid's top or bottom edge fades with the part of it still inside.
        float top = r.pos.y, bottom = top + r.size.y;
        // For a cell 200 high whose top is at -50 in a taller view, 150 / 200 = 0.75 is inside,
        // and that becomes its alpha. At 5% or less the cell is switched off.
        float inside = (std::min(bottom, viewH) - std::max(top, 0.0f)) / r.size.y;
        bool on = index < photos_.size() && inside > 0.05f;
        if (cell->active() != on) cell->setActive(on);
        if (on) r.alpha = std::clamp(inside, 0.0f, 1.0f);
        cell->setRect(r);
        if (!on) continue;
        auto it = thumbs_.find(photos_[index].name);
        if (cell->childCount() > 0) {
            rt::SceneObject& photo = cell->child(0);
            // A cell that has moved on to another photo must not keep the old picture, so a
            // thumbnail not yet made gives null here and setSprite() turns the Image off.
            rt::SpritePtr want = it == thumbs_.end() ? nullptr : it->second;
            auto* image = photo.get<rt::Image>();
            if (image && image->sprite() != want) setSprite(&photo, want);
        }
    }
}

void Album::want() {
    if (!maker_ || photos_.empty()) return;
    const int cols = std::max(1, columns);
    const int poolRows = std::max(1, int(cells().size()) / cols);
    const int firstRow = std::max(0, int(std::floor(scroll_ / pitch.y)));
    // The window of photos worth holding. With 3 columns, 15 cells and firstRow 4 it runs from (4
    // - 2) * 3 = 6 up to, but not including, (4 + 5 + 2) * 3 = 33, or the photo count if that is
    // smaller.
    size_t from = size_t(std::max(0, firstRow - kMarginRows)) * cols;
    size_t to = std::min(photos_.size(), size_t(firstRow + poolRows + kMarginRows) * cols);
    std::unordered_set<std::string> keep;
    for (size_t i = from; i < to; ++i) keep.insert(photos_[i].name);
    // Thumbnails outside the window are let go, so the cache does not grow with the length of the
    // album.
    for (auto it = thumbs_.begin(); it != thumbs_.end();)
        it = keep.count(it->first) ? std::next(it) : thumbs_.erase(it);
    // Asked for and now far off screen (a fast scroll): drop them, ask again for what shows.
    bool stale = false;
    for (auto& name : asked_) stale = stale || !keep.count(name);
    if (stale) {
        // Thumbnails and full pictures go through the same maker, so both sets of pending names
        // are cleared with its queue. wantFull() then repeats the viewer's requests, and the loops
        // below repeat the grid's.
        maker_->forget();
        asked_.clear();
        fullAsked_.clear();
        wantFull();
    }
    rt::Vec2 px = cellPixels();
    // The rows on screen first, then the margins.
    size_t onFrom = size_t(firstRow) * cols, onTo = std::min(photos_.size(), onFrom + size_t(poolRows) * cols);
    auto ask = [&](size_t i) {
        const auto& p = photos_[i];
        if (thumbs_.count(p.name) || asked_.count(p.name)) return;
        asked_.insert(p.name);
        maker_->request({p.name, p.file, int(px.x), int(px.y), false, folder_});
    };
    for (size_t i = onFrom; i < onTo; ++i) ask(i);
    // This range covers the screen rows again, but ask() passes over names already held or
    // requested, so only the margins are added.
    for (size_t i = from; i < to; ++i) ask(i);
}

void Album::upload() {
    if (!maker_) return;
    // Takes a limited number per frame, so a burst of finished pictures is spread over several
    // frames.
    for (auto& d : maker_->take(kUploadsPerFrame)) {
        // The urgent flag is set by wantFull() alone, so it tells a full picture from a thumbnail.
        // The name leaves its pending set whatever the outcome.
        if (d.urgent) fullAsked_.erase(d.name);
        else asked_.erase(d.name);
        if (!d.problem.empty()) {
            skip(d.name, d.problem);
            continue;
        }
        if (d.urgent) {
            // Kept only while it is still the shown photo or one of its neighbours.
            for (int i = shown_ - 1; shown_ >= 0 && i <= shown_ + 1; ++i)
                if (i >= 0 && i < int(photos_.size()) && photos_[size_t(i)].name == d.name)
                    full_[d.name] = std::make_shared<const rt::Sprite>("Album/full/" + d.name, std::move(d.pixels));
            continue;
        }
        rt::SpritePtr sprite = std::make_shared<const rt::Sprite>("Album/" + d.name, std::move(d.pixels));
        // The photo may have been deleted while its thumbnail was being made; the result is then
        // dropped. One that has merely scrolled out of the window is removed by the want() that
        // follows.
        auto it = std::find_if(photos_.begin(), photos_.end(), [&](const auto& p) { return p.name == d.name; });
        if (it != photos_.end()) thumbs_[d.name] = sprite;
    }
}

// Takes a photo that cannot be shown out of the list. This and show() can call each other when
// several files in a row are gone; it ends because every round removes one entry.
void Album::skip(const std::string& name, const std::string& problem) {
    auto it = std::find_if(photos_.begin(), photos_.end(), [&](const auto& p) { return p.name == name; });
    // The thumbnail and the full picture of one photo can both fail. The second report finds
    // nothing and changes nothing.
    if (it == photos_.end()) return;
    rt::log("Album: ", problem, "; the photo is left out.");
    int index = int(it - photos_.begin());
    photos_.erase(it);
    thumbs_.erase(name);
    asked_.erase(name);
    full_.erase(name);
    if (photos_.empty()) {
        showEmpty("every photo was left out");
        return;
    }
    updateCounter();
    if (shown_ >= 0) {
        // With photo 5 shown, leaving out photo 2 moves the same photo to index 4. If photo 5
        // itself goes, its successor takes over index 5, or the new last photo if there was none.
        if (index < shown_) show(shown_ - 1);  // the same photo, one place on
        else if (index == shown_) show(std::min(shown_, int(photos_.size()) - 1));
        else show(shown_);  // its counter and arrows
    }
    // Fewer rows may have lowered the limit, and the grid must not stay scrolled past its end.
    scroll_ = std::min(scroll_, maxScroll());
}

void Album::onFrame() {
    // Back closes just the uppermost layer: the delete question, then the viewer, then the album
    // itself.
    if (rt::input().backPressed()) {
        if (confirm && confirm->active()) CancelDelete();
        else if (shown_ >= 0) CloseViewer();
        else GoBack();
    }
    const float dt = rt::frameDelta();
    if (!swiping_ && offset_ != 0) {
        // Takes off a share of what is left, so the photo slows as it arrives: at 1/60 s a frame,
        // 14/60 or about 23%, and 100 becomes about 77. The cap of 1 keeps a long frame from
        // overshooting.
        offset_ -= offset_ * std::min(1.0f, dt * 14);
        if (std::fabs(offset_) < 0.5f) offset_ = 0;
    }
    // A snapTo_ of -1 means there is no target, as 0 is a real one, the top of the grid.
    if (!dragging_ && snapTo_ >= 0) {
        float step = std::min(1.0f, rt::frameDelta() * 12);
        scroll_ += (snapTo_ - scroll_) * step;
        if (std::fabs(snapTo_ - scroll_) < 0.5f) {
            scroll_ = snapTo_;
            snapTo_ = -1;
        }
    }
    // upload() comes first because it may remove photos, which shifts the indexes that the next
    // steps work from. It also lets a picture that has just arrived appear in this same frame.
    upload();
    want();
    layout();
    placeViewer();
}

// --- the grid under the pointer ---------------------------------------------------------

void Album::pointerPressed(const rt::PointerInfo&) {
    scrollAtPress_ = scroll_;
    // A new touch stops a settling grid, which would otherwise go on moving after the finger lets
    // go.
    snapTo_ = -1;
    dragging_ = true;
}

void Album::pointerDragged(const rt::PointerInfo& e) {
    // Measured from the press, not added up event by event, so repeated events cannot drift.
    // Pressed at scroll 600, a move of 200 pixels up at scale 2 gives 700.
    scroll_ = std::clamp(scrollAtPress_ - (e.position.y - e.pressedAt.y) / canvasScale(), 0.0f, maxScroll());
}

void Album::pointerReleased(const rt::PointerInfo& e) {
    pointerDragged(e);
    dragging_ = false;
    // Settles on a whole row, unless at the very end.
    snapTo_ = std::min(std::round(scroll_ / pitch.y) * pitch.y, maxScroll());
}

void Album::pointerClicked(const rt::PointerInfo& e) {
    // The whole grid is one handler, so a drag ends over it too: only a tap opens a photo.
    if (std::hypot(e.position.x - e.pressedAt.x, e.position.y - e.pressedAt.y) > rt::ui::tapSlop()) return;
    rt::Rect area = rt::ui::screenRect(object());
    float k = canvasScale();
    float x = (e.position.x - area.x) / k, y = (e.position.y - area.y) / k + scroll_;
    // Tested before the conversion to int, which rounds towards zero: -0.5 would otherwise count
    // as column or row 0.
    if (x < 0 || y < 0) return;
    int col = int(x / pitch.x), row = int(y / pitch.y);
    // Right of the last column there is no photo. Without this test, column 3 of row 0 in a
    // three-column grid would give index 3, the first photo of the next row.
    if (col >= columns) return;
    size_t index = size_t(row) * columns + col;
    if (index < photos_.size()) Open(int(index));
}

// --- the full-screen view ---------------------------------------------------------------

void Album::show(int index) {
    if (index < 0 || index >= int(photos_.size())) return;
    // A picture decoded ahead outlives its file: one removed meanwhile is left out, as a
    // decode would find it.
    std::error_code gone;
    if (!std::filesystem::exists(photos_[size_t(index)].file, gone)) {
        // shown_ is set first so that skip() sees the shown photo itself go and moves on to the
        // one that takes its place. The offset is cleared because there is no picture to slide.
        offset_ = 0;
        shown_ = index;
        // Copied: skip() takes the photo out of the list its name lives in.
        const std::string name = photos_[size_t(index)].name;
        skip(name, photos_[size_t(index)].file.string() + " is gone");
        return;
    }
    shown_ = index;
    if (viewer && !viewer->active()) viewer->setActive(true);
    fullName_ = photos_[size_t(index)].name;
    wantFull();
    if (viewerCounter)
        if (auto* t = viewerCounter->get<rt::Text>())
            t->setText(std::to_string(index + 1) + " of " + std::to_string(photos_.size()));
    // An arrow is hidden where there is no photo on its side, so a single photo has neither.
    if (previousButton) previousButton->setActive(index > 0);
    if (nextButton) nextButton->setActive(index + 1 < int(photos_.size()));
    placeViewer();
}

bool Album::fullPictureHeld(int index) const {
    return index >= 0 && index < int(photos_.size()) && full_.count(photos_[size_t(index)].name) > 0;
}

// Holds the shown photo and its two neighbours, so at most three full pictures, and requests those
// missing. With the viewer closed it holds none.
void Album::wantFull() {
    if (shown_ < 0) {
        full_.clear();
        return;
    }
    std::unordered_set<std::string> keep;
    for (int i = shown_ - 1; i <= shown_ + 1; ++i)
        if (i >= 0 && i < int(photos_.size())) keep.insert(photos_[size_t(i)].name);
    for (auto it = full_.begin(); it != full_.end();) it = keep.count(it->first) ? std::next(it) : full_.erase(it);
    if (!maker_) return;
    // Made at the screen's own size: a photo of this screen then needs no shrinking.
    rt::Size screen = rt::ui::layoutScreenSize();
    // Urgent requests queue at the front: the neighbours first, so the shown photo goes before them.
    for (int i : {shown_ - 1, shown_ + 1, shown_}) {
        if (i < 0 || i >= int(photos_.size())) continue;
        const auto& p = photos_[size_t(i)];
        if (full_.count(p.name) || fullAsked_.count(p.name)) continue;
        fullAsked_.insert(p.name);
        maker_->request({p.name, p.file, std::max(1, screen.w), std::max(1, screen.h), true, folder_});
    }
}

// The screen in canvas units: the viewer reaches past it, the photos fill exactly it.
rt::Vec2 Album::screenUnits() const {
    rt::Size screen = rt::ui::layoutScreenSize();
    float k = canvasScale();
    return {float(screen.w) / k, float(screen.h) / k};
}

float Album::viewerWidth() const { return screenUnits().x; }

void Album::placeViewer() {
    if (shown_ < 0) return;
    auto spriteOf = [&](int i) -> rt::SpritePtr {
        // Beyond either end of the list there is no picture; the neighbour's Image then gets null
        // and is switched off.
        if (i < 0 || i >= int(photos_.size())) return nullptr;
        auto it = full_.find(photos_[size_t(i)].name);
        return it == full_.end() ? nullptr : it->second;
    };
    const float step = viewerWidth() + kGap;
    auto place = [&](rt::SceneObject* o, int i, float x) {
        if (!o) return;
        // The neighbours are active only while the shown photo is away from its resting place,
        // during a swipe or while it settles.
        bool on = i == shown_ || std::fabs(offset_) > 0.5f;
        if (o->active() != on) o->setActive(on);
        if (!on) return;
        rt::SpritePtr want = spriteOf(i);
        auto* image = o->get<rt::Image>();
        if (image && image->sprite() != want) setSprite(o, want);
        rt::Placement r = o->rect();
        r.size = screenUnits();
        r.pos.x = x;
        o->setRect(r);  // drawn again only when it moved
    };
    // With a screen 1000 units wide and an offset of -300, the shown photo is at -300, the one
    // before at -1360 and the one after at 760.
    place(viewerPhoto.get(), shown_, offset_);
    place(viewerBefore.get(), shown_ - 1, offset_ - step);
    place(viewerAfter.get(), shown_ + 1, offset_ + step);
}

void Album::SwipeMoved(float dx) {
    if (shown_ < 0) return;
    // Holds off the easing in onFrame(), which would pull the photo back from under the finger.
    swiping_ = true;
    offset_ = dx / canvasScale();
    // Past either end the photo gives a little and comes back.
    if ((offset_ > 0 && shown_ == 0) || (offset_ < 0 && shown_ + 1 >= int(photos_.size()))) offset_ *= 0.3f;
    placeViewer();
}

void Album::SwipeEnded(float dx, float dy) {
    if (shown_ < 0) return;
    swiping_ = false;
    // In pixels, like dx: 6% of the width, so about 65 on a screen 1080 wide. A shorter or steeper
    // swipe changes no photo, and as swiping_ is now false, onFrame() eases the offset back to 0.
    float enough = 0.06f * float(rt::ui::layoutScreenSize().w);
    if (std::fabs(dx) < enough || std::fabs(dx) < std::fabs(dy)) return;  // settles back
    if (dx < 0) ShowNext();
    else ShowPrevious();
}

void Album::Open(int index) { show(index); }

// The next photo slides in from where the shown one stands (a swipe let go, or still).
void Album::ShowNext() {
    if (shown_ < 0 || shown_ + 1 >= int(photos_.size())) return;
    // Puts the new photo exactly where it already stood as the neighbour. At width 1000 and offset
    // -300 the next photo is at 760, and -300 + 1060 is 760, so nothing jumps when the roles
    // change.
    offset_ += viewerWidth() + kGap;
    show(shown_ + 1);
}

void Album::ShowPrevious() {
    if (shown_ <= 0) return;
    // The mirror of ShowNext(): the earlier photo starts one step to the left and eases in to 0.
    offset_ -= viewerWidth() + kGap;
    show(shown_ - 1);
}

void Album::CloseViewer() {
    if (confirm) confirm->setActive(false);
    if (viewer) viewer->setActive(false);
    // The Images share ownership of their sprites, so they must let go as well before clearing
    // full_ can free the pictures.
    for (auto* o : {viewerPhoto.get(), viewerBefore.get(), viewerAfter.get()}) setSprite(o, nullptr);
    // From here on, full pictures still being made are dropped by upload() when they arrive.
    shown_ = -1;
    offset_ = 0;
    swiping_ = false;
    fullName_.clear();
    full_.clear();
}

void Album::AskDelete() {
    if (shown_ >= 0 && confirm) confirm->setActive(true);
}

void Album::CancelDelete() {
    if (confirm) confirm->setActive(false);
}

void Album::ConfirmDelete() {
    if (confirm) confirm->setActive(false);
    if (shown_ < 0 || shown_ >= int(photos_.size())) return;
    // A copy, because the list entry is erased below while its name is still needed for the
    // caches.
    rt::GalleryPhoto p = photos_[size_t(shown_)];
    rt::PhotoGallery* gallery = rt::installedPhotoGallery();
    // An empty string means the file was removed; anything else is the reason it was not, and goes
    // to the log.
    std::string why = gallery ? gallery->remove(p.name) : "no gallery is installed";
    if (why.empty()) {
        rt::log("Album: deleted ", p.file.string(), ".");
        if (deletedSound) playEffect(*deletedSound);
    } else rt::log("Album: ", p.file.string(), " could not be deleted: ", why, ".");
    // Gone or not, it leaves the album: a file that cannot be removed is no longer ours.
    int index = shown_;
    photos_.erase(photos_.begin() + index);
    thumbs_.erase(p.name);
    full_.erase(p.name);
    if (photos_.empty()) {
        showEmpty("the last photo was deleted");
        return;
    }
    updateCounter();
    // The same index now holds the following photo. Deleting the last of five, index 4, leaves
    // four, so index 3 is shown.
    show(std::min(index, int(photos_.size()) - 1));
    scroll_ = std::min(scroll_, maxScroll());
}

// Activates the transition whose DestroyAnim names the scene the player came from. Failing that it
// uses the first transition that exists, and with none it loads the scene directly.
void Album::GoBack() {
    if (leaving_) return;
    // Set once, so pressing back again while the scene is leaving cannot start a second
    // transition.
    leaving_ = true;
    std::string to = CameFrom.empty() ? kMainMenu : CameFrom;
    rt::SceneObject* fallback = nullptr;
    for (auto& t : backTransitions) {
        rt::SceneObject* o = t.get();
        if (!o) continue;
        auto* leave = o->get<DestroyAnim>();
        if (leave && leave->SceneName == to) {
            o->setActive(true);
            return;
        }
        if (!fallback) fallback = o;
    }
    rt::log("Album: no way back to \"", to, "\" in this scene; going to the first.");
    if (fallback) fallback->setActive(true);
    else world().loadScene(to);
}

void Album::reflect(rt::ClassBuilder<Album>& b) {
    // CameFrom is static, hence classField; the others belong to one Album each.
    b.classField("CameFrom", &CameFrom)
        .field("columns", &Album::columns)
        .field("pitch", &Album::pitch)
        .field("viewer", &Album::viewer)
        .field("viewerPhoto", &Album::viewerPhoto)
        .field("viewerBefore", &Album::viewerBefore)
        .field("viewerAfter", &Album::viewerAfter)
        .field("viewerCounter", &Album::viewerCounter)
        .field("deletedSound", &Album::deletedSound)
        .field("previousButton", &Album::previousButton)
        .field("nextButton", &Album::nextButton)
        .field("confirm", &Album::confirm)
        .field("empty", &Album::empty)
        .field("counter", &Album::counter)
        .field("backTransitions", &Album::backTransitions)
        .op("ShowNext", &Album::ShowNext)
        .op("ShowPrevious", &Album::ShowPrevious)
        .op("CloseViewer", &Album::CloseViewer)
        .op("AskDelete", &Album::AskDelete)
        .op("ConfirmDelete", &Album::ConfirmDelete)
        .op("CancelDelete", &Album::CancelDelete)
        .field("showInFolderButton", &Album::showInFolderButton)
        .field("shareButton", &Album::shareButton)
        .op("ShowInFolder", &Album::ShowInFolder)
        .op("Share", &Album::Share)
        .op("GoBack", &Album::GoBack);
}

// --- the way in, and the swipe ----------------------------------------------------------

void AlbumDoor::Open() {
    // Recorded before the transition starts. Being static, it outlasts this scene, and GoBack()
    // reads it in the album's.
    Album::CameFrom = world().sceneName();
    transition->setActive(true);
}

void AlbumDoor::reflect(rt::ClassBuilder<AlbumDoor>& b) {
    b.field("transition", &AlbumDoor::transition).op("Open", &AlbumDoor::Open);
}

void AlbumSwipe::pointerDragged(const rt::PointerInfo& e) {
    // Passes the whole distance since the press, as SwipeMoved() replaces the offset and does not
    // add to it.
    if (auto* a = album ? album->get<Album>() : nullptr) a->SwipeMoved(e.position.x - e.pressedAt.x);
}

void AlbumSwipe::pointerReleased(const rt::PointerInfo& e) {
    // The release also carries the vertical distance, which SwipeEnded() needs to turn down a
    // mostly vertical stroke.
    if (auto* a = album ? album->get<Album>() : nullptr)
        a->SwipeEnded(e.position.x - e.pressedAt.x, e.position.y - e.pressedAt.y);
}

void AlbumSwipe::reflect(rt::ClassBuilder<AlbumSwipe>& b) { b.field("album", &AlbumSwipe::album); }

}  // namespace game
