/*
 * Drives a Java bridge through class lookups, calls, field reads, object creation and releases,
 * then checks exact error texts, live handle counts and the record of calls. The fixture prepares
 * the side, makes a bridge on it and switches recording on; most tests use that bridge, while the
 * bad-call test makes a fresh one for each case. Tests index into the recorded calls by position,
 * so adding a bridge call to a test shifts the entries it checks.
 */
#pragma once
// What every Java bridge promises (rt/java_bridge.h), run on each implementation: the desktop
// one in tests_platform, the JNI one in tests_jvm. A side is a type with
//   void setUp(); void tearDown(); std::unique_ptr<rt::JavaBridge> make();
// where make() gives a fresh bridge whose current activity is game::config::kActivityClass's.
//
//   INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, JavaBridgeContract, DesktopSide);
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/config.h"
#include "rt/java_bridge.h"
#include "rt/log.h"

// Side is a plain member, so it must be default-constructible, and each test gets its own.
template <class Side>
class JavaBridgeContract : public ::testing::Test {
protected:
    void SetUp() override {
        rt::logging::setQuiet(true);
        side.setUp();
        bridge = side.make();
        // Recording has to be on before the test body runs, because tests count calls from their
        // very first one.
        bridge->recordCalls(true);
    }
    void TearDown() override {
        // The bridge is destroyed while the side is still set up, the reverse of the order in
        // SetUp.
        bridge.reset();
        side.tearDown();
    }
    rt::JavaObject activity(rt::JavaBridge& b) {
        return b.getStaticObjectField(b.findClass(game::config::kActivityClass), "currentActivity");
    }
    Side side;
    std::unique_ptr<rt::JavaBridge> bridge;
};

TYPED_TEST_SUITE_P(JavaBridgeContract);

// Each case makes one faulty call and expects the exception text and the last recorded call's
// error to agree word for word.
TYPED_TEST_P(JavaBridgeContract, BadCallsRaiseAndAreRecordedAsOnAPhone) {
    struct BadCall {
        const char* what;
        std::function<void(rt::JavaBridge&)> call;
        std::string error;
    };
    // The signature in an error is built from what the caller asked for: an int32_t argument gives
    // (I), a string gives (Ljava/lang/String;), and the call used sets the result, so
    // callStaticString ends in Ljava/lang/String;. That is why parse, which exists, is still not
    // found with an int argument or a String result.
    const std::vector<BadCall> cases = {
        {"UnknownClass", [](rt::JavaBridge& b) { b.findClass("com.example.Missing"); },
         "java.lang.ClassNotFoundException: com.example.Missing"},
        {"UnknownStaticMethod",
         [](rt::JavaBridge& b) { b.callStaticObject(b.findClass("android.net.Uri"), "fromFile", {"x"}); },
         "java.lang.NoSuchMethodError: no static method "
         "\"Landroid/net/Uri;.fromFile(Ljava/lang/String;)Ljava/lang/Object;\""},
        {"WrongArgumentKind",
         [](rt::JavaBridge& b) { b.callStaticObject(b.findClass("android.net.Uri"), "parse", {int32_t{3}}); },
         "java.lang.NoSuchMethodError: no static method \"Landroid/net/Uri;.parse(I)Ljava/lang/Object;\""},
        {"WrongResultKind",
         [](rt::JavaBridge& b) { b.callStaticString(b.findClass("android.net.Uri"), "parse", {"https://a.b"}); },
         "java.lang.NoSuchMethodError: no static method "
         "\"Landroid/net/Uri;.parse(Ljava/lang/String;)Ljava/lang/String;\""},
        {"ExitWithoutItsInt", [](rt::JavaBridge& b) { b.callStaticVoid(b.findClass("java.lang.System"), "exit"); },
         "java.lang.NoSuchMethodError: no static method \"Ljava/lang/System;.exit()V\""},
        {"UnknownInstanceMethod",
         [](rt::JavaBridge& b) {
             // These two lookups must succeed; only the call on the activity is meant to fail.
             auto a = b.getStaticObjectField(b.findClass(game::config::kActivityClass), "currentActivity");
             b.callVoid(a, "finishAffinity");
         },
         "java.lang.NoSuchMethodError: no non-static method "
         "\"Lcom/lumenhollow/dressup/GameActivity;.finishAffinity()V\""},
        {"UnknownField",
         [](rt::JavaBridge& b) { b.getStaticStringField(b.findClass("android.content.Intent"), "ACTION_EDIT"); },
         "java.lang.NoSuchFieldError: no \"Ljava/lang/String;\" field \"ACTION_EDIT\" in class "
         "\"Landroid/content/Intent;\" or its superclasses"},
        {"FieldOfTheWrongType",
         [](rt::JavaBridge& b) { b.getStaticObjectField(b.findClass("android.content.Intent"), "ACTION_VIEW"); },
         "java.lang.NoSuchFieldError: no \"Ljava/lang/Object;\" field \"ACTION_VIEW\" in class "
         "\"Landroid/content/Intent;\" or its superclasses"},
        {"ConstructorArguments", [](rt::JavaBridge& b) { b.newObject("android.content.Intent", {int32_t{1}}); },
         "java.lang.NoSuchMethodError: no non-static method \"Landroid/content/Intent;.<init>(I)V\""},
        {"IntentOfAnUnknownClass", [](rt::JavaBridge& b) { b.newObject("android.content.Nope"); },
         "java.lang.ClassNotFoundException: android.content.Nope"},
        {"CallOnNull", [](rt::JavaBridge& b) { b.callObject(rt::JavaObject{}, "getContentResolver"); },
         "java.lang.NullPointerException: Attempt to invoke virtual method 'getContentResolver' on a null "
         "object reference"},
        {"StaleHandle",
         [](rt::JavaBridge& b) {
             // On a fresh bridge this class is the first handle given out, which is the #1 in the
             // expected message. A lookup added before it would change that number.
             auto c = b.findClass("android.net.Uri");
             b.release(c);
             b.callStaticObject(c, "parse", {"x"});
         },
         "JNI ERROR (app bug): accessed stale global reference #1"},
    };
    for (const BadCall& c : cases) {
        SCOPED_TRACE(c.what);
        // A new bridge per case restarts handle numbers and the call record. The fixture's members
        // need this-> because the typed test body sits in a template derived from the fixture.
        std::unique_ptr<rt::JavaBridge> b = this->side.make();
        // SetUp switched recording on for the fixture's own bridge, not for this one.
        b->recordCalls(true);
        try {
            c.call(*b);
            ADD_FAILURE() << "no error";
        } catch (const rt::JavaError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
            // Stops the test here on an empty record, since back() on an empty vector is
            // undefined.
            ASSERT_FALSE(b->calls().empty());
            // Some cases make good lookups first, so the failing call is the last entry and not
            // the first.
            EXPECT_EQ(b->calls().back().error, c.error);
        }
    }
}

