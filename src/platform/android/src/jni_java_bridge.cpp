// The Java bridge over JNI, written as it runs on a phone: nothing here knows it may be in a
// test's VM instead.
#include "rt/jni_java_bridge.h"

#include <map>
#include <mutex>
#include <set>

#include "rt/log.h"

namespace rt {

namespace {

// Turns a JavaCall record into JNI calls: perform() gets the thread's JNIEnv through need(),
// resolves the class and a member that fits the arguments, makes the call and writes the result
// back into the record. Members are found by Java reflection on first use, and the ids are then
// served from maps keyed by text. The handle table is the state those calls share: add() fills it,
// get() reads it and doRelease() empties it. A Java exception leaves as a C++ JavaError through
// check(), so local references are held in scope objects that clean up while it unwinds. The
// bridge's own reflection ids are set up by init() on the first need(), after the constructor has
// stored the class loader.
constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr jint kStatic = 0x0008;  // java.lang.reflect.Modifier.STATIC

// Detaches, when the thread ends, a thread that the bridge attached.
struct Attachment {
    // Set by Impl::env() after it has attached this thread itself. It stays null on a thread that
    // was attached already, so a thread belonging to Java is not detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs on the ending thread itself, which is the thread
// DetachCurrentThread acts on.
thread_local Attachment attachment;

// A local reference deleted when it leaves scope.
template <class T>
class Local {
public:
    // Takes over the reference. The loops over methods and strings depend on this: a thread
    // attached from native code has no return to Java that would free its locals, so they would
    // pile up until it detached.
    Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    // A copy would delete the same reference twice.
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    ~Local() {
        // DeleteLocalRef is one of the few JNI functions allowed while an exception is pending, so
        // this may run at any point of an unwind.
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    T ref_;
};

// JNI names packages with slashes where Java names use dots: "android.net.Uri" becomes
// "android/net/Uri".
std::string slashed(std::string name) {
    for (char& c : name)
        if (c == '.') c = '/';
    return name;
}

// The JNI signature of a type, from java.lang.Class.getName(): "int", "[B", "android.net.Uri".
std::string typeSignature(const std::string& name) {
    static const std::map<std::string, std::string> primitives = {{"void", "V"}, {"boolean", "Z"}, {"byte", "B"},
                                                                  {"char", "C"}, {"short", "S"},   {"int", "I"},
                                                                  {"long", "J"}, {"float", "F"},   {"double", "D"}};
    if (auto it = primitives.find(name); it != primitives.end()) return it->second;
    // getName() already gives arrays in signature form apart from the dots: "[Ljava.lang.String;"
    // becomes "[Ljava/lang/String;" and "[B" stays as it is.
    if (!name.empty() && name[0] == '[') return slashed(name);
    return "L" + slashed(name) + ";";
}

// The table's signatures are one letter long, while an array has at least two characters and a
// class has its "L" and ";". "void" counts as primitive here too.
bool isPrimitive(const std::string& name) { return typeSignature(name).size() == 1; }

// The kind an argument asks for: 'O' object (or null), 'S' String, 'I' int, 'B' byte[].
char kindOf(const JavaValue& v) {
    // The letters are joined into the cache key in candidates() and compared with parameter types
    // in fitsKind(), so a new JavaValue alternative needs a letter here and a case there.
    if (std::holds_alternative<JavaObject>(v)) return 'O';
    if (std::holds_alternative<std::string>(v)) return 'S';
    if (std::holds_alternative<int32_t>(v)) return 'I';
    return 'B';
}

bool fitsKind(char kind, const std::string& param) {
    switch (kind) {
        case 'S': return param == "java.lang.String";
        case 'I': return param == "int";
        case 'B': return param == "[B";
        // An object argument passes for any reference type, String and arrays included. pick()
        // then narrows the choice by the object's real class.
        default: return !isPrimitive(param);
    }
}

bool fitsResult(JavaCall::Returns r, const std::string& type) {
    switch (r) {
        case JavaCall::Returns::Void: return type == "void";
        case JavaCall::Returns::Int: return type == "int";
        case JavaCall::Returns::String: return type == "java.lang.String";
        // A String result has to be asked for as Returns::String; asking for an object does not
        // match a method declared to return String. One declared to return java.lang.Object does
        // match.
        case JavaCall::Returns::Object: return !isPrimitive(type) && type != "java.lang.String";
    }
    return false;
}

// Used for error texts, where no member was found and the real type is unknown, so an object
// result reads as java.lang.Object.
std::string resultSignature(JavaCall::Returns r) {
    switch (r) {
        case JavaCall::Returns::Void: return "V";
        case JavaCall::Returns::Int: return "I";
        case JavaCall::Returns::String: return "Ljava/lang/String;";
        case JavaCall::Returns::Object: return "Ljava/lang/Object;";
    }
    return "V";
}

}  // namespace

// Gives a local reference that the caller must delete. NewString returns null with an exception
// pending when it fails, which is why the callers run check() straight afterwards.
jstring newJavaString(JNIEnv* env, const std::string& s) {
    std::u16string out;
    // Reserving the byte count is enough: one to three UTF-8 bytes give one UTF-16 unit, and four
    // give two.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xfffd;
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 14,
        // so three; 0xF0 >> 3 is 30, so four. A continuation byte such as 0x82 matches none and
        // gives 0.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text also lands here, so the loop below cannot read
        // past the end. A final E2 82 gives two replacement characters, one for each byte.
        if (n == 0 || i + n > s.size()) {
            ++i;  // a stray byte becomes the replacement character
        } else {
            // The mask keeps the lead byte's payload bits: 0x1f for two bytes, 0x0f for three,
            // 0x07 for four. For C3 A9 that is 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
            cp = n == 1 ? c : c & (0xff >> (n + 1));
            bool ok = true;
            for (size_t k = 1; k < n; ++k) {
                auto cc = static_cast<unsigned char>(s[i + k]);
                ok = ok && (cc >> 6) == 2;
                cp = cp << 6 | (cc & 0x3f);
            }
            if (!ok || cp > 0x10ffff) cp = 0xfffd;
            // After a bad continuation byte only the lead is skipped, so the bytes behind it are
            // decoded on their own: C3 41 gives the replacement character and then "A".
            i += ok ? n : 1;
        }
        if (cp >= 0x10000) {
            // Beyond 0xFFFF a character needs a surrogate pair. 0x1F600 leaves 0xF600, whose upper
            // ten bits 0x3D give 0xD83D and whose lower ten bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xd800 + (cp >> 10));
            out += static_cast<char16_t>(0xdc00 + (cp & 0x3ff));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return env->NewString(reinterpret_cast<const jchar*>(out.data()), static_cast<jsize>(out.size()));
}

std::string fromJavaString(JNIEnv* env, jstring s) {
    // A null Java string becomes empty text, so a caller cannot tell null from "" in a String
    // result.
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    std::u16string u(static_cast<size_t>(n), u'\0');
    // The region call copies into our own buffer, so there are no characters to hand back to the
    // VM afterwards.
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(u.data()));
    std::string out;
    out.reserve(u.size());
    for (size_t i = 0; i < u.size(); ++i) {
        uint32_t cp = u[i];
        // A high surrogate followed by a low one is joined, and ++i consumes the second unit: D83D
        // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without its partner becomes
        // the replacement character, as UTF-8 has no form for it.
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < u.size() && u[i + 1] >= 0xdc00 && u[i + 1] < 0xe000)
            cp = 0x10000 + ((cp - 0xd800) << 10) + (u[++i] - 0xdc00);
        else if (cp >= 0xd800 && cp < 0xe000) cp = 0xfffd;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | cp >> 6);
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xe0 | cp >> 12);
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | cp >> 18);
            out += static_cast<char>(0x80 | (cp >> 12 & 0x3f));
            out += static_cast<char>(0x80 | (cp >> 6 & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

struct JniJavaBridge::Impl {
    struct Handle {
        jobject ref = nullptr;  // a global reference of its own
        std::string cls;  // the object's class; for a class handle, the class named
        bool isClass = false;
    };
    // One public method or constructor that fits a call's kinds.
    struct Member {
        jmethodID id = nullptr;
        std::string signature;
        std::vector<jclass> params;  // global references; null where the argument is no object
    };
    // The signature is kept beside the id because noteUse() needs it on later reads too, when
    // reflection is skipped.
    struct Field {
        jfieldID id = nullptr;
        std::string signature;
    };

    JavaVM* vm;
    jobject loader = nullptr;  // global
    // Guards handles, nextId, used and usedSet. The class, member and field maps are read and
    // filled without it and rest on the main-thread rule. It is not recursive, so a method that
    // takes it must not be called with it held.
    mutable std::mutex lock;
    std::map<int64_t, Handle> handles;
    // Ids count up and are not reused, so a stale handle cannot come to mean a later object. 0 is
    // not given out.
    int64_t nextId = 1;
    std::map<std::string, jclass> classes;  // by Java name, kept for the process
    std::map<std::string, std::vector<Member>> members;  // by class, member, kinds and result
    std::map<std::string, Field> fields;
    // Keeps the order of first use that lookups() reports; usedSet beside it answers whether a
    // text is in the list already.
    std::vector<std::string> used;
    std::set<std::string> usedSet;

    // What the bridge asks of the VM itself, looked up once.
    jclass classClass = nullptr, methodClass = nullptr, ctorClass = nullptr, fieldClass = nullptr,
           stringClass = nullptr, throwableClass = nullptr;
    jmethodID classGetName = nullptr, classGetMethods = nullptr, classGetConstructors = nullptr,
              classGetField = nullptr, methodGetName = nullptr, methodParams = nullptr, methodReturn = nullptr,
              methodModifiers = nullptr, ctorParams = nullptr, fieldType = nullptr, fieldModifiers = nullptr,
              objectText = nullptr, throwableTrace = nullptr, loaderLoadClass = nullptr;
    // Set at the very end of init(), so need() runs init() again if an earlier attempt threw
    // partway.
    bool ready = false;

    explicit Impl(JavaVM* v) : vm(v) {}

    JNIEnv* env() {
        if (!vm) return nullptr;
        JNIEnv* e = nullptr;
        // GetEnv tells an attached thread from a detached one without changing either, so
        // attaching is left to the case that needs it.
        jint r = vm->GetEnv(reinterpret_cast<void**>(&e), kJniVersion);
        if (r == JNI_OK) return e;
        if (r != JNI_EDETACHED) {
            log("Java bridge: the VM gives no JNIEnv for version 1.6 (GetEnv returned ", r, ").");
            return nullptr;
        }
        JavaVMAttachArgs args{kJniVersion, const_cast<char*>("dressup native"), nullptr};
#ifdef __ANDROID__
        // The NDK's jni.h declares this parameter as JNIEnv**, while the JDK's declares it as
        // void**, hence the two forms of one call.
        r = vm->AttachCurrentThread(&e, &args);
#else
        r = vm->AttachCurrentThread(reinterpret_cast<void**>(&e), &args);
#endif
        if (r != JNI_OK) {
            log("Java bridge: the VM refused to attach this thread (AttachCurrentThread returned ", r, ").");
            return nullptr;
        }
        // Reached just when this call did the attaching; it arms the detach at thread end.
        // Android's runtime aborts if a native thread exits while still attached.
        attachment.vm = vm;
        return e;
    }

    JNIEnv* need() {
        // The way in for perform() and newStringArray(), which must have a JNIEnv and the
        // reflection ids. Code that merely makes or deletes references calls env() instead, which
        // neither throws nor runs init().
        JNIEnv* e = env();
        if (!e) throw JavaError("java.lang.IllegalStateException: no JNIEnv on this thread");
        if (!ready) init(e);
        return e;
    }

    // The pending exception's text ("java.lang.RuntimeException: why") and where it came
    // from, then cleared; empty when none is pending.
    std::pair<std::string, std::string> takeException(JNIEnv* e) {
        if (!e->ExceptionCheck()) return {};
        Local<jthrowable> t(e, e->ExceptionOccurred());
        // Must come before the calls below: JNI allows hardly any function while an exception is
        // pending, and toString would run with it still set.
        e->ExceptionClear();
        std::string text = "a Java exception whose text could not be read", where;
        // Still null when init() fails before it has looked up toString; the fallback text is used
        // then.
        if (objectText) {
            Local<jstring> s(e, static_cast<jstring>(e->CallObjectMethod(t.get(), objectText)));
            // toString is Java code of the exception's class and may throw as well. That second
            // exception is dropped, so the caller gets a text and a thread with nothing pending.
            if (e->ExceptionCheck()) e->ExceptionClear();
            else text = fromJavaString(e, s.get());
        }
        if (throwableTrace) {
            Local<jobjectArray> trace(e, static_cast<jobjectArray>(e->CallObjectMethod(t.get(), throwableTrace)));
            if (e->ExceptionCheck()) {
                e->ExceptionClear();
            } else if (trace && e->GetArrayLength(trace.get()) > 0) {
                // Element 0 is the innermost frame, the place where the exception was made.
                Local<jobject> top(e, e->GetObjectArrayElement(trace.get(), 0));
                Local<jstring> s(e, static_cast<jstring>(e->CallObjectMethod(top.get(), objectText)));
                if (e->ExceptionCheck()) e->ExceptionClear();
                else where = fromJavaString(e, s.get());
            }
        }
        return {text, where};
    }

    // After every call into the VM: a pending exception is logged, cleared and raised.
    void check(JNIEnv* e, const std::string& what) {
        if (!e->ExceptionCheck()) return;
        auto [text, where] = takeException(e);
        log("Java bridge: ", what, " threw ", text, where.empty() ? "" : " (at " + where + ")");
        // The error carries the exception's text alone; what was being called and the top frame go
        // to the log.
        throw JavaError(text);
    }

    jclass keepClass(JNIEnv* e, const char* name) {
        Local<jclass> c(e, e->FindClass(name));
        check(e, std::string("FindClass ") + name);
        // FindClass gives a local reference that dies with this scope, so the class is kept
        // through a global one.
        return static_cast<jclass>(e->NewGlobalRef(c.get()));
    }
    jmethodID method(JNIEnv* e, jclass c, const char* name, const char* sig) {
        jmethodID id = e->GetMethodID(c, name, sig);
        check(e, std::string("GetMethodID ") + name + sig);
        return id;
    }

    void init(JNIEnv* e) {
        // The order matters for error texts: classes come first, then toString, then the rest, so
        // a failed lookup further down is reported with the exception's own words.
        classClass = keepClass(e, "java/lang/Class");
        methodClass = keepClass(e, "java/lang/reflect/Method");
        ctorClass = keepClass(e, "java/lang/reflect/Constructor");
        fieldClass = keepClass(e, "java/lang/reflect/Field");
        stringClass = keepClass(e, "java/lang/String");
        throwableClass = keepClass(e, "java/lang/Throwable");
        jclass object = keepClass(e, "java/lang/Object");
        // Object.toString serves the exception and its stack frames alike.
        objectText = method(e, object, "toString", "()Ljava/lang/String;");
        // The method id outlives this reference, since java.lang.Object is not unloaded.
        e->DeleteGlobalRef(object);
        throwableTrace = method(e, throwableClass, "getStackTrace", "()[Ljava/lang/StackTraceElement;");
        classGetName = method(e, classClass, "getName", "()Ljava/lang/String;");
        classGetMethods = method(e, classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
        classGetConstructors = method(e, classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
        classGetField = method(e, classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
        methodGetName = method(e, methodClass, "getName", "()Ljava/lang/String;");
        methodParams = method(e, methodClass, "getParameterTypes", "()[Ljava/lang/Class;");
        methodReturn = method(e, methodClass, "getReturnType", "()Ljava/lang/Class;");
        methodModifiers = method(e, methodClass, "getModifiers", "()I");
        ctorParams = method(e, ctorClass, "getParameterTypes", "()[Ljava/lang/Class;");
        fieldType = method(e, fieldClass, "getType", "()Ljava/lang/Class;");
        fieldModifiers = method(e, fieldClass, "getModifiers", "()I");
        if (loader) {
            // loadClass is looked up on the loader's own class. Without a loader the id stays
            // null, and classNamed() uses it under the same test.
            Local<jclass> lc(e, e->GetObjectClass(loader));
            loaderLoadClass = method(e, lc.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        }
        ready = true;
    }

    std::string nameOfClass(JNIEnv* e, jclass c) {
        Local<jstring> s(e, static_cast<jstring>(e->CallObjectMethod(c, classGetName)));
        check(e, "java.lang.Class.getName");
        return fromJavaString(e, s.get());
    }

    // A class by its Java name, looked up once and kept.
    jclass classNamed(JNIEnv* e, const std::string& given) {
        // Both spellings are brought to dots first, so "android/net/Uri" and "android.net.Uri"
        // share one entry in classes.
        std::string name = given;
        for (char& ch : name)
            if (ch == '/') ch = '.';
        if (auto it = classes.find(name); it != classes.end()) return it->second;
        jclass found = nullptr;
        // loadClass wants the dotted name and FindClass the slashed one, so each branch passes its
        // own form.
        if (loader) {
            Local<jstring> n(e, newJavaString(e, name));
            check(e, "NewString");
            found = static_cast<jclass>(e->CallObjectMethod(loader, loaderLoadClass, n.get()));
            check(e, "java.lang.ClassLoader.loadClass(\"" + name + "\")");
        } else {
            found = e->FindClass(slashed(name).c_str());
            check(e, "FindClass " + slashed(name));
        }
        Local<jclass> local(e, found);
        jclass kept = static_cast<jclass>(e->NewGlobalRef(local.get()));
        // Reached after a successful lookup, because check() throws otherwise. A class that was
        // not found is therefore looked up again on the next call.
        classes[name] = kept;
        return kept;
    }

    JavaObject add(JNIEnv* e, jobject local, std::string cls, bool isClass) {
        // Takes over the caller's local reference and deletes it on return or throw, so callers
        // must not use or delete it afterwards. A caller that wants to keep its own passes a
        // NewLocalRef copy.
        Local<jobject> l(e, local);
        jobject ref = e->NewGlobalRef(local);
        if (!ref) throw JavaError("java.lang.OutOfMemoryError: no global reference left for a " + cls);
        std::lock_guard<std::mutex> g(lock);
        int64_t id = nextId++;
        handles[id] = Handle{ref, std::move(cls), isClass};
        return JavaObject{id};
    }
    // A handle for an object a call returned (its local reference goes).
    JavaObject adopt(JNIEnv* e, jobject local) {
        // A null result becomes the null handle without an entry in the table, so there is nothing
        // to release for it.
        if (!local) return {};
        Local<jclass> c(e, e->GetObjectClass(local));
        std::string cls;
        try {
            cls = nameOfClass(e, c.get());
        } catch (...) {
            // Ownership passes to add() further down, so until then a failure to read the class
            // name must free the object here.
            e->DeleteLocalRef(local);
            throw;
        }
        return add(e, local, std::move(cls), false);
    }

    const Handle& get(JavaObject h) {
        // The returned reference outlives the lock: std::map does not move its entries, so it
        // stays valid until that handle is released.
        std::lock_guard<std::mutex> g(lock);
        auto it = handles.find(h.id);
        if (it == handles.end())
            throw JavaError("JNI ERROR (app bug): accessed stale global reference #" + std::to_string(h.id));
        return it->second;
    }
    const Handle& classTarget(const JavaCall& call) {
        if (!call.target) throw JavaError("java.lang.NullPointerException: the class handle is null");
        const Handle& h = get(call.target);
        // A static member needs a jclass. Passing an ordinary object's reference in its place
        // would be undefined behaviour in JNI, so it is refused here with a JavaError.
        if (!h.isClass)
            throw JavaError("JNI ERROR (app bug): #" + std::to_string(call.target.id) + " is not a class handle");
        return h;
    }

    void noteUse(const std::string& cls, const std::string& member, const std::string& sig) {
        std::string s = cls + "." + member + " " + sig;
        std::lock_guard<std::mutex> g(lock);
        // The set's insert tells whether the text is new, so repeated calls to one member leave a
        // single line in used.
        if (usedSet.insert(s).second) used.push_back(s);
    }

    // Builds the argument part of pick()'s error text. A null or stale handle has no known class
    // and is shown as java.lang.Object, and a class handle as java.lang.Class.
    std::string argSignature(JNIEnv* e, const JavaArgs& args) {
        std::string s = "(";
        for (auto& a : args) {
            if (auto* o = std::get_if<JavaObject>(&a)) {
                std::lock_guard<std::mutex> g(lock);
                auto it = handles.find(o->id);
                s += it == handles.end() ? "Ljava/lang/Object;"
                                         : typeSignature(it->second.isClass ? "java.lang.Class" : it->second.cls);
            } else {
                s += typeSignature(kindOf(a) == 'S' ? "java.lang.String" : kindOf(a) == 'I' ? "int" : "[B");
            }
        }
        return s + ")";
    }

    // The public methods (or constructors) of the class that fit the call's kinds, matched
    // once through reflection and then looked up by their JNI signatures.
    const std::vector<Member>& candidates(JNIEnv* e, jclass c, const std::string& cls, const JavaCall& call,
                                          bool isStatic) {
        bool ctor = call.kind == JavaCall::Kind::NewObject;
        std::string kinds;
        for (auto& a : call.args) kinds += kindOf(a);
        // The key holds everything the filters below look at. A static parse with one String
        // argument on android.net.Uri starts "android.net.Uri|parse|sS|", followed by the number
        // of the result kind.
        std::string key = cls + "|" + call.member + "|" + (isStatic ? "s" : "i") + kinds + "|" +
                          std::to_string(static_cast<int>(call.returns));
        if (auto it = members.find(key); it != members.end()) return it->second;
        std::vector<Member> found;
        Local<jobjectArray> all(
            e, static_cast<jobjectArray>(e->CallObjectMethod(c, ctor ? classGetConstructors : classGetMethods)));
        check(e, "java.lang.Class.getMethods of " + cls);
        jsize n = e->GetArrayLength(all.get());
        for (jsize i = 0; i < n; ++i) {
            Local<jobject> m(e, e->GetObjectArrayElement(all.get(), i));
            // Constructors have no return type to ask for, and their JNI signature ends in "V",
            // which is what "void" turns into.
            std::string returns = "void";
            if (!ctor) {
                Local<jstring> name(e, static_cast<jstring>(e->CallObjectMethod(m.get(), methodGetName)));
                check(e, "java.lang.reflect.Method.getName");
                // The name is compared first, so the further reflection calls are spent on methods
                // of that name alone.
                if (fromJavaString(e, name.get()) != call.member) continue;
                jint mods = e->CallIntMethod(m.get(), methodModifiers);
                check(e, "java.lang.reflect.Method.getModifiers");
                // Static and instance methods have separate id lookups and call functions, so the
                // wrong sort must not become a candidate.
                if (((mods & kStatic) != 0) != isStatic) continue;
                Local<jclass> r(e, static_cast<jclass>(e->CallObjectMethod(m.get(), methodReturn)));
                check(e, "java.lang.reflect.Method.getReturnType");
                returns = nameOfClass(e, r.get());
                if (!fitsResult(call.returns, returns)) continue;
            }
            Local<jobjectArray> params(
                e, static_cast<jobjectArray>(e->CallObjectMethod(m.get(), ctor ? ctorParams : methodParams)));
            check(e, "getParameterTypes");
            if (e->GetArrayLength(params.get()) != static_cast<jsize>(kinds.size())) continue;
            Member member;
            std::string sig = "(";
            bool fits = true;
            // Stops at the first parameter that does not fit, leaving params shorter than kinds;
            // such a member is thrown away below.
            for (size_t k = 0; k < kinds.size() && fits; ++k) {
                Local<jclass> p(e, static_cast<jclass>(e->GetObjectArrayElement(params.get(), static_cast<jsize>(k))));
                std::string pname = nameOfClass(e, p.get());
                fits = fitsKind(kinds[k], pname);
                sig += typeSignature(pname);
                // The class is kept for object arguments, because pick() tests just those. It has
                // to be global, as the list outlives this call.
                member.params.push_back(kinds[k] == 'O' ? static_cast<jclass>(e->NewGlobalRef(p.get())) : nullptr);
            }
            if (!fits) {
                // The global references taken before the misfit belong to no stored member, so
                // they are deleted here.
                for (jclass p : member.params)
                    if (p) e->DeleteGlobalRef(p);
                continue;
            }
            member.signature = sig + ")" + typeSignature(returns);
            const char* jniName = ctor ? "<init>" : call.member.c_str();
            // JNI wants the exact declared types, which the call itself does not give. That is why
            // the signature is built from reflection: Uri.parse needs
            // "(Ljava/lang/String;)Landroid/net/Uri;", while the call says just text in, object
            // out.
            member.id = isStatic ? e->GetStaticMethodID(c, jniName, member.signature.c_str())
                                 : e->GetMethodID(c, jniName, member.signature.c_str());
            check(e, "GetMethodID " + cls + "." + call.member + member.signature);
            found.push_back(std::move(member));
        }
        // An empty list is stored as well, so a call that matched nothing fails next time without
        // reflection. A stored list is not changed again, so references to its members stay valid
        // while other keys are added.
        return members[key] = std::move(found);
    }

    const Member& pick(JNIEnv* e, jclass c, const std::string& cls, const JavaCall& call, bool isStatic) {
        // Takes the first candidate that accepts the arguments, in the order reflection listed
        // them. With overloads taking an android.net.Uri and a String, a Uri handle passes over
        // the String one through IsInstanceOf.
        for (const Member& m : candidates(e, c, cls, call, isStatic)) {
            bool fits = true;
            for (size_t k = 0; k < m.params.size() && fits; ++k) {
                auto* o = std::get_if<JavaObject>(&call.args[k]);
                // Text, numbers and bytes were settled by kind already, and a null handle suits
                // any object parameter, so with null the earliest overload in the list is taken.
                if (!m.params[k] || !o || !*o) continue;
                fits = e->IsInstanceOf(get(*o).ref, m.params[k]);
            }
            if (fits) {
                // Noted before the call is made, so a member that then throws still appears in
                // lookups().
                noteUse(cls, call.member, m.signature);
                return m;
            }
        }
        // For a missing Uri.parse taking text and giving an object, the quoted part reads
        // "Landroid/net/Uri;.parse(Ljava/lang/String;)Ljava/lang/Object;".
        throw JavaError(std::string("java.lang.NoSuchMethodError: no ") + (isStatic ? "static" : "non-static") +
                        " method \"" + typeSignature(cls) + "." + call.member + argSignature(e, call.args) +
                        (call.kind == JavaCall::Kind::NewObject ? "V" : resultSignature(call.returns)) + "\"");
    }

    // The arguments as JNI values; the strings and arrays made for them are locals that
    // `made` deletes after the call.
    struct Made {
        JNIEnv* e;
        std::vector<jobject> refs;
        // Runs when invoke() ends, by return or by throw. The jvalues hold bare references, so
        // this object must live until the Java call is over.
        ~Made() {
            for (jobject r : refs) e->DeleteLocalRef(r);
        }
    };
    std::vector<jvalue> values(JNIEnv* e, const JavaArgs& args, Made& made) {
        std::vector<jvalue> out(args.size());
        for (size_t i = 0; i < args.size(); ++i) {
            const JavaValue& a = args[i];
            if (auto* o = std::get_if<JavaObject>(&a)) {
                // The handle's global reference is passed as it is and not put into made, because
                // the table still owns it. A stale handle throws here.
                out[i].l = *o ? get(*o).ref : nullptr;
            } else if (auto* s = std::get_if<std::string>(&a)) {
                jstring js = newJavaString(e, *s);
                // Checked before the reference is stored, so made.refs holds no null from a failed
                // NewString.
                check(e, "NewString");
                made.refs.push_back(js);
                out[i].l = js;
            } else if (auto* n = std::get_if<int32_t>(&a)) {
                out[i].i = *n;
            } else {
                const JavaBytes& b = std::get<JavaBytes>(a);
                jbyteArray arr = e->NewByteArray(static_cast<jsize>(b.size()));
                check(e, "NewByteArray of " + std::to_string(b.size()) + " bytes");
                made.refs.push_back(arr);
                e->SetByteArrayRegion(arr, 0, static_cast<jsize>(b.size()), reinterpret_cast<const jbyte*>(b.data()));
                check(e, "SetByteArrayRegion");
                out[i].l = arr;
            }
        }
        return out;
    }

    void invoke(JNIEnv* e, JavaCall& call, jclass c, jobject self, const std::string& cls, bool isStatic) {
        // For a constructor isStatic is false and self is null: its id comes from GetMethodID, and
        // NewObjectA takes the class.
        const Member& m = pick(e, c, cls, call, isStatic);
        Made made{e, {}};
        std::vector<jvalue> v = values(e, call.args, made);
        const jvalue* a = v.data();
        const std::string what = cls + "." + call.member + m.signature;
        if (call.kind == JavaCall::Kind::NewObject) {
            jobject o = e->NewObjectA(c, m.id, a);
            check(e, what);
            call.resultObject = adopt(e, o);
            return;
        }
        switch (call.returns) {
            case JavaCall::Returns::Void:
                isStatic ? e->CallStaticVoidMethodA(c, m.id, a) : e->CallVoidMethodA(self, m.id, a);
                check(e, what);
                return;
            case JavaCall::Returns::Int:
                // After an exception the returned number means nothing; check() throws before the
                // caller can go on with it.
                call.resultInt = isStatic ? e->CallStaticIntMethodA(c, m.id, a) : e->CallIntMethodA(self, m.id, a);
                check(e, what);
                return;
            case JavaCall::Returns::String:
            case JavaCall::Returns::Object: {
                jobject o = isStatic ? e->CallStaticObjectMethodA(c, m.id, a) : e->CallObjectMethodA(self, m.id, a);
                if (e->ExceptionCheck()) {
                    // With an exception pending a returned reference would have no owner, so it is
                    // dropped before check() throws.
                    if (o) e->DeleteLocalRef(o);
                    check(e, what);
                }
                // Text is copied out and its Java string freed at once. An object gets a handle,
                // which the caller has to release.
                if (call.returns == JavaCall::Returns::String) {
                    Local<jstring> s(e, static_cast<jstring>(o));
                    call.resultString = fromJavaString(e, s.get());
                } else {
                    call.resultObject = adopt(e, o);
                }
                return;
            }
        }
    }

    void staticField(JNIEnv* e, JavaCall& call) {
        const Handle& h = classTarget(call);
        auto c = static_cast<jclass>(h.ref);
        // The result kind is part of the key, so reading one field as an int and as an object
        // gives separate lookups, and the mismatched one fails below.
        std::string key = h.cls + "|" + call.member + "|" + std::to_string(static_cast<int>(call.returns));
        auto it = fields.find(key);
        if (it == fields.end()) {
            Field f;
            Local<jstring> n(e, newJavaString(e, call.member));
            check(e, "NewString");
            Local<jobject> fld(e, e->CallObjectMethod(c, classGetField, n.get()));
            bool fits = false;
            if (e->ExceptionCheck()) {
                // Cleared without a log line, since the missing field is raised as
                // NoSuchFieldError a few lines down.
                e->ExceptionClear();  // NoSuchFieldException: answered below as JNI would
            } else {
                jint mods = e->CallIntMethod(fld.get(), fieldModifiers);
                check(e, "java.lang.reflect.Field.getModifiers");
                Local<jclass> t(e, static_cast<jclass>(e->CallObjectMethod(fld.get(), fieldType)));
                check(e, "java.lang.reflect.Field.getType");
                std::string type = nameOfClass(e, t.get());
                // The field must be static and of the kind asked for; Intent.ACTION_VIEW fits
                // Returns::String and nothing else. A call that asks for no result is refused.
                fits =
                    (mods & kStatic) != 0 && call.returns != JavaCall::Returns::Void && fitsResult(call.returns, type);
                f.signature = typeSignature(type);
            }
            if (!fits)
                throw JavaError("java.lang.NoSuchFieldError: no \"" + resultSignature(call.returns) + "\" field \"" +
                                call.member + "\" in class \"" + typeSignature(h.cls) + "\" or its superclasses");
            f.id = e->GetStaticFieldID(c, call.member.c_str(), f.signature.c_str());
            check(e, "GetStaticFieldID " + h.cls + "." + call.member + " " + f.signature);
            // Stored once the id is known. A failed lookup throws earlier, so it is not remembered
            // and is tried afresh next time.
            it = fields.emplace(key, f).first;
        }
        const Field& f = it->second;
        noteUse(h.cls, call.member, f.signature);
        const std::string what = h.cls + "." + call.member;
        if (call.returns == JavaCall::Returns::Int) {
            call.resultInt = e->GetStaticIntField(c, f.id);
            check(e, what);
            return;
        }
        jobject o = e->GetStaticObjectField(c, f.id);
        check(e, what);
        if (call.returns == JavaCall::Returns::String) {
            Local<jstring> s(e, static_cast<jstring>(o));
            call.resultString = fromJavaString(e, s.get());
        } else {
            call.resultObject = adopt(e, o);
        }
    }

    void perform(JavaCall& call) {
        JNIEnv* e = need();
        using K = JavaCall::Kind;
        switch (call.kind) {
            case K::FindClass: {
                jclass c = classNamed(e, call.className);
                std::string name = call.className;
                for (char& ch : name)
                    if (ch == '/') ch = '.';
                // add() deletes the local it is given, and c is the global reference kept in
                // classes, hence the extra NewLocalRef. The handle owns a reference of its own, so
                // releasing it leaves the cached class alone.
                call.resultObject = add(e, e->NewLocalRef(c), name, true);
                return;
            }
            case K::GetStaticField: staticField(e, call); return;
            case K::CallStatic: {
                const Handle& h = classTarget(call);
                invoke(e, call, static_cast<jclass>(h.ref), nullptr, h.cls, true);
                return;
            }
            case K::Call: {
                if (!call.target)
                    throw JavaError("java.lang.NullPointerException: Attempt to invoke virtual method '" + call.member +
                                    "' on a null object reference");
                // A copy, unlike in the static case, so class name and reference do not depend on
                // the table entry during the call.
                Handle h = get(call.target);
                // Methods are matched on the object's own runtime class. For a class handle that
                // is java.lang.Class, while h.cls holds the name of the class it stands for, so
                // the name is swapped on the next line.
                Local<jclass> c(e, e->GetObjectClass(h.ref));
                invoke(e, call, c.get(), h.ref, h.isClass ? "java.lang.Class" : h.cls, false);
                return;
            }
            case K::NewObject: {
                jclass c = classNamed(e, call.className);
                std::string name = call.className;
                for (char& ch : name)
                    if (ch == '/') ch = '.';
                invoke(e, call, c, nullptr, name, false);
                return;
            }
            // Nothing to do in this switch; the reference is deleted in doRelease().
            case K::Release: return;
        }
    }

    ~Impl() {
        // May attach the destroying thread, since global references can be deleted from any
        // attached thread. Without a JNIEnv there is no means to delete them, so it returns.
        JNIEnv* e = env();
        if (!e) return;
        for (auto& [id, h] : handles) e->DeleteGlobalRef(h.ref);
        for (auto& [name, c] : classes) e->DeleteGlobalRef(c);
        for (auto& [key, list] : members)
            for (auto& m : list)
                for (jclass p : m.params)
                    if (p) e->DeleteGlobalRef(p);
        // These are null if init() did not run or stopped early, hence the test.
        for (jclass c : {classClass, methodClass, ctorClass, fieldClass, stringClass, throwableClass})
            if (c) e->DeleteGlobalRef(c);
        if (loader) e->DeleteGlobalRef(loader);
    }
};

JniJavaBridge::JniJavaBridge(Config config) : impl_(std::make_unique<Impl>(config.vm)) {
    // Construction still succeeds; need() later throws a JavaError from each call that reaches it.
    if (!config.vm) log("Java bridge: no Java VM was given; every call will fail.");
    if (config.classLoader) {
        // The host's reference may be a local one, so a global copy is kept. It must be set before
        // the first need(), because init() looks up loadClass just when a loader is there.
        if (JNIEnv* e = impl_->env()) impl_->loader = e->NewGlobalRef(config.classLoader);
    }
}

JniJavaBridge::~JniJavaBridge() = default;

JNIEnv* JniJavaBridge::env() { return impl_->env(); }

// The bridge still owns the returned reference: the caller must not delete it, and it ends with
// the handle's release.
jobject JniJavaBridge::object(JavaObject obj) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    auto it = impl_->handles.find(obj.id);
    return it == impl_->handles.end() ? nullptr : it->second.ref;
}

JavaObject JniJavaBridge::newStringArray(const std::vector<std::string>& texts) {
    JNIEnv* e = impl_->need();
    // Starts as an array of nulls. Each text's local reference is freed at the end of its round,
    // so a long list does not fill the local reference table.
    Local<jobjectArray> arr(e, e->NewObjectArray(static_cast<jsize>(texts.size()), impl_->stringClass, nullptr));
    impl_->check(e, "NewObjectArray of " + std::to_string(texts.size()) + " strings");
    for (size_t i = 0; i < texts.size(); ++i) {
        Local<jstring> s(e, newJavaString(e, texts[i]));
        impl_->check(e, "NewString");
        e->SetObjectArrayElement(arr.get(), static_cast<jsize>(i), s.get());
        impl_->check(e, "SetObjectArrayElement");
    }
    // arr deletes its own reference at the end of this scope and add() deletes the one it
    // receives, so add() is given a second one.
    return impl_->add(e, e->NewLocalRef(arr.get()), "[Ljava.lang.String;", false);
}

std::vector<std::string> JniJavaBridge::lookups() const {
    // Returns a copy made under the lock, so the caller can walk it while further calls add to the
    // list.
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->used;
}

size_t JniJavaBridge::liveHandles() const {
    std::lock_guard<std::mutex> g(impl_->lock);
    return impl_->handles.size();
}

bool JniJavaBridge::isLive(JavaObject obj) const { return obj && object(obj) != nullptr; }

// For a class handle this is the name of the class it stands for, not java.lang.Class. A null or
// released handle gives an empty text.
std::string JniJavaBridge::classOf(JavaObject obj) const {
    std::lock_guard<std::mutex> g(impl_->lock);
    auto it = impl_->handles.find(obj.id);
    return it == impl_->handles.end() ? std::string() : it->second.cls;
}

void JniJavaBridge::perform(JavaCall& call) { impl_->perform(call); }

bool JniJavaBridge::doRelease(JavaObject obj) {
    jobject ref = nullptr;
    {
        std::lock_guard<std::mutex> g(impl_->lock);
        auto it = impl_->handles.find(obj.id);
        // A second release of one handle ends here with false, so its reference is not deleted
        // twice.
        if (it == impl_->handles.end()) return false;
        ref = it->second.ref;
        impl_->handles.erase(it);
    }
    // The entry is already gone, so no other thread can find this reference any more. The lock is
    // dropped first because env() may have to attach the thread, which need not hold up the
    // others.
    if (JNIEnv* e = impl_->env()) e->DeleteGlobalRef(ref);
    return true;
}

}  // namespace rt
