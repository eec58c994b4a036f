// The JNI bridge under the contract every bridge keeps, on the stand-in classes.
#include <unistd.h>

#include "jvm.h"
#include "support/java_bridge_contract.h"

namespace {

struct JniSide {
    void setUp() { jvmtest::reset(std::filesystem::temp_directory_path() / "dressup-contract-unused"); }
    void tearDown() {
        EXPECT_TRUE(jvmtest::jniWarnings().empty()) << "the VM warned: " << jvmtest::jniWarnings().front();
        jvmtest::clearVmOutput();
    }
    std::unique_ptr<rt::JavaBridge> make() {
        return std::make_unique<rt::JniJavaBridge>(
            rt::JniJavaBridge::Config{.vm = jvmtest::vm(), .classLoader = jvmtest::classLoader()});
    }
};

}  // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Jni, JavaBridgeContract, JniSide);

namespace {

class JniText : public jvmtest::JvmTest {};

TEST_F(JniText, CrossesTheBoundaryAndBackUnchanged) {
    rt::JavaObject uriClass = bridge->findClass("android.net.Uri");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://lumenhollow.games/privacy", "https://lumenhollow.games/privacy"},
        {"https://a.b/ü/ß/€", "https://a.b/ü/ß/€"},
        {"https://a.b/😀", "https://a.b/😀"},  // beyond the first 65536: a surrogate pair in Java
        {std::string("a\0b", 3), std::string("a\0b", 3)},
        {"bad\xff"
         "byte",
         "bad\xef\xbf\xbd"
         "byte"},  // a stray byte becomes U+FFFD
        {"", ""},
    };
    for (auto& [given, back] : cases) {
        rt::JavaObject uri = bridge->callStaticObject(uriClass, "parse", {given});
        EXPECT_EQ(bridge->callString(uri, "toString"), back);
        bridge->release(uri);
    }
    EXPECT_EQ(jvmtest::recorded().at(2), "android.net.Uri.parse https://a.b/😀");
}

// Without a class loader the bridge looks classes up with FindClass, which here (a thread
// with no Java frame) sees the class path.
TEST_F(JniText, ClassesAreFoundWithoutALoaderToo) {
    rt::JniJavaBridge plain({.vm = jvmtest::vm(), .classLoader = nullptr});
    rt::JavaObject c = plain.findClass(game::config::kActivityClass);
    rt::JavaObject activity = plain.getStaticObjectField(c, "currentActivity");
    EXPECT_EQ(plain.classOf(activity), game::config::kActivityClass);
    EXPECT_THROW(plain.findClass("com.example.Missing"), rt::JavaError);
    plain.release(activity);
    plain.release(c);
    EXPECT_EQ(plain.liveHandles(), 0u);
}

}  // namespace