TYPED_TEST_P(JavaBridgeContract, ReleasingTwiceIsLoggedNotFatal) {
    rt::JavaBridge& j = *this->bridge;
    rt::JavaObject c = j.findClass("android.net.Uri");
    j.release(c);
    // Capturing starts after the valid release, so the single expected line belongs to the second
    // release; releasing null logs nothing.
    rt::LogCapture log;
    j.release(c);
    j.release(rt::JavaObject{});  // null: nothing to do
    EXPECT_EQ(log.lines().size(), 1u);
    auto calls = j.calls();
    // The entries are findClass, the good release, the repeated release and the null release. Only
    // the repeated one is checked to carry an error, and the null release is still recorded, as
    // handle #0.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[1].error.empty());
    EXPECT_FALSE(calls[2].error.empty());
    EXPECT_EQ(calls[3].text(), "Release #0");
}

TYPED_TEST_P(JavaBridgeContract, EveryReadOfTheActivityIsANewHandleToTheSameActivity) {
    rt::JavaBridge& j = *this->bridge;
    rt::JavaObject player = j.findClass(game::config::kActivityClass);
    rt::JavaObject a = j.getStaticObjectField(player, "currentActivity");
    rt::JavaObject b = j.getStaticObjectField(player, "currentActivity");
    // Compares handles, not Java objects: two reads give two handles, and each needs its own
    // release.
    EXPECT_NE(a, b);
    // Dropping one handle must leave the other usable, which the next two checks confirm.
    j.release(a);
    EXPECT_EQ(j.classOf(b), game::config::kActivityClass);
    EXPECT_TRUE(j.callObject(b, "getContentResolver"));
}

TYPED_TEST_P(JavaBridgeContract, EachHandleOfAViewIntentIsLiveUntilReleased) {
    rt::JavaBridge& j = *this->bridge;
    // Contains characters outside ASCII, one of them beyond 16 bits, to check that the recorded
    // argument matches the link exactly.
    const std::string link = "https://lumenhollow.games/privacy?ü=😀";
    rt::JavaObject uriClass = j.findClass("android.net.Uri");
    rt::JavaObject uri = j.callStaticObject(uriClass, "parse", {link});
    rt::JavaObject intentClass = j.findClass("android.content.Intent");
    std::string action = j.getStaticStringField(intentClass, "ACTION_VIEW");
    EXPECT_EQ(action, "android.intent.action.VIEW");
    rt::JavaObject intent = j.newObject("android.content.Intent", {action, uri});
    EXPECT_EQ(j.classOf(uriClass), "android.net.Uri");
    EXPECT_EQ(j.classOf(uri), "android.net.Uri");
    EXPECT_EQ(j.classOf(intent), "android.content.Intent");
    // Entry 0 is the findClass for Uri, so entry 1 is parse. std::get throws if the argument was
    // recorded as anything but a string.
    EXPECT_EQ(std::get<std::string>(j.calls()[1].args[0]), link);
    // The four are uriClass, uri, intentClass and intent. Reading ACTION_VIEW gives a plain string
    // and adds no handle.
    EXPECT_EQ(j.liveHandles(), 4u);
    // The loop works on copies of the handles, yet releasing a copy ends the handle itself. Asking
    // the class of a released handle gives "" and does not raise, unlike calling through one.
    for (rt::JavaObject h : {intent, intentClass, uri, uriClass}) {
        EXPECT_TRUE(j.isLive(h));
        j.release(h);
        EXPECT_FALSE(j.isLive(h));
        EXPECT_EQ(j.classOf(h), "");
    }
    EXPECT_EQ(j.liveHandles(), 0u);
}

// gtest needs every typed test named here before the suite can be instantiated; one defined above
// but left out is reported as an error.
REGISTER_TYPED_TEST_SUITE_P(JavaBridgeContract, BadCallsRaiseAndAreRecordedAsOnAPhone, ReleasingTwiceIsLoggedNotFatal,
                            EveryReadOfTheActivityIsANewHandleToTheSameActivity,
                            EachHandleOfAViewIntentIsLiveUntilReleased);
