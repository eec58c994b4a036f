// The Android classes the game uses, on the desktop, behaving as they do on a phone.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <libdeflate.h>

#include "rt/app.h"
#include "rt/desktop_java_bridge.h"
#include "rt/home_folder.h"
#include "rt/java_bridge.h"
#include "rt/log.h"
#include "rt/platform_services.h"
#include "rt/screen.h"
#include "rt/services.h"
#include "rt/settings.h"

namespace rt {
namespace fs = std::filesystem;

namespace {

// Answers the game's Java calls from a table of C++ functions, with handles standing in for Java
// references. perform() resolves the class or the target object, find() picks the table row whose
// name, return kind and arguments fit, and the row's function stores its result in the call.
// Objects stay in `live` under their handle until it is released, and a bad call throws JavaError
// with a message worded like Android's. For a photo, the PNG bytes are checked by decodeByteArray,
// kept with the bitmap and written to the gallery by insertImage, which hands back a content
// address that leads to the file.
constexpr const char* kSystem = "java.lang.System";
constexpr const char* kUri = "android.net.Uri";
constexpr const char* kIntent = "android.content.Intent";
constexpr const char* kActivityBase = "android.app.Activity";
constexpr const char* kResolver = "android.content.ContentResolver";
constexpr const char* kBitmapFactory = "android.graphics.BitmapFactory";
constexpr const char* kBitmap = "android.graphics.Bitmap";
constexpr const char* kMedia = "android.provider.MediaStore$Images$Media";
constexpr const char* kActionView = "android.intent.action.VIEW";

// Superclasses, for matching object arguments to parameter types. The game's own activity
// class (given in the bridge's configuration) derives from Activity.
const char* superOf(const std::string& cls, const std::string& activityClass) {
    // The configured activity is tested first, since its name is known only at run time. A class
    // without a line of its own here derives directly from Object.
    if (!activityClass.empty() && cls == activityClass) return kActivityBase;
    if (cls == kActivityBase) return "android.content.Context";
    if (cls == "java.lang.Object") return nullptr;
    return "java.lang.Object";
}
// Walks up from `cls` until it meets `wanted`. The game's activity passes as an Activity, a
// Context or an Object; the walk ends because Object has no superclass.
bool isA(const std::string& cls, const std::string& wanted, const std::string& activityClass) {
    for (std::string c = cls;;) {
        if (c == wanted) return true;
        const char* s = superOf(c, activityClass);
        if (!s) return false;
        c = s;
    }
}

bool knownClass(const std::string& name, const std::string& activityClass) {
    if (!activityClass.empty() && name == activityClass) return true;
    static const char* const known[] = {
        kSystem,        kUri,    kIntent, kActivityBase,      "android.content.Context", kResolver,
        kBitmapFactory, kBitmap, kMedia,  "java.lang.Object", "java.lang.String"};
    for (auto* k : known)
        if (name == k) return true;
    return false;
}

// The form used in JNI signatures: "android.net.Uri" becomes "Landroid/net/Uri;".
std::string jniName(const std::string& cls) {
    std::string s = "L";
    for (char c : cls) s += c == '.' ? '/' : c;
    return s + ";";
}

// Writes on the gallery never use the title or description: a name is ours alone.
std::string photoName(int counter) {
    DateTime t = now();
    char buf[64];
    // The time goes down to the second and the counter tells apart photos within one second. It is
    // padded to three digits, so 7 gives "007", and simply grows longer from 1000 on.
    std::snprintf(buf, sizeof buf, "photo-%04d%02d%02d-%02d%02d%02d-%03d.png", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, counter);
    return buf;
}

// A photo write cut short (the process killed mid-write) leaves its hidden temporary file
// behind, under a name no later photo takes; one that no live write holds goes.
void removeDeadPhotoWrites(const std::filesystem::path& dir) { removeDeadTempFiles(dir, "photo-"); }

// A value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path", shell-quoted.
std::string userDirValue(const std::string& raw, const std::string& home) {
    std::string v = raw;
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.pop_back();
    // The length is tested first because a lone quote is both the first and the last character. A
    // value without its quotes gives an empty result.
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return {};
    v = v.substr(1, v.size() - 2);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\' && i + 1 < v.size()) out += v[++i];
        else out += v[i];
    }
    if (out == "$HOME") return home;
    // Five characters are cut off and the slash stays: with the home "/home/me", "$HOME/Pictures"
    // gives "/home/me/Pictures". A name that merely begins with $HOME, or a relative path, falls
    // through to the empty result, and the caller then uses its default.
    if (out.rfind("$HOME/", 0) == 0) return home + out.substr(5);
    if (!out.empty() && out[0] == '/') return out;
    return {};
}

// The first three bytes are widened to unsigned before the shift; as a plain int, a first byte of
// 0x80 or more would be shifted into the sign bit.
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Checks a PNG's structure (signature, every chunk's length and CRC, a sane header, image
// data, the end chunk) without decoding its pixels: a photo's bitmap only passes through to
// the media store, which writes these very bytes, so the full decode waits until someone
// asks for the pixels. Empty when the bytes are a PNG; otherwise what is wrong.
std::string pngProblem(const uint8_t* d, size_t n, int& width, int& height) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 8 || std::memcmp(d, sig, 8) != 0) return "no PNG signature";
    size_t pos = 8;
    bool header = false, data = false;
    while (true) {
        // A chunk takes 12 bytes besides its data: 4 each for length, type and checksum. `pos`
        // never passes `n`, so the subtraction cannot wrap.
        if (n - pos < 12) return "the data ends inside a chunk";
        uint32_t len = be32(d + pos);
        // Written as a subtraction so that a huge length cannot overflow a sum. Once it passes,
        // the checksum and the data read below lie inside the buffer.
        if (len > n - pos - 12) return "a chunk runs past the end of the data";
        const uint8_t* type = d + pos + 4;
        uint32_t crc = be32(d + pos + 8 + len);
        // The checksum covers the type and the data but not the length, hence len + 4 bytes
        // counted from the type.
        if (libdeflate_crc32(0, type, len + 4) != crc) return "a chunk's checksum is wrong";
        std::string t(reinterpret_cast<const char*>(type), 4);
        if (!header) {
            if (t != "IHDR" || len != 13) return "the first chunk is not the image header";
            const uint8_t* h = type + 4;
            uint32_t w = be32(h), hh = be32(h + 4);
            int depth = h[8], color = h[9];
            // The PNG standard allows only certain bit depths for each colour type: grey takes 1
            // to 16, palette images at most 8, and the others 8 or 16.
            bool depthOk = (color == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                           (color == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                           ((color == 2 || color == 4 || color == 6) && (depth == 8 || depth == 16));
            // The upper limit is the standard's own and also makes the casts to int below exact.
            if (w == 0 || hh == 0 || w > 0x7fffffff || hh > 0x7fffffff) return "the image has no size";
            // Bytes 10 and 11 name the compression and filter methods, for which the standard
            // defines only 0; byte 12 is the interlacing, 0 or 1.
            if (!depthOk || h[10] != 0 || h[11] != 0 || h[12] > 1) return "the image header is not valid";
            width = static_cast<int>(w);
            height = static_cast<int>(hh);
            header = true;
        } else if (t == "IDAT") {
            data = true;
        } else if (t == "IEND") {
            // The end chunk finishes the check, and bytes after it are not looked at.
            return data ? "" : "there is no image data";
        }
        // The 13-byte header, for example, moves the position from 8 to 33.
        pos += 12 + len;
    }
}

}  // namespace

