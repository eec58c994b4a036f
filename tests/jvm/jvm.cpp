#include "jvm.h"

#include <jvmti.h>

#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "rt/log.h"
#include "rt/platform_services.h"

namespace jvmtest {

namespace {

JavaVM* theVm = nullptr;
JNIEnv* mainEnv = nullptr;
jobject loader = nullptr;
std::mutex outputLock;
std::vector<std::string> output;
// The tail of the VM's output that has no newline yet; guarded by outputLock, as is output.
std::string partial;

// The VM may print from several threads and in pieces, so text is gathered in partial and moved to
// output a line at a time: "WARN" followed by "ING: x\ny" stores "WARNING: x" and keeps "y" for
// the next call.
jint JNICALL vmPrint(FILE*, const char* format, va_list args) {
    char buf[4096];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard<std::mutex> g(outputLock);
    partial += buf;
    for (size_t nl; (nl = partial.find('\n')) != std::string::npos;) {
        output.push_back(partial.substr(0, nl));
        partial.erase(0, nl + 1);
    }
    return n;
}

// Clears the pending exception because few JNI calls are allowed while one is pending. The failure
// it adds is not fatal, so the caller carries on after it.
void fail(JNIEnv* e, const char* what) {
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "the tests' VM threw in " << what;
    }
}

jclass recorder = nullptr;  // global: a native method of a system class finds no stand-in by name

// Hands out a new local reference each time, which the caller deletes; the global one stays
// untouched.
jclass recorderClass(JNIEnv* e) { return static_cast<jclass>(e->NewLocalRef(recorder)); }

// sig has to agree with text: a method taking one String when text is given, a method without
// parameters when it is null.
void callRecorder(const char* method, const char* sig, const std::string* text = nullptr) {
    JNIEnv* e = env();
    jclass c = recorderClass(e);
    jmethodID m = e->GetStaticMethodID(c, method, sig);
    fail(e, method);
    if (text) {
        jstring s = rt::newJavaString(e, *text);
        e->CallStaticVoidMethod(c, m, s);
        e->DeleteLocalRef(s);
    } else {
        e->CallStaticVoidMethod(c, m);
    }
    fail(e, method);
    e->DeleteLocalRef(c);
}

// System.exit on the tests' VM: the stand-in records it instead of ending the process.
// java.lang.Shutdown.halt0 is where Runtime.exit ends; bound to this, exit returns.
void JNICALL recordExit(JNIEnv* e, jclass, jint code) {
    jclass c = recorderClass(e);
    jmethodID m = e->GetStaticMethodID(c, "enter", "(Ljava/lang/String;[Ljava/lang/Object;)V");
    jclass integer = e->FindClass("java/lang/Integer");
    jmethodID box = e->GetStaticMethodID(integer, "valueOf", "(I)Ljava/lang/Integer;");
    jobject boxed = e->CallStaticObjectMethod(integer, box, code);
    // Returning with the exception still pending lets the Java caller of exit see it; the VM frees
    // the local references when the native method returns.
    if (e->ExceptionCheck()) return;
    jclass object = e->FindClass("java/lang/Object");
    // The initial element fills the only slot, so exit(3) is recorded as the member name with the
    // argument array [3].
    jobjectArray args = e->NewObjectArray(1, object, boxed);
    jstring name = e->NewStringUTF("java.lang.System.exit");
    e->CallStaticVoidMethod(c, m, name, args);  // its exception, if told to throw, goes on up
    // DeleteLocalRef is one of the JNI calls permitted while an exception is pending, so this
    // cleanup also works after a throw.
    for (jobject r : {static_cast<jobject>(c), static_cast<jobject>(integer), boxed, static_cast<jobject>(object),
                      static_cast<jobject>(args), static_cast<jobject>(name)})
        e->DeleteLocalRef(r);
}

class VmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // The option array keeps a pointer into this string, so the string has to live until
        // JNI_CreateJavaVM returns.
        std::string classPath = std::string("-Djava.class.path=") + DRESSUP_STANDIN_JAR;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // The game handles SIGTERM and SIGINT itself.
            {const_cast<char*>("-Xrs"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)},
        };
        // JNI_FALSE makes the VM refuse to start on an option it does not recognise instead of
        // ignoring it.
        JavaVMInitArgs args{JNI_VERSION_1_6, sizeof options / sizeof options[0], options, JNI_FALSE};
        jint r = JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&mainEnv), &args);
        ASSERT_EQ(r, JNI_OK) << "JNI_CreateJavaVM failed";
        JNIEnv* e = mainEnv;
        // With no Java caller on the stack, FindClass uses the system class loader, which searches
        // the class path given above.
        jclass r0 = e->FindClass("com/lumenhollow/dressup/standin/Recorder");
        fail(e, "FindClass Recorder");
        recorder = static_cast<jclass>(e->NewGlobalRef(r0));
        e->DeleteLocalRef(r0);
        jclass shutdown = e->FindClass("java/lang/Shutdown");
        fail(e, "FindClass java/lang/Shutdown");
        JNINativeMethod halt{const_cast<char*>("halt0"), const_cast<char*>("(I)V"),
                             reinterpret_cast<void*>(&recordExit)};
        // Replaces the VM's own binding of halt0. From here on an exit in Java code comes back to
        // its caller and the test process lives on.
        ASSERT_EQ(e->RegisterNatives(shutdown, &halt, 1), JNI_OK);
        e->DeleteLocalRef(shutdown);
        jclass cl = e->FindClass("java/lang/ClassLoader");
        jmethodID sys = e->GetStaticMethodID(cl, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        jobject l = e->CallStaticObjectMethod(cl, sys);
        fail(e, "getSystemClassLoader");
        loader = e->NewGlobalRef(l);
        e->DeleteLocalRef(l);
        e->DeleteLocalRef(cl);
    }
    // The VM stays: a VM cannot be started again in the same process, and DestroyJavaVM
    // would wait on threads the stand-ins may still hold.
};

