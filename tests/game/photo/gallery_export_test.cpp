// The gallery export: the calls it makes across the Java bridge, in order, with their
// arguments, and the handles it releases on success and on failure.
#include "game/config.h"
#include "photo_fixture.h"

namespace phototest {
namespace {

using game::ScreenShot;
using Kind = rt::JavaCall::Kind;

// Builds a three-channel picture in which red follows x, green follows y and blue alternates, so a
// flipped, shifted or channel-swapped copy doesn't compare equal.
rt::Texture2D stripes(int w, int h) {
    rt::Texture2D t(w, h);
    auto& px = t.pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data.data() + size_t(y) * px.stride() + size_t(x) * 3;
            // The cast wraps above 255, first at x = 37 or y = 24. The largest picture here is 30
            // by 20, which peaks at 203 and 209, so no two columns or rows share a value.
            p[0] = uint8_t(x * 7);
            p[1] = uint8_t(y * 11);
            p[2] = uint8_t((x + y) % 2 ? 255 : 0);
        }
    return t;
}

class GalleryExportTest : public PhotoTest {
protected:
    // The calls of the last export, as "Kind Class.member" lines, without their arguments.
    std::vector<std::string> shape() const {
        std::vector<std::string> out;
        for (auto& c : java->calls()) {
            // The last branch takes whatever the others don't name, so a new call kind would be
            // listed as "Release" until it gets its own branch.
            std::string k = c.kind == Kind::FindClass        ? "FindClass"
                            : c.kind == Kind::GetStaticField ? "GetStatic"
                            : c.kind == Kind::CallStatic     ? "CallStatic"
                            : c.kind == Kind::Call           ? "Call"
                            : c.kind == Kind::NewObject      ? "New"
                                                             : "Release";
            // A call without a member is listed by class alone, and one that raised ends in " !!",
            // so a list compared without that mark also proves that no call failed.
            out.push_back(k + " " + c.className + (c.member.empty() ? "" : "." + c.member) +
                          (c.error.empty() ? "" : " !!"));
        }
        return out;
    }
    // Both at() and std::get throw on a missing argument or one of another type, so a wrong call
    // fails the test instead of yielding an empty handle.
    static rt::JavaObject objectArg(const rt::JavaCall& c, size_t i) { return std::get<rt::JavaObject>(c.args.at(i)); }
    // The one call of that member (a failure when there are none or several).
    rt::JavaCall only(const std::string& member) const {
        // A function that returns a value can't use ASSERT, so a wrong count is recorded and the
        // test goes on, with an empty call if there was none.
        auto all = callsNamed(member);
        EXPECT_EQ(all.size(), 1u) << member;
        return all.empty() ? rt::JavaCall{} : all[0];
    }
};

TEST_F(GalleryExportTest, AnExportMakesTheCallsInOrderAndReleasesWhatTheTableSays) {
    rt::Texture2D photo = stripes(30, 20);
    std::string uri = ScreenShot::SaveImageToGallery(photo, "test", "test");

    const std::string media = "android.provider.MediaStore$Images$Media";
    const std::string factory = "android.graphics.BitmapFactory";
    const std::string activity = game::config::kActivityClass;
    // The factory class goes back as soon as the bitmap exists; the other handles go back after
    // the insert, newest first: bitmap, resolver, media class. The list assumes that no activity
    // is kept from an earlier test, or the activity lookup would be absent.
    EXPECT_EQ(shape(), (std::vector<std::string>{
                           "FindClass " + media,
                           "FindClass " + activity,
                           "GetStatic " + activity + ".currentActivity",
                           "Call " + activity + ".getContentResolver",
                           "FindClass " + factory,
                           "CallStatic " + factory + ".decodeByteArray",
                           "Release " + factory,
                           "CallStatic " + media + ".insertImage",
                           "Release android.graphics.Bitmap",
                           "Release android.content.ContentResolver",
                           "Release " + media,
                       }));
    // Kept for the life of the process: the activity and its player class.
    EXPECT_EQ(java->liveHandles(), 2u);
    EXPECT_TRUE(java->isLive(only("currentActivity").resultObject));

    // What insertImage returned, unchanged, naming the file that holds the photo.
    EXPECT_EQ(uri, only("insertImage").resultString);
    // The returned URI is resolved to a file and decoded again, which shows that the PNG step lost
    // no pixel, size or channel.
    fs::path file = java->fileForContentUri(uri);
    ASSERT_FALSE(file.empty());
    rt::PixelBuffer back = rt::png::decodeFile(file.string());
    EXPECT_EQ(back.width, 30);
    EXPECT_EQ(back.height, 20);
    ASSERT_EQ(back.channels, 3);
    EXPECT_EQ(back.data, photo.pixels().data);
}

TEST_F(GalleryExportTest, ArgumentsReachDecodeByteArrayAndInsertImageInTheirOrder) {
    rt::Texture2D photo = stripes(12, 9);
    ScreenShot::SaveImageToGallery(photo, "The title", "The description");

    rt::JavaCall decode = only("decodeByteArray");
    ASSERT_EQ(decode.args.size(), 3u);
    const auto& bytes = std::get<rt::JavaBytes>(decode.args[0]);
    // Encoding the same texture again has to give the same bytes, so this comparison relies on
    // encodePng being repeatable.
    EXPECT_EQ(bytes, photo.encodePng());
    // The two integers are the offset and the length: decoding starts at byte 0 and covers the
    // whole array.
    EXPECT_EQ(std::get<int32_t>(decode.args[1]), 0);
    EXPECT_EQ(std::get<int32_t>(decode.args[2]), static_cast<int32_t>(bytes.size()));

    rt::JavaCall insert = only("insertImage");
    rt::JavaObject resolver = only("getContentResolver").resultObject;
    rt::JavaObject bitmap = only("decodeByteArray").resultObject;
    ASSERT_EQ(insert.args.size(), 4u);
    ASSERT_TRUE(resolver);
    ASSERT_TRUE(bitmap);
    // The resolver and bitmap must be the very handles returned by the earlier calls, which ties
    // the three steps together.
    EXPECT_EQ(objectArg(insert, 0), resolver);
    EXPECT_EQ(objectArg(insert, 1), bitmap);
    EXPECT_EQ(std::get<std::string>(insert.args[2]), "The title");
    EXPECT_EQ(std::get<std::string>(insert.args[3]), "The description");
    // The title and description never make the file's name.
    fs::path file = java->fileForContentUri(insert.resultString);
    EXPECT_EQ(file.parent_path(), gallery);
    EXPECT_EQ(file.extension(), ".png");
}

// The first export reads the activity and keeps it; the second goes straight to
// getContentResolver. The live count therefore stays at 2 rather than growing with each export.
TEST_F(GalleryExportTest, TheActivityIsReadOnceOverTwoExports) {
    rt::Texture2D photo = stripes(8, 8);
    std::string first = ScreenShot::SaveImageToGallery(photo, "test", "test");
    std::string second = ScreenShot::SaveImageToGallery(photo, "test", "test");
    EXPECT_NE(first, second);
    EXPECT_EQ(callsNamed("currentActivity").size(), 1u);
    auto resolvers = callsNamed("getContentResolver");
    ASSERT_EQ(resolvers.size(), 2u);
    EXPECT_EQ(resolvers[0].target, resolvers[1].target);  // the kept activity
    // Activity() hands out the kept handle, and the unchanged read count below shows that asking
    // for it makes no further bridge call.
    EXPECT_EQ(ScreenShot::Activity(), resolvers[0].target);
    EXPECT_EQ(callsNamed("currentActivity").size(), 1u);
    EXPECT_EQ(java->liveHandles(), 2u);
    EXPECT_EQ(galleryEntries().size(), 2u);
}

// Only a successful read may be kept. If the failed one were remembered, the second export would
// have no activity to ask for a resolver.
TEST_F(GalleryExportTest, AFailedFirstReadOfTheActivityIsTriedAgainNextTime) {
    int reads = 0;
    java->fault = [&](const rt::JavaCall& c) -> std::string {
        // The member is tested first, so reads counts only activity lookups: the first one raises
        // and later ones pass. An empty string lets the call through.
        if (c.member == "currentActivity" && reads++ == 0) return "java.lang.IllegalStateException: no activity yet";
        return "";
    };
    rt::Texture2D photo = stripes(8, 8);
    EXPECT_THROW(ScreenShot::SaveImageToGallery(photo, "test", "test"), rt::JavaError);
    EXPECT_EQ(java->liveHandles(), 0u);  // the media class and the player class went back
    std::string uri = ScreenShot::SaveImageToGallery(photo, "test", "test");
    EXPECT_FALSE(uri.empty());
    // The failed lookup is recorded too, so two calls means one failure and one retry.
    EXPECT_EQ(callsNamed("currentActivity").size(), 2u);
    EXPECT_EQ(java->liveHandles(), 2u);
}

// Every step that can raise: the export passes the error on, having released what it made.
struct RaisingStep {
    const char* name;
    const char* member;
    // It is 2 in every case below because each of these steps comes after the activity has been
    // read, and a later failure doesn't give the activity up.
    size_t liveAfter;  // handles still held: the activity and its player class once read
};

void PrintTo(const RaisingStep& s, std::ostream* os) { *os << s.name; }

class RaisingStepTest : public GalleryExportTest, public ::testing::WithParamInterface<RaisingStep> {};

// The handles to give back depend on the step. When getContentResolver raises, only the media
// class has to go; when insertImage raises, the bitmap, resolver and media class do, the factory
// class having gone already.
TEST_P(RaisingStepTest, PassesTheErrorOnAfterReleasingWhatItMade) {
    const RaisingStep& step = GetParam();
    java->fault = [&](const rt::JavaCall& c) -> std::string {
        return c.member == step.member ? std::string("java.lang.RuntimeException: ") + step.member : "";
    };
    rt::Texture2D photo = stripes(8, 8);
    try {
        ScreenShot::SaveImageToGallery(photo, "test", "test");
        // Reached only if the export swallowed the error, which would leave its caller unable to
        // tell that nothing was saved.
        ADD_FAILURE() << "no error";
    } catch (const rt::JavaError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("java.lang.RuntimeException: ") + step.member);
    }
    EXPECT_EQ(java->liveHandles(), step.liveAfter);
    // Nothing released twice, and the media class released last.
    std::vector<rt::JavaCall> releases;
    for (auto& c : java->calls())
        if (c.kind == Kind::Release) releases.push_back(c);
    // An error on a release entry would mean a handle given back when it was no longer live, which
    // the live count alone might not show.
    for (auto& r : releases) EXPECT_TRUE(r.error.empty()) << r.text();
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(releases.back().className, "android.provider.MediaStore$Images$Media");
    EXPECT_TRUE(galleryEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(Photo, RaisingStepTest,
                         ::testing::Values(RaisingStep{"ContentResolver", "getContentResolver", 2},
                                           RaisingStep{"DecodeByteArray", "decodeByteArray", 2},
                                           RaisingStep{"InsertImage", "insertImage", 2}),
                         [](const ::testing::TestParamInfo<RaisingStep>& p) { return std::string(p.param.name); });

// A full disk is not a Java exception here: insertImage gives back an empty string. The export
// must still release its handles, and no partial file may remain in the gallery.
TEST_F(GalleryExportTest, AnEmptyResultFromInsertImageIsReturnedUnchanged) {
    java->setGalleryFault([](rt::FileStep s) { return s == rt::FileStep::Write ? ENOSPC : 0; });
    rt::Texture2D photo = stripes(8, 8);
    EXPECT_EQ(ScreenShot::SaveImageToGallery(photo, "test", "test"), "");
    EXPECT_EQ(java->liveHandles(), 2u);
    EXPECT_TRUE(galleryEntries().empty());
}

// Calls the conversion step by itself. It never reads the activity, so the live count is 1 for the
// bitmap, without the two handles a whole export keeps.
TEST_F(GalleryExportTest, TheBitmapCarriesTheTexturesPixels) {
    rt::Texture2D photo = stripes(10, 6);
    rt::JavaObject bitmap = ScreenShot::Texture2DToAndroidBitmap(photo);
    ASSERT_TRUE(bitmap);
    const rt::PixelBuffer* px = java->bitmapPixels(bitmap);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px->width, 10);
    EXPECT_EQ(px->height, 6);
    EXPECT_EQ(px->data, photo.pixels().data);
    // Only the bitmap is left for the caller; the factory's class handle went back.
    EXPECT_EQ(java->liveHandles(), 1u);
    // The caller owns the returned bitmap and has to release it, as SaveImageToGallery does after
    // the insert.
    java->release(bitmap);
}

}  // namespace
}  // namespace phototest
