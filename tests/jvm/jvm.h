#pragma once
// The tests' Java VM: one per process (a process can start only one), with the stand-in
// Android classes (tests/jvm/java) on its class path and -Xcheck:jni on, and what the
// stand-ins recorded.
#include <jni.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rt/jni_java_bridge.h"

namespace jvmtest {

JavaVM* vm();
JNIEnv* env();  // the main thread's
// The system class loader, which sees the stand-ins (a global reference).
jobject classLoader();

// Every line the VM printed (its warnings, -Xcheck:jni's included).
std::vector<std::string> vmOutput();
// The lines that are -Xcheck:jni's complaints about our native code.
std::vector<std::string> jniWarnings();
void clearVmOutput();
// The JNI local references alive in the VM now, on every thread, as the VM's tool interface
// reports them among the roots of the heap; -1 when that interface is not to be had.
int liveLocalReferences();

// --- the stand-ins ---------------------------------------------------------------------------
// Forgets what was recorded and told, points the media store at `gallery` and makes a new
// GameActivity the current activity.
void reset(const std::filesystem::path& gallery);
// The calls the stand-ins recorded, in order: "android.net.Uri.parse https://a".
std::vector<std::string> recorded();
// Makes the stand-in member ("android.net.Uri.parse", "java.lang.System.exit") throw.
void throwIn(const std::string& member);
void answerPermissionsWith(const std::string& answer);  // "grant", "deny" or "hold"
void grant(const std::string& permission);
// Waits until every permission answer the stand-in activity started has reached native code.
void awaitAnswers();
// The player reads a permission request before she answers: no answer comes until the test
// lets her (as on a phone, where nobody answers within the click that asked).
void holdThePlayer();
void letThePlayerAnswer();
// Sets GameActivity.currentActivity to null, as before the activity exists.
void clearActivity();

// A JNI bridge on the tests' VM for each test, installed as rt::platformServices().java.
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dir;
    std::filesystem::path gallery;
    std::unique_ptr<rt::JniJavaBridge> bridge;
};

}  // namespace jvmtest