// The initializer registers the environment before main, early enough for RUN_ALL_TESTS; Google
// Test owns the object and deletes it.
[[maybe_unused]] auto* environment = ::testing::AddGlobalTestEnvironment(new VmEnvironment);

}  // namespace

JavaVM* vm() { return theVm; }
JNIEnv* env() { return mainEnv; }
jobject classLoader() { return loader; }

// Returns a copy taken under the lock, so callers can walk it while the VM goes on printing.
std::vector<std::string> vmOutput() {
    std::lock_guard<std::mutex> g(outputLock);
    return output;
}

// Looks at finished lines only; text still waiting in partial for its newline is not searched.
std::vector<std::string> jniWarnings() {
    std::vector<std::string> out;
    for (auto& l : vmOutput())
        if (l.find("WARNING") != std::string::npos || l.find("FATAL ERROR") != std::string::npos) out.push_back(l);
    return out;
}

int liveLocalReferences() {
    jvmtiEnv* ti = nullptr;
    // Asking for a JVMTI version creates a new tool environment, which is why it is disposed of
    // after the count.
    if (theVm->GetEnv(reinterpret_cast<void**>(&ti), JVMTI_VERSION_1_2) != JNI_OK || !ti) return -1;
    jvmtiCapabilities caps{};
    caps.can_tag_objects = 1;
    if (ti->AddCapabilities(&caps) != JVMTI_ERROR_NONE) return -1;
    jvmtiHeapCallbacks callbacks{};
    // Only the roots are wanted: returning 0 follows nothing from them.
    callbacks.heap_reference_callback = [](jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo*, jlong, jlong,
                                           jlong, jlong*, jlong*, jint, void* count) -> jint {
        if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL) ++*static_cast<int*>(count);
        return 0;
    };
    int count = 0;
    // With no starting object the walk begins at the heap roots, and &count reaches the callback
    // as its last argument.
    jvmtiError e = ti->FollowReferences(0, nullptr, nullptr, &callbacks, &count);
    ti->DisposeEnvironment();
    return e == JVMTI_ERROR_NONE ? count : -1;
}