fs::path defaultGalleryDir(const std::string& subfolder) {
    const std::string home = homeFolder().string();
    // Without a home folder there is no default; the empty path makes insertImage() fail with a
    // logged reason.
    if (home.empty()) return {};
    const char* xdgConfig = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and ~/.config is used.
    fs::path config = xdgConfig && xdgConfig[0] == '/' ? fs::path(xdgConfig) : fs::path(home) / ".config";
    // A file that cannot be opened gives no lines, so the result is the Pictures folder under
    // home.
    std::ifstream in(config / "user-dirs.dirs");
    std::string line, pictures;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const std::string key = "XDG_PICTURES_DIR=";
        // A later line replaces an earlier one, as it would in a shell. A value that cannot be
        // used leaves `pictures` empty, which leads to the default below.
        if (line.compare(start, key.size(), key) == 0) pictures = userDirValue(line.substr(start + key.size()), home);
    }
    fs::path base = pictures.empty() ? fs::path(home) / "Pictures" : fs::path(pictures);
    return base / subfolder;
}

struct DesktopJavaBridge::Impl {
    // One struct serves every Java class, and `cls` tells which fields have a meaning. Objects are
    // shared because several handles may stand for the same one, as with the activity and the
    // resolver.
    struct Obj {
        std::string cls;  // the object's class; for class handles the class named
        bool isClass = false;
        std::string text;  // Uri: the address; Intent: the action
        std::string data;  // Intent: the address of its Uri
        std::shared_ptr<PixelBuffer> pixels;  // Bitmap: decoded on first use, or given
        std::shared_ptr<std::vector<uint8_t>> png;  // Bitmap: the PNG it comes from
        int width = 0, height = 0;  // Bitmap
    };
    struct Param {
        char kind;  // 'O' object, 'S' String, 'I' int, 'B' byte[]
        std::string cls;  // for 'O'
    };
    static std::shared_ptr<Obj> newObj(std::string cls) {
        auto o = std::make_shared<Obj>();
        o->cls = std::move(cls);
        return o;
    }
    using Fn = std::function<void(Impl&, JavaCall&, Obj* self)>;
    // One callable Java member. A constructor is a row named "<init>" that is not static.
    struct Method {
        std::string cls, name;
        bool isStatic;
        JavaCall::Returns returns;
        std::vector<Param> params;
        Fn fn;
    };

