// The Java bridge on the desktop: calls as the game makes them, Android's errors, releases,
// and the gallery file that insertImage writes.
#include <gtest/gtest.h>

#include <regex>

#include "game/config.h"
#include "rt/app.h"
#include "rt/desktop_java_bridge.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "support/java_bridge_contract.h"
#include "support/platform_test_util.h"

namespace {

// The desktop bridge under the contract every bridge keeps.
struct DesktopSide {
    // A member and not a local of make(), because the bridge is given its address and uses it
    // after make() has returned.
    rt::App app;
    void setUp() {}
    void tearDown() {}
    std::unique_ptr<rt::JavaBridge> make() {
        // The exit hook is empty and the gallery path is a fixed name in the temporary folder, not
        // a TempDir, so nothing here would clean up photos written under it.
        return std::make_unique<rt::DesktopJavaBridge>(rt::DesktopJavaBridge::Config{
            .galleryDir = std::filesystem::temp_directory_path() / "dressup-contract-unused",
            .activityClass = game::config::kActivityClass,
            .app = &app,
            .exitHook = {}});
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, JavaBridgeContract, DesktopSide);

using platformtest::listDir;
using platformtest::ScopedEnv;
using platformtest::TempDir;
using platformtest::writeFile;
using Kind = rt::JavaCall::Kind;

// The $ is how Java names a nested class at run time: Media inside Images inside MediaStore.
constexpr const char* kMedia = "android.provider.MediaStore$Images$Media";

// Makes a small RGB picture, rows from the top and the three channels side by side. The steps of
// 40, 7 and 90 differ, so mixed-up columns, rows or channels show up in a comparison. Values wrap
// at 256: x=6, y=4, c=2 gives 240+28+180=448, stored as 192.
rt::PixelBuffer picture(int w, int h) {
    rt::PixelBuffer p;
    p.width = w;
    p.height = h;
    p.channels = 3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) p.data.push_back(static_cast<uint8_t>(x * 40 + y * 7 + c * 90));
    return p;
}

// Part of the photo export, as the game's gallery code does it.
std::string exportPhoto(rt::JavaBridge& j, const rt::PixelBuffer& px, const std::string& title,
                        const std::string& description) {
    // One export makes ten bridge calls, and the tests rely on their number and order: three class
    // lookups, a field read, the resolver, the decode, insertImage and three releases. Encoding
    // the PNG is not a bridge call. A change here shifts the indexes used in the recording test.
    rt::JavaObject media = j.findClass(kMedia);
    rt::JavaObject player = j.findClass(game::config::kActivityClass);
    rt::JavaObject activity = j.getStaticObjectField(player, "currentActivity");
    rt::JavaObject resolver = j.callObject(activity, "getContentResolver");
    rt::JavaBytes bytes = rt::png::encode(px);
    rt::JavaObject factory = j.findClass("android.graphics.BitmapFactory");
    rt::JavaObject bitmap =
        j.callStaticObject(factory, "decodeByteArray", {bytes, int32_t{0}, static_cast<int32_t>(bytes.size())});
    // The factory is not needed once the bitmap exists. The player class, the activity and the
    // bitmap are not released in this function, so each export leaves three handles live.
    j.release(factory);
    // A null from Java arrives here as an empty string, which is how callers see that an export
    // failed.
    std::string uri = j.callStaticString(media, "insertImage", {resolver, bitmap, title, description});
    j.release(resolver);
    j.release(media);
    return uri;
}

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::logging::setQuiet(true);
        // A bridge keeps no calls unless asked to, so calls() would stay empty without this.
        j.recordCalls(true);
        // Stands in for the browser: addresses land in opened and the test checks them there.
        app.setUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    std::string saveToGallery(const rt::PixelBuffer& px, const std::string& title, const std::string& description) {
        return exportPhoto(j, px, title, description);
    }

