// The album on the real game: reached by real clicks from the main menu and Scene4, over a
// gallery of small photos the test writes, with the game's own names among other files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "game/photo/album.h"
#include "game/photo/thumbnails.h"
#include "real_game.h"
#include "rt/photo_gallery.h"
#include "rt/screen.h"
#include "rt/ui_events.h"
#include "rt/visual.h"

namespace reliability {
namespace {

// A photo the way the export names it; `age` seconds older than the newest.
fs::path writePhoto(const fs::path& dir, int n, int age) {
    char name[64];
    // The remainder keeps the seconds between 00 and 59, so the time stays valid for any n. The
    // counter at the end keeps names apart: photos 0 and 60 share 120000 but end in 000 and 060.
    std::snprintf(name, sizeof name, "photo-20261201-%06d-%03d.png", 120000 + n % 60, n);
    rt::PixelBuffer pb;
    pb.width = 64, pb.height = 36, pb.channels = 3;
    // One grey shade per photo. The product wraps at 256, so photo 7 gets 259 - 256 = 3.
    pb.data.assign(size_t(64) * 36 * 3, uint8_t(n * 37));
    auto bytes = rt::png::encode(pb);
    fs::path file = dir / name;
    // The unnamed stream is closed at the end of this statement. That must come before the time is
    // set below, as a later write would set it to now again.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::seconds(age));
    return file;
}

// The tests drive the game through scripts of clicks, keys and waits, and look into the album
// object only for what a script cannot check.
class Album : public RealGame {
protected:
    // Looked up at each call, because every visit to the scene may bring a new album. The result
    // is dereferenced unchecked, so call it only while the Album scene is loaded.
    game::Album& album() { return *engine->world().firstOfType<game::Album>(); }
    rt::SceneObject& obj(const std::string& path) { return *engine->world().findPath(path); }
    // Until the thumbnails on screen are made (the workers run beside the frames).
    void settle() {
        // Waits for 12 thumbnails, or for all photos if there are fewer, and gives up after 400
        // frames without failing. The photo count is read anew each time because a photo that
        // cannot be read leaves the list meanwhile.
        for (int i = 0; i < 400 && album().thumbnailsHeld() < std::min<size_t>(album().photos().size(), 12); ++i)
            play("frames 1");
    }
    // Callers fill the gallery before this, so the photos are there when the album opens.
    void openFromMenu() {
        storeAge(20);
        start();
        play("wait 1\nclick Canvas/AlbumButton\nwait 1.5\nexpect-scene Album");
    }
    // Things in the folder that are not the game's photos.
    void plantStrangers() {
        // Each entry fails for a different reason: another kind of file, a foreign name, a counter
        // that is too short, then a folder and a link whose names are perfectly valid. The link is
        // created before its target, which is allowed, but it throws if the link already exists,
        // so call this once per gallery.
        std::ofstream(gallery / "notes.txt") << "keep me";
        std::ofstream(gallery / "holiday.png") << "not ours";
        std::ofstream(gallery / "photo-20261201-120000-1.png") << "too short a counter";
        fs::create_directory(gallery / "photo-20261201-120000-777.png");
        fs::create_symlink(work / "outside.png", gallery / "photo-20261201-120000-778.png");
        std::ofstream(work / "outside.png") << "outside";
    }
};

TEST_F(Album, ShowsNoneOneOrManyPhotosNewestFirstAndNothingElse) {
    struct Case {
        int photos;
        const char* line;
    };
    for (Case c : {Case{0, "Album: no photos in $G."}, Case{1, "Album: 1 photo in $G."},
                   Case{500, "Album: 500 photos in $G."}}) {
        SCOPED_TRACE(c.photos);
        fs::remove_all(gallery);
        fs::create_directories(gallery);
        plantStrangers();
        // The age equals the number, so the expected order is 0, 1, 2 and so on. Sorting by name
        // would differ with 500 photos, putting 060 right after 000.
        for (int n = 0; n < c.photos; ++n) writePhoto(gallery, n, n);  // photo 0 the newest
        openFromMenu();
        std::string line = c.line;
        // The folder's path is known only at run time, so the table carries $G in its place.
        line.replace(line.find("$G"), 2, gallery.string());
        EXPECT_EQ(count(line), 1u) << logText();
        // An ASSERT, since the code below reads the first photo and would fail badly on an empty
        // list.
        ASSERT_EQ(album().photos().size(), size_t(c.photos));
        if (c.photos == 0) {
            play("expect-active Canvas/Empty\nexpect-inactive Canvas/Album/Cell1");
            continue;
        }
        settle();
        play("expect-inactive Canvas/Empty\nexpect-active Canvas/Album/Cell1\nexpect-text Canvas/Counter \"" +
             std::to_string(c.photos) + (c.photos == 1 ? " photo\"" : " photos\""));
        EXPECT_EQ(album().photos().front().name, "photo-20261201-120000-000.png");
        EXPECT_NE(obj("Canvas/Album/Cell1/Photo").get<rt::Image>()->sprite(), nullptr);
        if (c.photos == 1) play("expect-inactive Canvas/Album/Cell2");
        if (c.photos == 500) {
            // A long drag up scrolls; the rows that went by are let go.
            for (int i = 0; i < 6; ++i) play("drag 240 250 240 60 6\nframes 10");
            EXPECT_GT(album().scroll(), 0.0f);
            settle();
            // Of 500 photos at most 36 thumbnails may be held after scrolling, so memory does not
            // grow with the distance travelled.
            EXPECT_LE(album().thumbnailsHeld(), 36u);
        }
    }
}

TEST_F(Album, TapShowsAPhotoArrowsAndSwipesStepAndTheBackKeyLeadsOut) {
    for (int n = 0; n < 3; ++n) writePhoto(gallery, n, n);
    openFromMenu();
    settle();
    play("click Canvas/Album/Cell2\nframes 3\nexpect-active Canvas/Viewer");
    EXPECT_EQ(album().shownIndex(), 1);
    play("click Canvas/Viewer/Next\nframes 2\nexpect-inactive Canvas/Viewer/Next");
    EXPECT_EQ(album().shownIndex(), 2);
    play("swipe 100 135 400 135\nframes 2");  // to the right: the one before
    EXPECT_EQ(album().shownIndex(), 1);
    play("swipe 400 135 100 135\nframes 2");
    EXPECT_EQ(album().shownIndex(), 2);
    play("frames 10");
    EXPECT_NE(obj("Canvas/Viewer/Photos/Photo").get<rt::Image>()->sprite(), nullptr);
    // The back key closes the photo, then leaves for the main menu.
    play("key escape\nframes 2\nexpect-inactive Canvas/Viewer\nexpect-scene Album");
    play("key escape\nwait 1.5\nexpect-scene MainMenu");
}

// Full screen the photo fills the screen and follows the finger; its neighbours are decoded
// ahead, so the one a swipe pulls in shows at once and no stand-in ever does.
TEST_F(Album, TheFullPhotoFollowsTheFingerAndItsNeighboursWaitDecoded) {
    for (int n = 0; n < 4; ++n) writePhoto(gallery, n, n);
    openFromMenu();
    settle();
    play("click Canvas/Album/Cell2\nframes 1");
    ASSERT_EQ(album().shownIndex(), 1);
    rt::SceneObject& photo = obj("Canvas/Viewer/Photos/Photo");
    auto* image = photo.get<rt::Image>();
    // Until its own picture is made, the photo shows nothing rather than the thumbnail.
    EXPECT_TRUE(image->sprite() == nullptr || image->sprite()->path().rfind("Album/full/", 0) == 0);
    for (int i = 0; i < 400 && album().fullPicturesHeld() < 3; ++i) play("frames 1");
    ASSERT_TRUE(album().fullPictureHeld(0) && album().fullPictureHeld(1) && album().fullPictureHeld(2));
    EXPECT_FALSE(album().fullPictureHeld(3)) << "only the shown photo and its neighbours are kept";
    EXPECT_EQ(image->sprite()->path(), "Album/full/" + album().photos()[1].name);
    rt::Rect shown = rt::ui::screenRect(photo);
    EXPECT_NEAR(shown.w, 480, 1);
    EXPECT_NEAR(shown.h, 270, 1);

    // A short pull: the photo and the next one beside it move with the finger, then settle back.
    album().SwipeMoved(-20);
    play("frames 1");
    rt::SceneObject& after = obj("Canvas/Viewer/Photos/After");
    EXPECT_TRUE(after.active());
    ASSERT_NE(after.get<rt::Image>()->sprite(), nullptr);
    EXPECT_EQ(after.get<rt::Image>()->sprite()->path(), "Album/full/" + album().photos()[2].name);
    EXPECT_NEAR(rt::ui::screenRect(photo).x - shown.x, -20, 1);
    EXPECT_NEAR(rt::ui::screenRect(after).x - rt::ui::screenRect(photo).x, shown.w + 60 * 0.25f, 2);
    album().SwipeEnded(-20, 0);
    play("frames 24");
    EXPECT_EQ(album().shownIndex(), 1);
    EXPECT_EQ(album().swipeOffset(), 0.0f);
    EXPECT_FALSE(after.active());

    // A swipe goes on to the next, shown from the first frame, and asks for the one after it.
    play("swipe 400 135 100 135\nframes 1");
    EXPECT_EQ(album().shownIndex(), 2);
    EXPECT_EQ(image->sprite()->path(), "Album/full/" + album().photos()[2].name);
    play("expect-text Canvas/Viewer/Counter/Text \"3 of 4\"");
    for (int i = 0; i < 400 && !album().fullPictureHeld(3); ++i) play("frames 1");
    EXPECT_TRUE(album().fullPictureHeld(3));
    EXPECT_FALSE(album().fullPictureHeld(0));
}

TEST_F(Album, Scene4OpensItAndItGoesBackThere) {
    writePhoto(gallery, 0, 0);
    storeAge(20);
    start();
    // The album returns to the scene that opened it and not to a fixed one. The script leaves once
    // by the button and once by the back key, as both must follow that rule.
    play(
        "scene Scene4\nwait 1\nclick Canvas/AlbumButton\nwait 1.5\nexpect-scene Album\nclick Canvas/Back\nwait 1.5\n"
        "expect-scene Scene4\nclick Canvas/AlbumButton\nwait 1.5\nexpect-scene Album\nkey escape\nwait 1.5\n"
        "expect-scene Scene4");
}

TEST_F(Album, DeleteRemovesExactlyThatPhotoAfterTheConfirmation) {
    plantStrangers();
    std::vector<fs::path> photos;
    for (int n = 0; n < 3; ++n) photos.push_back(writePhoto(gallery, n, n));
    // The snapshot includes the planted strangers, so the later comparison also shows that none of
    // them was touched.
    auto before = galleryFiles();
    openFromMenu();
    settle();
    play(
        "click Canvas/Album/Cell2\nframes 2\nclick Canvas/Viewer/Delete\nframes 1\nexpect-active Canvas/Confirm\n"
        "click Canvas/Confirm/Box/No\nframes 1\nexpect-inactive Canvas/Confirm");
    EXPECT_EQ(galleryFiles().size(), before.size());
    play("click Canvas/Viewer/Delete\nframes 1\nclick Canvas/Confirm/Box/Yes\nframes 2");
    EXPECT_FALSE(fs::exists(photos[1]));
    EXPECT_EQ(galleryFiles().size(), before.size() - 1);
    for (auto& f : before)
        if (f != photos[1]) {
            // symlink_status looks at the link itself. Plain exists would follow it and report on
            // the file outside the gallery instead.
            EXPECT_TRUE(fs::exists(fs::symlink_status(f))) << f;
        }
    // The link's target must survive too, not only the link.
    EXPECT_TRUE(fs::exists(work / "outside.png"));
    EXPECT_EQ(count("Album: deleted " + photos[1].string() + "."), 1u);
    // The next one shows; deleting the rest leaves the empty state.
    EXPECT_EQ(album().photos().size(), 2u);
    // The viewer stays open after a deletion and moves to another photo, so Delete can be pressed
    // again without going back to the grid.
    play(
        "click Canvas/Viewer/Delete\nframes 1\nclick Canvas/Confirm/Box/Yes\nframes 2\n"
        "click Canvas/Viewer/Delete\nframes 1\nclick Canvas/Confirm/Box/Yes\nframes 2\n"
        "expect-inactive Canvas/Viewer\nexpect-active Canvas/Empty");
    // Three photos are gone and everything else is still there, although the album counts as
    // empty.
    EXPECT_EQ(galleryFiles().size(), before.size() - 3);
}

TEST_F(Album, APhotoThatVanishesOrIsDamagedIsLoggedAndLeftOut) {
    std::vector<fs::path> photos;
    for (int n = 0; n < 4; ++n) photos.push_back(writePhoto(gallery, n, n));
    // The name is valid and the content begins like a PNG, so only decoding can find the damage.
    // Rewriting the file also makes it the newest.
    std::ofstream(photos[1], std::ios::trunc) << "\x89PNG damaged";
    openFromMenu();
    // The damage shows only when the thumbnail is made, so the list drops from four to three
    // during this wait.
    settle();
    EXPECT_EQ(album().photos().size(), 3u);
    EXPECT_EQ(countStarting("Album: " + photos[1].string() + " is not a readable PNG"), 1u) << logText();
    // Gone while its neighbour is shown full screen: stepping to it skips it.
    play("click Canvas/Album/Cell2\nframes 3");
    // With the damaged photo left out the list is 0, 2, 3, which puts photo 2 in the second cell.
    EXPECT_EQ(album().photos()[size_t(album().shownIndex())].file, photos[2]);
    // Removed behind the album's back, so its list still names the file until the viewer tries to
    // show it.
    fs::remove(photos[3]);
    play("click Canvas/Viewer/Next\nframes 10");
    EXPECT_EQ(countStarting("Album: " + photos[3].string() + " is gone"), 1u) << logText();
    EXPECT_EQ(album().photos().size(), 2u);
    // Photo 3 was the last one, so with nothing after it the viewer ends up on photo 2 again.
    EXPECT_EQ(album().photos()[size_t(album().shownIndex())].file, photos[2]);
}

TEST_F(Album, AMissingOrUnreadableFolderShowsTheEmptyState) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    for (const Case& c : {Case{"missing", [&] { fs::remove_all(gallery); }, "it does not exist"},
                          Case{"a file",
                               [&] {
                                   fs::remove_all(gallery);
                                   std::ofstream(gallery) << "x";
                               },
                               "it is not a folder"}}) {
        SCOPED_TRACE(c.what);
        // The folder is spoilt before the game starts, so the album meets the problem when it
        // opens.
        c.make();
        openFromMenu();
        EXPECT_EQ(count("Album: the gallery folder " + gallery.string() + " cannot be shown: " + c.reason + "."), 1u)
            << logText();
        play("expect-active Canvas/Empty\nexpect-inactive Canvas/Album/Cell1");
        // The game is stopped before the folder is put right, and each case thus begins with its
        // own start and log.
        stop();
        // remove_all also removes a plain file, so this works for both cases and leaves a proper
        // empty folder.
        fs::remove_all(gallery);
        fs::create_directories(gallery);
    }
}

TEST_F(Album, LeavingMidDecodeStopsTheWorkers) {
    for (int n = 0; n < 60; ++n) writePhoto(gallery, n, n);
    openFromMenu();
    // Straight out again while thumbnails are still being made; the next scene loads cleanly.
    play("key escape\nwait 1.5\nexpect-scene MainMenu");
    {
        game::ThumbnailMaker maker(2);
        for (int n = 0; n < 60; ++n)
            maker.request({"p" + std::to_string(n),
                           gallery / ("photo-20261201-" + std::to_string(120000 + n) + "-" + (n < 10 ? "00" : "0") +
                                      std::to_string(n) + ".png"),
                           32, 18, false, nullptr});
    }  // destroyed mid-queue: joins without a result taken
}

TEST(AlbumNames, OnlyTheExportsNamesAreTheGames) {
    // The counter has at least three digits and may grow beyond that, as in 1234.
    for (const char* ok : {"photo-20261225-153000-001.png", "photo-20261225-153000-1234.png"})
        EXPECT_TRUE(rt::PhotoGallery::isOwnName(ok)) << ok;
    // Each name breaks one rule: the length of the counter or date, the extension, the capital
    // letter, a leading dot or letters for digits. Those with a slash matter most, as a name must
    // not lead to another folder.
    for (const char* no :
         {"photo-20261225-153000-01.png", "photo-20261225-153000-001.jpg", "Photo-20261225-153000-001.png",
          "photo-2026122-153000-001.png", "photo-20261225-153000-001.png/..", "../photo-20261225-153000-001.png",
          ".photo-20261225-153000-001.png", "photo-20261225-153000-abc.png", "photo-20261225-153000-00000000001.png"})
        EXPECT_FALSE(rt::PhotoGallery::isOwnName(no)) << no;
}

}  // namespace
}  // namespace reliability