    DesktopJavaBridge& owner;
    // Each handle the game holds, by id. Removing an entry ends that handle; the object goes when
    // nothing else shares it.
    std::map<int64_t, std::shared_ptr<Obj>> live;
    // Ids only go up and are not used again, so a handle kept after its release is noticed instead
    // of reaching some newer object.
    int64_t nextId = 1;
    std::string activityClass;  // the game's activity: its static "currentActivity" is `activity`
    std::shared_ptr<Obj> activity;
    std::shared_ptr<Obj> resolver = newObj(kResolver);
    std::vector<Method> methods;
    // Counts the file names tried, while mediaId counts the photos stored. If the first name is
    // taken, the photo gets number 2 in its name but 1 in its content address.
    int photoCounter = 0;
    int mediaId = 0;
    // The sweep of dead writes lists the whole gallery (100,000 photos take a frame's time):
    // done when the bridge starts and when its folder changes, never on a photo's frame.
    fs::path sweptDir;

    void sweepDeadWrites(const fs::path& dir) {
        sweptDir = dir;
        if (!dir.empty()) removeDeadPhotoWrites(dir);
    }
    // From a content address to the file behind it, for fileForContentUri(). Entries stay as long
    // as the bridge does.
    std::map<std::string, fs::path> media;

    Impl(DesktopJavaBridge& o, std::string activity_)
        : owner(o),
          activityClass(std::move(activity_)),
          activity(newObj(activityClass.empty() ? kActivityBase : activityClass)) {
        define();
    }

    // Gives out a new handle on every call, even for an object that already has one, as JNI does
    // with references. Each must be released by itself.
    JavaObject add(std::shared_ptr<Obj> o) {
        int64_t id = nextId++;
        live[id] = std::move(o);
        return JavaObject{id};
    }
    // Null for the null handle, so callers that cannot accept one must test for it first; a
    // released or unknown handle throws. The pointer stays good while the object is held by a
    // handle or by the bridge.
    Obj* get(JavaObject h) {
        if (!h) return nullptr;
        auto it = live.find(h.id);
        if (it == live.end())
            throw JavaError("JNI ERROR (app bug): accessed stale global reference #" + std::to_string(h.id));
        return it->second.get();
    }

    // Used to word an error, so a stale handle is shown as a plain Object here instead of throwing
    // a second error over the first.
    static std::string argSig(const JavaValue& v, Impl& self) {
        if (auto* o = std::get_if<JavaObject>(&v)) {
            if (!*o) return "Ljava/lang/Object;";
            auto it = self.live.find(o->id);
            return it == self.live.end() ? "Ljava/lang/Object;"
                                         : jniName(it->second->isClass ? "java.lang.Class" : it->second->cls);
        }
        if (std::holds_alternative<std::string>(v)) return "Ljava/lang/String;";
        if (std::holds_alternative<int32_t>(v)) return "I";
        return "[B";
    }
    static std::string retSig(JavaCall::Returns r, const std::string& member) {
        if (member == "<init>" || r == JavaCall::Returns::Void) return "V";
        if (r == JavaCall::Returns::Int) return "I";
        return r == JavaCall::Returns::String ? "Ljava/lang/String;" : "Ljava/lang/Object;";
    }