// Leaves partial alone, so a line that is half printed now is still stored whole later.
void clearVmOutput() {
    std::lock_guard<std::mutex> g(outputLock);
    output.clear();
}

void reset(const std::filesystem::path& gallery) {
    callRecorder("clear", "()V");
    std::string g = gallery.string();
    callRecorder("setGallery", "(Ljava/lang/String;)V", &g);
    JNIEnv* e = env();
    jclass a = e->FindClass("com/lumenhollow/dressup/GameActivity");
    fail(e, "FindClass GameActivity");
    jmethodID ctor = e->GetMethodID(a, "<init>", "()V");
    jobject activity = e->NewObject(a, ctor);
    fail(e, "new GameActivity");
    jfieldID f = e->GetStaticFieldID(a, "currentActivity", "Lcom/lumenhollow/dressup/GameActivity;");
    // The static field keeps the activity alive once the local reference below is gone.
    e->SetStaticObjectField(a, f, activity);
    e->DeleteLocalRef(activity);
    e->DeleteLocalRef(a);
}

void clearActivity() {
    JNIEnv* e = env();
    jclass a = e->FindClass("com/lumenhollow/dressup/GameActivity");
    jfieldID f = e->GetStaticFieldID(a, "currentActivity", "Lcom/lumenhollow/dressup/GameActivity;");
    e->SetStaticObjectField(a, f, nullptr);
    e->DeleteLocalRef(a);
}

std::vector<std::string> recorded() {
    JNIEnv* e = env();
    jclass c = recorderClass(e);
    jmethodID m = e->GetStaticMethodID(c, "calls", "()[Ljava/lang/String;");
    auto arr = static_cast<jobjectArray>(e->CallStaticObjectMethod(c, m));
    fail(e, "Recorder.calls");
    std::vector<std::string> out;
    for (jsize i = 0, n = e->GetArrayLength(arr); i < n; ++i) {
        auto s = static_cast<jstring>(e->GetObjectArrayElement(arr, i));
        out.push_back(rt::fromJavaString(e, s));
        // Dropping each element inside the loop keeps the number of local references constant
        // however long the record is; -Xcheck:jni can warn when they pile up.
        e->DeleteLocalRef(s);
    }
    e->DeleteLocalRef(arr);
    e->DeleteLocalRef(c);
    return out;
}

void throwIn(const std::string& member) { callRecorder("throwIn", "(Ljava/lang/String;)V", &member); }
void answerPermissionsWith(const std::string& a) { callRecorder("answerPermissionsWith", "(Ljava/lang/String;)V", &a); }
void grant(const std::string& p) { callRecorder("grant", "(Ljava/lang/String;)V", &p); }
void awaitAnswers() { callRecorder("awaitAnswers", "()V"); }
void holdThePlayer() { callRecorder("holdThePlayer", "()V"); }
void letThePlayerAnswer() { callRecorder("letThePlayerAnswer", "()V"); }

void JvmTest::SetUp() {
    ASSERT_NE(vm(), nullptr);
    // Process id and counter together keep directories apart between parallel runs and between
    // tests: process 4242 uses "dressup-jvm-4242-0", then "dressup-jvm-4242-1".
    static std::atomic<int> counter{0};
    dir = std::filesystem::temp_directory_path() /
          ("dressup-jvm-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A former process with the same id may have left this directory behind.
    std::filesystem::remove_all(dir);
    gallery = dir / "gallery";
    reset(gallery);
    bridge = std::make_unique<rt::JniJavaBridge>(rt::JniJavaBridge::Config{.vm = vm(), .classLoader = classLoader()});
    rt::platformServices().java = bridge.get();
}

void JvmTest::TearDown() {
    // Unhooked before the bridge is destroyed, so the services never hold a dangling pointer.
    rt::platformServices().java = nullptr;
    bridge.reset();
    std::error_code ec;
    // The error_code overload reports trouble through ec instead of throwing out of the tear-down.
    std::filesystem::remove_all(dir, ec);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(jniWarnings().empty()) << "the VM warned: " << jniWarnings().front();
    // Without this, one test's warning would fail the tests after it too.
    clearVmOutput();
}

}  // namespace jvmtest
