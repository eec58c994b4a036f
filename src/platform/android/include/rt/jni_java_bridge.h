#pragma once
// The Java bridge over JNI: the game's calls reach the real Java classes in the VM its host
// gives (on a phone, the activity's VM; in the tests here, a VM they start themselves).
//
//   auto bridge = std::make_shared<rt::JniJavaBridge>(rt::JniJavaBridge::Config{.vm = vm, .classLoader = loader});
//   rt::platformServices().java = bridge.get();
//
// - Any thread may call: one that is not attached to the VM is attached on its first call and
//   detached when it ends. The handle table is shared, so the bridge's own rule (main thread
//   only) is what keeps the recorded calls in order.
// - Classes are looked up once by name and kept for the process; methods and fields are
//   matched once by name and the kinds of the arguments and result (as JavaBridge says),
//   through the class's public members, and then looked up by their JNI signature and kept.
// - Every handle is a global reference of its own, deleted by release(); no local reference
//   outlives the call that made it.
// - A Java exception is described into the log, cleared, and raised as JavaError with the
//   exception's own text ("java.lang.IllegalStateException: ...").
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/java_bridge.h"

namespace rt {

class JniJavaBridge : public JavaBridge {
public:
    struct Config {
        JavaVM* vm = nullptr;
        // The loader that sees the game's own classes (the activity's getClassLoader()). On a
        // phone a thread attached from native code finds only the system's classes through
        // FindClass, so the host gives this; null: FindClass.
        jobject classLoader = nullptr;
    };
    explicit JniJavaBridge(Config config);
    ~JniJavaBridge() override;
    JniJavaBridge(const JniJavaBridge&) = delete;
    JniJavaBridge& operator=(const JniJavaBridge&) = delete;

    // The calling thread's JNIEnv, attaching the thread when need be; nullptr when the VM
    // refuses (logged).
    JNIEnv* env();
    // The Java object of a live handle (a global reference the bridge keeps); nullptr for null
    // or a handle that is not live.
    jobject object(JavaObject obj) const;
    // A new String[] of the texts, as a handle the caller releases.
    JavaObject newStringArray(const std::vector<std::string>& texts);

    // Every member the calls so far went to, once each in the order first used, with the JNI
    // signature it was looked up by: "android.net.Uri.parse (Ljava/lang/String;)Landroid/net/Uri;".
    std::vector<std::string> lookups() const;

    size_t liveHandles() const override;
    bool isLive(JavaObject obj) const override;
    std::string classOf(JavaObject obj) const override;

protected:
    void perform(JavaCall& call) override;
    bool doRelease(JavaObject obj) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Text between the VM and us: UTF-8 on our side, UTF-16 on Java's (NewString, not
// NewStringUTF, whose "modified UTF-8" differs for a zero byte and for characters beyond
// the first 65536).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
std::string fromJavaString(JNIEnv* env, jstring s);

}  // namespace rt