    bool matches(const Param& p, const JavaValue& v) {
        if (auto* o = std::get_if<JavaObject>(&v)) {
            // A null reference arrives as an empty JavaObject whatever type was meant, so it fits
            // objects, strings and byte arrays, but not an int.
            if (!*o) return p.kind == 'O' || p.kind == 'S' || p.kind == 'B';  // null fits any reference
            if (p.kind != 'O') return false;
            Obj* obj = get(*o);
            // A class handle is not an instance of the class it names, so it fits none of the
            // object parameters.
            return !obj->isClass && isA(obj->cls, p.cls, activityClass);
        }
        if (std::holds_alternative<std::string>(v)) return p.kind == 'S';
        if (std::holds_alternative<int32_t>(v)) return p.kind == 'I';
        return p.kind == 'B';
    }

    // The first row that fits is taken. The table is filled once by define() and then left alone,
    // so the returned reference stays good.
    const Method& find(const std::string& cls, JavaCall& call, bool isStatic) {
        for (const Method& m : methods) {
            if (m.cls != cls || m.name != call.member || m.isStatic != isStatic) continue;
            // Constructors skip the return check, as their result is always the new object.
            if (call.member != "<init>" && m.returns != call.returns) continue;
            if (m.params.size() != call.args.size()) continue;
            bool ok = true;
            for (size_t i = 0; i < m.params.size() && ok; ++i) ok = matches(m.params[i], call.args[i]);
            if (ok) return m;
        }
        // Builds the signature that was asked for out of the actual arguments: a String and an int
        // with no result read "(Ljava/lang/String;I)V".
        std::string sig = "(";
        for (auto& a : call.args) sig += argSig(a, *this);
        sig += ")" + retSig(call.returns, call.member);
        throw JavaError(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static" : "non-static") +
                        " method \"" + jniName(cls) + "." + call.member + sig + "\"");
    }

    // A null argument is held as a JavaObject and not as a string, so it comes back as the empty
    // string. Where null must be told from "", ask isNull() first.
    static const std::string& str(const JavaCall& c, size_t i) {
        static const std::string empty;
        auto* s = std::get_if<std::string>(&c.args[i]);
        return s ? *s : empty;
    }
    static bool isNull(const JavaCall& c, size_t i) {
        auto* o = std::get_if<JavaObject>(&c.args[i]);
        return o && !*o;
    }