    TempDir dir;
    std::filesystem::path gallery = dir / "Pictures" / "DressUp";
    rt::App app;
    std::vector<std::string> opened;
    std::vector<int> exits;
    // Declared last because its configuration uses gallery, app and exits, which must be built
    // first. It is also destroyed first, while they still exist. The exit hook notes the code
    // instead of ending the test process.
    rt::DesktopJavaBridge j{
        {.galleryDir = gallery, .activityClass = game::config::kActivityClass, .app = &app, .exitHook = [this](int c) {
             exits.push_back(c);
         }}};
};

TEST_F(JavaBridgeTest, APhotoExportRecordsEveryCallAndWritesOneWholePng) {
    rt::PixelBuffer px = picture(7, 5);
    std::string uri = saveToGallery(px, "test", "test");
    EXPECT_TRUE(std::regex_match(uri, std::regex("content://media/external/images/media/[0-9]+"))) << uri;

    std::vector<std::string> files = listDir(gallery);
    ASSERT_EQ(files.size(), 1u);
    // The name is made of digits alone apart from its fixed parts. The title "test" does not
    // appear in it.
    EXPECT_TRUE(std::regex_match(files[0], std::regex("photo-[0-9]{8}-[0-9]{6}-[0-9]{3}\\.png"))) << files[0];
    EXPECT_EQ(j.fileForContentUri(uri), gallery / files[0]);
    rt::PixelBuffer back = rt::png::decodeFile((gallery / files[0]).string());
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    ASSERT_EQ(back.channels, 3);
    // PNG is lossless, so the pixels read back from the gallery must equal the source byte for
    // byte.
    EXPECT_EQ(back.data, px.data);

    auto calls = j.calls();
    std::vector<std::string> shape;
    for (auto& c : calls) shape.push_back(c.text().substr(0, c.text().find('(')));
    // ASSERT and not EXPECT, because the checks below index up to calls[9] and would run off a
    // shorter record.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls[0].kind, Kind::FindClass);
    EXPECT_EQ(calls[0].className, kMedia);
    EXPECT_EQ(calls[2].member, "currentActivity");
    EXPECT_EQ(calls[3].member, "getContentResolver");
    // decodeByteArray(bytes, 0, length), in that order
    const auto& decode = calls[5];
    EXPECT_EQ(decode.member, "decodeByteArray");
    ASSERT_EQ(decode.args.size(), 3u);
    // The length is compared with the size of the recorded array, so the call must pass the whole
    // PNG and not part of it.
    size_t n = std::get<rt::JavaBytes>(decode.args[0]).size();
    EXPECT_EQ(std::get<int32_t>(decode.args[1]), 0);
    EXPECT_EQ(std::get<int32_t>(decode.args[2]), static_cast<int32_t>(n));
    EXPECT_EQ(calls[6].kind, Kind::Release);
    EXPECT_EQ(calls[6].target, calls[4].resultObject);  // the factory class
    // insertImage(resolver, bitmap, title, description), in that order
    const auto& insert = calls[7];
    EXPECT_EQ(insert.member, "insertImage");
    ASSERT_EQ(insert.args.size(), 4u);
    // Arguments are compared with the handles that earlier calls returned, which proves that the
    // resolver and the bitmap were passed on and not looked up again.
    EXPECT_EQ(std::get<rt::JavaObject>(insert.args[0]), calls[3].resultObject);
    EXPECT_EQ(std::get<rt::JavaObject>(insert.args[1]), decode.resultObject);
    EXPECT_EQ(std::get<std::string>(insert.args[2]), "test");
    EXPECT_EQ(std::get<std::string>(insert.args[3]), "test");
    EXPECT_EQ(insert.resultString, uri);
    EXPECT_EQ(calls[8].target, calls[3].resultObject);  // resolver released, then the class
    EXPECT_EQ(calls[9].target, calls[0].resultObject);

    // Left live: the player class, the activity and the bitmap (as the game keeps them).
    EXPECT_EQ(j.liveHandles(), 3u);
    // An export makes six handles (media, player, activity, resolver, factory, bitmap) and
    // releases three of them, which leaves the three counted above.
    EXPECT_TRUE(j.isLive(calls[2].resultObject));
    EXPECT_TRUE(j.isLive(decode.resultObject));
    EXPECT_FALSE(j.isLive(calls[0].resultObject));
}

