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