    // A new Java method needs a row here, and a new class also a place in knownClass(). The
    // functions may take ints with std::get unchecked, because find() has matched the kinds; a
    // reference may still be null and needs its own test.
    void define() {
        const Param S{'S', ""}, I{'I', ""}, B{'B', ""};
        auto O = [](const char* cls) { return Param{'O', cls}; };
        using R = JavaCall::Returns;

        methods.push_back({kSystem, "exit", true, R::Void, {I}, [](Impl& im, JavaCall& c, Obj*) {
                               int code = std::get<int32_t>(c.args[0]);
                               if (im.owner.config_.exitHook) {
                                   // With a hook set the process goes on, so the code after the
                                   // game's exit call runs as well.
                                   im.owner.config_.exitHook(code);
                                   return;
                               }
                               log("System.exit(", code, ")");
                               // Everything is saved before std::exit, which does not unwind the
                               // stack: destructors of the callers' local objects will not run. A
                               // failed save is logged and does not stop the exit.
                               if (auto* s = services().settings; s && !s->save())
                                   log("The stored settings could not be saved on exit.");
                               saveStoredFiles();  // a failure logs itself
                               std::exit(code);
                           }});
        methods.push_back({kUri, "parse", true, R::Object, {S}, [](Impl& im, JavaCall& c, Obj*) {
                               if (isNull(c, 0)) throw JavaError("java.lang.NullPointerException: uriString");
                               auto u = newObj(kUri);
                               // The address is kept as given and not checked; a bad one shows
                               // when startActivity() tries to open it.
                               u->text = str(c, 0);
                               c.resultObject = im.add(u);
                           }});
        methods.push_back({kIntent, "<init>", false, R::Object, {S, O(kUri)}, [](Impl& im, JavaCall& c, Obj*) {
                               auto in = newObj(kIntent);
                               in->text = str(c, 0);
                               // The Uri's text is copied, so the game may release the Uri's
                               // handle before it uses the intent. A null Uri leaves the address
                               // empty.
                               if (!isNull(c, 1)) in->data = im.get(std::get<JavaObject>(c.args[1]))->text;
                               c.resultObject = im.add(in);
                           }});
        methods.push_back({kActivityBase, "getContentResolver", false, R::Object, {}, [](Impl& im, JavaCall& c, Obj*) {
                               c.resultObject = im.add(im.resolver);
                           }});
        methods.push_back(
            {kActivityBase, "startActivity", false, R::Void, {O(kIntent)}, [](Impl& im, JavaCall& c, Obj*) {
                 if (isNull(c, 0))
                     throw JavaError(
                         "java.lang.NullPointerException: Attempt to invoke virtual method on a null Intent");
                 Obj* intent = im.get(std::get<JavaObject>(c.args[0]));
                 App* app = im.owner.config_.app ? im.owner.config_.app : platformServices().app;
                 // The tests run from left to right, so openLink() is called only for a VIEW
                 // intent with an address and an App present. Its false result counts as no
                 // activity having been found.
                 bool opened =
                     intent->text == kActionView && !intent->data.empty() && app && app->openLink(intent->data);
                 if (!opened)
                     throw JavaError(
                         "android.content.ActivityNotFoundException: No Activity found to handle Intent { act=" +
                         intent->text + (intent->data.empty() ? "" : " dat=" + intent->data) + " }");
             }});
        methods.push_back(
            {kBitmapFactory, "decodeByteArray", true, R::Object, {B, I, I}, [](Impl& im, JavaCall& c, Obj*) {
                 if (isNull(c, 0)) throw JavaError("java.lang.NullPointerException: data");
                 const JavaBytes& bytes = std::get<JavaBytes>(c.args[0]);
                 int32_t offset = std::get<int32_t>(c.args[1]), length = std::get<int32_t>(c.args[2]);
                 // The sum is made in 64 bits: an offset of 2147483647 with a length of 1 would
                 // overflow an int and slip past the check.
                 if (offset < 0 || length < 0 ||
                     static_cast<int64_t>(offset) + length > static_cast<int64_t>(bytes.size()))
                     throw JavaError(
                         "java.lang.ArrayIndexOutOfBoundsException: length=" + std::to_string(bytes.size()) +
                         "; regionStart=" + std::to_string(offset) + "; regionLength=" + std::to_string(length));
                 auto bmp = newObj(kBitmap);
                 std::string problem =
                     pngProblem(bytes.data() + offset, static_cast<size_t>(length), bmp->width, bmp->height);
                 // Bytes that are no image give a null bitmap and a log line, not an exception, as
                 // on Android; the caller has to test for null.
                 if (!problem.empty()) {
                     log("BitmapFactory: ", length, " bytes are not an image (", problem,
                         "); decodeByteArray returns null.");
                     c.resultObject = {};
                     return;
                 }
                 // Copies just the given range, because the bitmap outlives the call and its
                 // arguments. The pixels stay undecoded until bitmapPixels() asks for them.
                 bmp->png =
                     std::make_shared<std::vector<uint8_t>>(bytes.begin() + offset, bytes.begin() + offset + length);
                 c.resultObject = im.add(bmp);
             }});
        methods.push_back(
            {kMedia, "insertImage", true, R::String, {O(kResolver), O(kBitmap), S, S}, [](Impl& im, JavaCall& c, Obj*) {
                 c.resultString = im.insertImage(c);
             }});
    }