TEST_F(JavaBridgeTest, TwoPhotosGiveTwoFilesAndTwoAddresses) {
    // Both photos have the same title and description, so neither the file name nor the address
    // may depend on those alone.
    std::string a = saveToGallery(picture(3, 3), "test", "test");
    std::string b = saveToGallery(picture(4, 2), "test", "test");
    EXPECT_NE(a, b);
    EXPECT_EQ(listDir(gallery).size(), 2u);
    EXPECT_NE(j.fileForContentUri(a), j.fileForContentUri(b));
}

// A whole session of photos through a bridge as the game makes one: nothing of them is kept
// (each decodeByteArray call carries the whole PNG).
TEST_F(JavaBridgeTest, ABridgeKeepsNoRecordOfItsCallsUnlessATestAsksForOne) {
    // A second bridge, because the fixture's own one has recording switched on in SetUp.
    rt::DesktopJavaBridge game{
        {.galleryDir = gallery, .activityClass = game::config::kActivityClass, .app = &app, .exitHook = {}}};
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(exportPhoto(game, picture(64, 48), "test", "test").empty());
    // Twenty exports in quick succession must each get a name of their own. A clash would leave
    // fewer files.
    EXPECT_EQ(listDir(gallery).size(), 20u);
    EXPECT_TRUE(game.calls().empty()) << game.calls().size() << " calls kept";
    // A test's record, and turning it off again forgets it.
    game.recordCalls(true);
    exportPhoto(game, picture(2, 2), "test", "test");
    // Ten is the count of a single export: the twenty made before recording was switched on are
    // not in it.
    EXPECT_EQ(game.calls().size(), 10u);
    game.recordCalls(false);
    EXPECT_TRUE(game.calls().empty());
}

TEST_F(JavaBridgeTest, TitleAndDescriptionNeverMakeAPath) {
    // Covers parent steps, absolute paths, both kinds of slash, a NUL byte and a very long title.
    // The length 8 is given because a string made from the bare literal would stop at the NUL and
    // keep just "nul".
    const std::vector<std::pair<std::string, std::string>> evil = {{"../../escaped", "../escaped"},
                                                                   {"/etc/passwd", "/tmp/x"},
                                                                   {"a/b\\c", std::string("nul\0byte", 8)},
                                                                   {"..", "."},
                                                                   {std::string(5000, 'x'), ""}};
    // Odd text is no reason to refuse a photo: each export must succeed, and the text must simply
    // have no influence on where the file goes.
    for (auto& [title, description] : evil) EXPECT_FALSE(saveToGallery(picture(2, 2), title, description).empty());
    EXPECT_EQ(listDir(gallery).size(), evil.size());
    for (auto& f : listDir(gallery))
        EXPECT_TRUE(std::regex_match(f, std::regex("photo-[0-9]{8}-[0-9]{6}-[0-9]{3}\\.png"))) << f;
    // Nothing above the gallery folder.
    EXPECT_EQ(listDir(dir.path()), std::vector<std::string>{"Pictures"});
    // An export that followed "../escaped" from the gallery would leave a second entry in this
    // folder.
    EXPECT_EQ(listDir(dir / "Pictures"), std::vector<std::string>{"DressUp"});
}

// One way for saving to fail: the step at which it happens and the errno value that step reports.
// The text in what becomes the name of the test.
struct WriteFault {
    const char* what;
    rt::FileStep step;
    int error;
};

// Takes the parameter through WithParamInterface because JavaBridgeTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class JavaBridgeGalleryFault : public JavaBridgeTest, public ::testing::WithParamInterface<WriteFault> {};

TEST_P(JavaBridgeGalleryFault, AFailedWriteGivesAnEmptyResultAndLeavesNoFile) {
    auto f = GetParam();
    // The hook is asked at each step of writing a file. 0 lets the step go on and another value
    // makes it fail with that error. With FullDisk, for example, the folder and the file can still
    // be opened and the write then gives ENOSPC.
    j.setGalleryFault([f](rt::FileStep s) { return s == f.step ? f.error : 0; });
    rt::LogCapture log;
    // The failure comes back as an empty address and not as a JavaError, so the export runs on to
    // its releases.
    EXPECT_EQ(saveToGallery(picture(5, 5), "test", "test"), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Failed to insert image"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(listDir(gallery).empty());
    // Handles are released just the same, and the next photo works.
    EXPECT_EQ(j.liveHandles(), 3u);
    // An empty function removes the fault, so the next export on the same bridge shows that the
    // failure left nothing behind that blocks it.
    j.setGalleryFault({});
    EXPECT_FALSE(saveToGallery(picture(5, 5), "test", "test").empty());
    EXPECT_EQ(listDir(gallery).size(), 1u);
}

// The names must be unique and hold only letters and digits, since they become part of the test
// names.
INSTANTIATE_TEST_SUITE_P(Faults, JavaBridgeGalleryFault,
                         ::testing::Values(WriteFault{"FullDisk", rt::FileStep::Write, ENOSPC},
                                           WriteFault{"ReadOnlyFolder", rt::FileStep::Open, EROFS},
                                           WriteFault{"NoFolder", rt::FileStep::CreateFolder, EACCES},
                                           WriteFault{"FlushFails", rt::FileStep::Sync, EIO}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(JavaBridgeTest, APhotoCutShortNeverShowsUpHalfWritten) {
    // Stops the save at the rename, when the data has been written but the file does not yet have
    // its final name.
    j.setGalleryFault([](rt::FileStep s) { return s == rt::FileStep::Rename ? rt::kCrashHere : 0; });
    saveToGallery(picture(5, 5), "test", "test");
    // Unlike after an ordinary failure, leftovers are allowed here, but only under a name with a
    // leading dot. An empty folder passes as well.
    for (auto& f : listDir(gallery)) EXPECT_EQ(f[0], '.') << "a visible file after a crash: " << f;
}

TEST_F(JavaBridgeTest, AGalleryThatCannotBeMadeGivesAnEmptyResult) {
    writeFile(dir / "blocker", "x");
    // The parent of the gallery is a plain file, so creating the folder fails in the file system
    // itself, without an injected fault. Unlike missing permissions, this also stops a test run as
    // root.
    j.setGalleryDir(dir / "blocker" / "DressUp");
    EXPECT_EQ(saveToGallery(picture(2, 2), "test", "test"), "");
}

TEST_F(JavaBridgeTest, BytesThatAreNoImageDecodeToNull) {
    rt::JavaObject factory = j.findClass("android.graphics.BitmapFactory");
    rt::JavaBytes junk = {1, 2, 3, 4, 5};
    // Bad image data gives a null handle and no exception. An exception is kept for a region that
    // does not fit the array.
    EXPECT_FALSE(j.callStaticObject(factory, "decodeByteArray", {junk, int32_t{0}, int32_t{5}}));
    rt::JavaBytes png = rt::png::encode(picture(2, 2));
    // Half of a real PNG still has the right signature at its start, so a check of the first bytes
    // alone would accept it.
    rt::JavaBytes torn(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    EXPECT_FALSE(j.callStaticObject(factory, "decodeByteArray", {torn, int32_t{0}, static_cast<int32_t>(torn.size())}));
    rt::JavaBytes flipped = png;
    // A PNG ends with a 12-byte end chunk, and the 4 bytes before that are the checksum of the
    // image data chunk. 20 bytes from the end is therefore within the last 4 bytes of that chunk's
    // data.
    flipped[flipped.size() - 20] ^= 0x40;  // inside the image data: its checksum no longer fits
    EXPECT_FALSE(
        j.callStaticObject(factory, "decodeByteArray", {flipped, int32_t{0}, static_cast<int32_t>(png.size())}));
    // The end chunk has no data: 4 bytes of length, 4 of type and 4 of checksum make the 12 cut
    // off here. The image data before it is whole, so only the missing end can cause the null.
    rt::JavaBytes noEnd(png.begin(), png.end() - 12);  // the end chunk is missing
    EXPECT_FALSE(
        j.callStaticObject(factory, "decodeByteArray", {noEnd, int32_t{0}, static_cast<int32_t>(noEnd.size())}));
    // A null bitmap makes insertImage give null, as on Android.
    rt::JavaObject media = j.findClass(kMedia);
    rt::JavaObject resolver = j.callObject(
        j.getStaticObjectField(j.findClass(game::config::kActivityClass), "currentActivity"), "getContentResolver");
    // The class and the resolver are good handles, so the empty result comes from the null bitmap
    // alone.
    EXPECT_EQ(j.callStaticString(media, "insertImage", {resolver, rt::JavaObject{}, "t", "d"}), "");
    EXPECT_TRUE(listDir(gallery).empty());
}

TEST_F(JavaBridgeTest, ABitmapIsTheImageOfItsBytesAndMayComeFromTheMiddleOfAnArray) {
    rt::PixelBuffer px = picture(6, 4);
    rt::JavaBytes png = rt::png::encode(px);
    // Three foreign bytes in front and one behind. A decoder that ignored the offset would start
    // on 0xee and find no PNG signature.
    rt::JavaBytes padded(3, 0xee);
    padded.insert(padded.end(), png.begin(), png.end());
    padded.push_back(0xee);
    rt::JavaObject factory = j.findClass("android.graphics.BitmapFactory");
    rt::JavaObject bitmap =
        j.callStaticObject(factory, "decodeByteArray", {padded, int32_t{3}, static_cast<int32_t>(png.size())});
    // The checks below need a bitmap, so a null handle ends the test here.
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(j.classOf(bitmap), "android.graphics.Bitmap");
    const rt::PixelBuffer* back = j.bitmapPixels(bitmap);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 6);
    EXPECT_EQ(back->height, 4);
    EXPECT_EQ(back->data, px.data);
    // A live handle that is not a bitmap gives a null pointer, so callers must check the result
    // before using it.
    EXPECT_EQ(j.bitmapPixels(factory), nullptr);
}

TEST_F(JavaBridgeTest, ARegionOutsideTheArrayIsAnAndroidError) {
    rt::JavaObject factory = j.findClass("android.graphics.BitmapFactory");
    rt::JavaBytes png = rt::png::encode(picture(2, 2));
    int32_t n = static_cast<int32_t>(png.size());
    // With n bytes in the array: one byte too long, a start before the array, a start at 1 that
    // makes the end n+1, and a negative length. The array itself is a good PNG, so only the region
    // can be the cause.
    for (auto [offset, length] : std::vector<std::pair<int32_t, int32_t>>{{0, n + 1}, {-1, n}, {1, n}, {0, -1}}) {
        try {
            j.callStaticObject(factory, "decodeByteArray", {png, offset, length});
            // Reached only if the call did not throw. The loop then goes on, so one run reports
            // each pair that was let through.
            ADD_FAILURE() << offset << "," << length;
        } catch (const rt::JavaError& e) {
            // rfind with position 0 tests only whether the message starts with this text. What
            // follows depends on the pair and is left open.
            EXPECT_EQ(std::string(e.what()).rfind("java.lang.ArrayIndexOutOfBoundsException: length=", 0), 0u)
                << e.what();
        }
    }
}

TEST_F(JavaBridgeTest, TheRateLinkIntentOpensTheAddress) {
    const std::string link = "https://play.google.com/store/apps/details?id=a.b.c";
    rt::JavaObject uriClass = j.findClass("android.net.Uri");
    // The link passes through three objects: parse wraps it in a Uri, the Intent joins that with
    // the action, and startActivity takes the address out again and gives it to the app's opener.
    rt::JavaObject uri = j.callStaticObject(uriClass, "parse", {link});
    rt::JavaObject intentClass = j.findClass("android.content.Intent");
    std::string action = j.getStaticStringField(intentClass, "ACTION_VIEW");
    EXPECT_EQ(action, "android.intent.action.VIEW");
    rt::JavaObject intent = j.newObject("android.content.Intent", {action, uri});
    EXPECT_EQ(j.classOf(intent), "android.content.Intent");
    rt::JavaObject activity = j.getStaticObjectField(j.findClass(game::config::kActivityClass), "currentActivity");
    j.callVoid(activity, "startActivity", {intent});
    EXPECT_EQ(opened, std::vector<std::string>{link});
}

TEST_F(JavaBridgeTest, AnIntentNobodyCanHandleIsAnAndroidError) {
    rt::JavaObject activity = j.getStaticObjectField(j.findClass(game::config::kActivityClass), "currentActivity");
    rt::JavaObject uri = j.callStaticObject(j.findClass("android.net.Uri"), "parse", {"market://details?id=a.b.c"});
    rt::JavaObject intent = j.newObject("android.content.Intent", {"android.intent.action.VIEW", uri});
    // The action is right, but market: is not among the schemes that App hands on. The refusal
    // reaches the caller as a JavaError, since startActivity has no result that could report it.
    EXPECT_THROW(j.callVoid(activity, "startActivity", {intent}), rt::JavaError);
    // The same address with another action, so here the action has to be named in the error. The
    // text is compared whole, including the act= and dat= parts.
    rt::JavaObject other = j.newObject("android.content.Intent", {"android.intent.action.SEND", uri});
    try {
        j.callVoid(activity, "startActivity", {other});
        FAIL();
    } catch (const rt::JavaError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "android.content.ActivityNotFoundException: No Activity found to handle Intent { "
                  "act=android.intent.action.SEND dat=market://details?id=a.b.c }");
    }
    // An activity is not an Intent.
    EXPECT_THROW(j.callVoid(activity, "startActivity", {activity}), rt::JavaError);
    // None of the three failed calls may have reached the opener, not even before the error was
    // thrown.
    EXPECT_TRUE(opened.empty());
}

TEST_F(JavaBridgeTest, SystemExitGoesToTheExitHook) {
    j.callStaticVoid(j.findClass("java.lang.System"), "exit", {int32_t{0}});
    // One entry of value 0: the hook ran exactly once and got the code from the Java call.
    EXPECT_EQ(exits, std::vector<int>{0});
}

struct GalleryDirCase {
    const char* what;
    // nullopt means that no file is written at all, which is different from a file without a
    // usable entry.
    std::optional<std::string> userDirs;  // contents of user-dirs.dirs
    bool xdgConfigHome;  // the file lives under $XDG_CONFIG_HOME
    std::string expected;  // below the temporary $HOME
};

class DefaultGallery : public ::testing::TestWithParam<GalleryDirCase> {};

TEST_P(DefaultGallery, FollowsTheUsersPicturesFolder) {
    TempDir home;
    auto c = GetParam();
    // The file is put where the lookup should find it: in the folder named by XDG_CONFIG_HOME, or
    // in .config below the home folder when that variable is not set.
    std::filesystem::path config = c.xdgConfigHome ? home / "cfg" : home / ".config";
    if (c.userDirs) {
        std::filesystem::create_directories(config);
        writeFile(config / "user-dirs.dirs", *c.userDirs);
    }
    // HOME points into the temporary folder, so the real user's settings and pictures play no
    // part.
    ScopedEnv h("HOME", home.path().string());
    // In the other cases nullopt takes the variable away. A value from the machine running the
    // test would otherwise send the lookup to another folder.
    ScopedEnv x("XDG_CONFIG_HOME",
                c.xdgConfigHome ? std::optional<std::string>((home / "cfg").string()) : std::nullopt);
    EXPECT_EQ(rt::defaultGalleryDir(), home.path() / c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultGallery,
    ::testing::Values(
        GalleryDirCase{"NoFile", std::nullopt, false, "Pictures/DressUp"},
        GalleryDirCase{"HomeRelative",
                       "# generated\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", false,
                       "Bilder/DressUp"},
        GalleryDirCase{"UnderXdgConfigHome", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n", true, "Fotos/DressUp"},
        GalleryDirCase{"EscapedSpace", "XDG_PICTURES_DIR=\"$HOME/My\\ Pics\"\n", false, "My Pics/DressUp"},
        GalleryDirCase{"Unquoted", "XDG_PICTURES_DIR=$HOME/Bilder\n", false, "Pictures/DressUp"},
        GalleryDirCase{"RelativeIgnored", "XDG_PICTURES_DIR=\"Bilder\"\n", false, "Pictures/DressUp"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