    // MediaStore.Images.Media.insertImage: like Android's, it catches its own failures,
    // logs them and returns null.
    std::string insertImage(JavaCall& c) {
        if (isNull(c, 0)) {
            log("MediaStore: Failed to insert image (no content resolver).");
            return {};
        }
        if (isNull(c, 1)) {
            log("MediaStore: Failed to insert image (no bitmap).");
            return {};
        }
        Obj* bmp = get(std::get<JavaObject>(c.args[1]));
        std::vector<uint8_t> encoded;
        // The original PNG is preferred, so the photo is stored byte for byte. Only a bitmap that
        // has nothing but pixels is encoded, and `encoded` then has to live until the write is
        // done.
        const std::vector<uint8_t>* bytes = bmp->png.get();
        if (!bytes && !bmp->pixels) {
            log("MediaStore: Failed to insert image (the bitmap is empty).");
            return {};
        }
        if (!bytes) {
            try {
                encoded = png::encode(*bmp->pixels);
            } catch (const std::exception& e) {
                log("MediaStore: Failed to insert image (encoding failed: ", e.what(), ").");
                return {};
            }
            bytes = &encoded;
        }
        const fs::path& dir = owner.config_.galleryDir;
        if (dir.empty()) {
            std::string why = homeFolderProblem();
            log("MediaStore: Failed to insert image (no gallery folder", why.empty() ? "" : ": " + why, ").");
            return {};
        }
        // The constructor and setGalleryDir() have swept their folder already, so this is normally
        // just a comparison.
        if (dir != sweptDir) sweepDeadWrites(dir);
        // The counter carries on from photo to photo, so names within a run do not repeat. The
        // limit ends the search in a folder where every name turns out to be taken.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            fs::path file = dir / photoName(++photoCounter);
            AtomicWriteResult r = writeFileAtomically(file, bytes->data(), bytes->size(), owner.galleryFault_, true);
            if (!r.renamed) {
                // A photo of the same second from another run or another process, or
                // anything else at that name: never replaced, the next number is taken.
                if (r.error == EEXIST && r.step == FileStep::Rename) continue;
                log("MediaStore: Failed to insert image (", file.string(), ": ", r.message, ").");
                return {};
            }
            // The rename has succeeded, so the photo is there under its name and counts as stored.
            // Returning a failure here would invite the game to save it twice.
            if (!r.ok)
                log("MediaStore: ", file.string(), " is written but its folder was not flushed (", r.message, ").");
            std::string uri = "content://media/external/images/media/" + std::to_string(++mediaId);
            media[uri] = file;
            return uri;
        }
        log("MediaStore: Failed to insert image (no free file name in ", dir.string(), ").");
        return {};
    }

    void perform(JavaCall& call) {
        using K = JavaCall::Kind;
        switch (call.kind) {
            case K::FindClass: {
                std::string name = call.className;
                // JNI writes class names with slashes and Java with dots; both are accepted, and
                // the error below repeats the name as it was given.
                for (char& ch : name)
                    if (ch == '/') ch = '.';
                if (!knownClass(name, activityClass))
                    throw JavaError("java.lang.ClassNotFoundException: " + call.className);
                auto o = newObj(name);
                o->isClass = true;
                call.resultObject = add(o);
                return;
            }
            case K::GetStaticField: {
                Obj* cls = classTarget(call);
                // The kind of result asked for must fit as well: reading ACTION_VIEW as an object
                // fails as a missing field, just as a wrong signature does in JNI.
                if (cls->cls == kIntent && call.member == "ACTION_VIEW" && call.returns == JavaCall::Returns::String) {
                    call.resultString = kActionView;
                    return;
                }
                // Without a configured activity class this cannot match, since a class handle
                // always names a known class and never an empty one.
                if (cls->cls == activityClass && call.member == "currentActivity" &&
                    call.returns == JavaCall::Returns::Object) {
                    call.resultObject = add(activity);
                    return;
                }
                throw JavaError(
                    std::string("java.lang.NoSuchFieldError: no \"") +
                    (call.returns == JavaCall::Returns::String ? "Ljava/lang/String;" : "Ljava/lang/Object;") +
                    "\" field \"" + call.member + "\" in class \"" + jniName(cls->cls) + "\" or its superclasses");
            }
            case K::CallStatic: {
                Obj* cls = classTarget(call);
                find(cls->cls, call, true).fn(*this, call, nullptr);
                return;
            }
            case K::Call: {
                if (!call.target)
                    throw JavaError("java.lang.NullPointerException: Attempt to invoke virtual method '" + call.member +
                                    "' on a null object reference");
                Obj* self = get(call.target);
                std::string cls = self->isClass ? "java.lang.Class" : self->cls;
                // Methods are looked up along the superclasses, as Java does.
                for (std::string c = cls;;) {
                    bool any = false;
                    for (auto& m : methods) any = any || (m.cls == c && m.name == call.member && !m.isStatic);
                    if (any || !superOf(c, activityClass)) {
                        find(any ? c : cls, call, false).fn(*this, call, self);
                        return;
                    }
                    c = superOf(c, activityClass);
                }
            }
            case K::NewObject: {
                std::string name = call.className;
                for (char& ch : name)
                    if (ch == '/') ch = '.';
                if (!knownClass(name, activityClass))
                    throw JavaError("java.lang.ClassNotFoundException: " + call.className);
                // There is no object yet, so the function gets a null `self` and creates it. A
                // known class without an "<init>" row ends in NoSuchMethodError.
                find(name, call, false).fn(*this, call, nullptr);
                return;
            }
            // Nothing to do here: handles are removed by doRelease().
            case K::Release: return;
        }
    }

    // Unlike get(), this refuses the null handle too, so the result is never null; a handle to an
    // ordinary object throws.
    Obj* classTarget(const JavaCall& call) {
        if (!call.target) throw JavaError("java.lang.NullPointerException: the class handle is null");
        Obj* o = get(call.target);
        if (!o->isClass)
            throw JavaError("JNI ERROR (app bug): #" + std::to_string(call.target.id) + " is not a class handle");
        return o;
    }
};

DesktopJavaBridge::DesktopJavaBridge() : DesktopJavaBridge(Config{}) {}

DesktopJavaBridge::DesktopJavaBridge(Config config)
    : impl_(std::make_unique<Impl>(*this, config.activityClass)), config_(std::move(config)) {
    if (config_.galleryDir.empty()) config_.galleryDir = defaultGalleryDir();
    impl_->sweepDeadWrites(config_.galleryDir);
}

void DesktopJavaBridge::setGalleryDir(std::filesystem::path dir) {
    config_.galleryDir = std::move(dir);
    // Sweeping here puts the cost of listing the folder on the change and not on the next photo.
    impl_->sweepDeadWrites(config_.galleryDir);
}

DesktopJavaBridge::~DesktopJavaBridge() = default;

void DesktopJavaBridge::perform(JavaCall& call) { impl_->perform(call); }

// Ends this one handle. False means it was not live, for example because it had already been
// released.
bool DesktopJavaBridge::doRelease(JavaObject obj) { return impl_->live.erase(obj.id) > 0; }

size_t DesktopJavaBridge::liveHandles() const { return impl_->live.size(); }

bool DesktopJavaBridge::isLive(JavaObject obj) const { return obj && impl_->live.count(obj.id) > 0; }

// For a class handle this is the class it names, not java.lang.Class; a handle that is not live
// gives an empty string.
std::string DesktopJavaBridge::classOf(JavaObject obj) const {
    auto it = impl_->live.find(obj.id);
    return it == impl_->live.end() ? std::string() : it->second->cls;
}

fs::path DesktopJavaBridge::fileForContentUri(const std::string& uri) const {
    auto it = impl_->media.find(uri);
    return it == impl_->media.end() ? fs::path() : it->second;
}

const PixelBuffer* DesktopJavaBridge::bitmapPixels(JavaObject bitmap) const {
    auto it = impl_->live.find(bitmap.id);
    if (it == impl_->live.end() || it->second->isClass || it->second->cls != kBitmap) return nullptr;
    auto& bmp = *it->second;
    // Decoded on the first request and kept in the shared object, so later calls and other handles
    // to the bitmap reuse it. The pointer stays good as long as the bitmap does.
    if (!bmp.pixels && bmp.png) {
        try {
            bmp.pixels = std::make_shared<PixelBuffer>(png::decode(bmp.png->data(), bmp.png->size()));
        } catch (const std::exception& e) {
            log("BitmapFactory: the bitmap's pixels cannot be decoded (", e.what(), ").");
            // An empty buffer marks the failure: the PNG is not decoded and logged again on each
            // call, and the width test below turns it into null.
            bmp.pixels = std::make_shared<PixelBuffer>();
        }
    }
    return bmp.pixels && bmp.pixels->width > 0 ? bmp.pixels.get() : nullptr;
}

}  // namespace rt
