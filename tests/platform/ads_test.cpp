// The advertising SDK: events on the SDK's own thread, the recorded requests, the network's
// answers, and the house advert on screen.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>

#include <nlohmann/json.hpp>

#include "rt/controls.h"
#include "rt/desktop_ads.h"
#include "rt/input.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "support/platform_test_util.h"
#include "support/test_game.h"

namespace {

using platformtest::TempDir;

// The tests expect these two units to behave differently: the first is filled even at a fill rate
// of 0 and shows a "Test Ad" label, while the second follows the rate and has no label.
constexpr const char* kTestUnit = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kRealUnit = "ca-app-pub-1234567890123456/1234567890";
constexpr const char* kMoreGames = "https://play.google.com/store/apps/developer?id=Lumen+Hollow";

// What the handlers saw, from whichever thread they ran on. Declared before the SDK: a test
// may end with an event on its way, and only the SDK's end stops its thread calling in here.
struct Seen {
    // Guards both vectors, which grow together: threads[i] is the thread that delivered events[i].
    std::mutex m;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void note(const std::string& e) {
        std::lock_guard lock(m);
        events.push_back(e);
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy, so a test can compare it while the SDK thread may still add to the original.
    std::vector<std::string> list() {
        std::lock_guard lock(m);
        return events;
    }
    // The handlers capture this, so the Seen must outlive their last call. A failure is noted with
    // its message, which lets a test compare the reason, as in "failed: No fill".
    void watch(rt::FullScreenAd& ad) {
        ad.loaded.add([this](auto&, auto&) { note("loaded"); });
        ad.loadFailed.add([this](auto&, const rt::AdEventInfo& a) { note("failed: " + a.message); });
        ad.opening.add([this](auto&, auto&) { note("opening"); });
        ad.closed.add([this](auto&, auto&) { note("closed"); });
        ad.leftApp.add([this](auto&, auto&) { note("left"); });
    }
};

// A configuration whose clock moves only when the test calls advance(). The default delay of 0.5 s
// falls within the single second that loaded() advances.
rt::AdSdkConfig manual(double delay = 0.5) {
    rt::AdSdkConfig c;
    c.clock = rt::AdClock::Manual;
    c.loadDelay = delay;
    c.moreGamesUrl = kMoreGames;
    return c;
}

// A game with one button stretched over the whole canvas. Any click that gets through an advert
// lands on it and shows up in behindClicks.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Online whatever this machine's interfaces say; the offline cases set it themselves.
        g.app.setReachabilityOverride(rt::Reachability::LocalNetwork);
        g.addScene("Game", R"({"objects": [
            {"name": "Canvas", "stretch": true, "children": [
                {"name": "Behind", "stretch": true, "components": [{"type": "Panel"}, {"type": "Button"}]}]}]})");
        g.load("Game");
        g.frame();
        g.obj("Canvas/Behind").get<rt::Button>()->clicked.addListener([this] { ++behindClicks; });
    }
    // Pumps before the game's frame, so the SDK does its frame-start work ahead of the game's.
    void frame(rt::DesktopAdSdk& sdk, float dt = 0.1f) {
        sdk.pump();
        g.frame(dt);
    }
    // Brings an advert to the loaded state and checks that it got there. It needs the manual clock
    // and a load delay of at most 1 s, and seen has to be declared before sdk in the test.
    std::shared_ptr<rt::FullScreenAd> loaded(rt::DesktopAdSdk& sdk, const char* unit, Seen& seen) {
        auto ad = sdk.createInterstitial(unit);
        seen.watch(*ad);
        ad->load(rt::AdRequest{});
        sdk.advance(1);
        EXPECT_TRUE(sdk.waitIdle());
        EXPECT_TRUE(ad->isLoaded());
        return ad;
    }
    testsupport::TestGame g;
    int behindClicks = 0;
};

TEST_F(AdsTest, ALoadIsAnsweredOnTheSdkThreadWhenItsTimeHasCome) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual(0.5));
    auto ad = sdk.createInterstitial(kTestUnit);
    ad->load(rt::AdRequest{});
    seen.watch(*ad);  // attached after the load started, as the game's legacy component does
    // 0.4 s is just short of the 0.5 s delay. The further 0.1 s below reaches it exactly, so a
    // load counts as due at its time, not after it.
    sdk.advance(0.4);
    // Waiting for the SDK thread first makes the negative checks meaningful: an event that was
    // wrongly due would have been delivered by now.
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_FALSE(ad->isLoaded());
    EXPECT_TRUE(seen.list().empty());
    sdk.advance(0.1);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_TRUE(ad->isLoaded());
    ASSERT_EQ(seen.list(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(seen.threads[0], sdk.sdkThreadId());
    EXPECT_NE(seen.threads[0], std::this_thread::get_id());
}

TEST_F(AdsTest, EveryRequestIsRecordedWithItsTagAndExtras) {
    TempDir dir;
    auto c = manual();
    c.logFile = dir / "ads.log";
    rt::DesktopAdSdk sdk(c);
    auto ad = sdk.createInterstitial(kTestUnit);
    ad->load(rt::AdRequest{}.childDirectedTag(true).withExtra("max_ad_content_rating", "G").withExtra("npa", "1"));
    auto legacy = sdk.createInterstitial(kRealUnit);
    legacy->load(rt::AdRequest{});
    // The same advert is asked again while its first load is pending, and this too has to appear
    // as a request of its own.
    ad->load(rt::AdRequest{}.childDirectedTag(false).withExtra("max_ad_content_rating", "G"));

    // No time has been advanced: requests are recorded when load() is called, not when they are
    // answered.
    auto r = sdk.requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].adUnitId, kTestUnit);
    EXPECT_EQ(r[0].childDirected, true);
    EXPECT_EQ(r[0].extra("max_ad_content_rating"), "G");
    EXPECT_EQ(r[0].extra("npa"), "1");
    EXPECT_EQ(r[1].adUnitId, kRealUnit);
    // The tag has three states: true, false, and not set at all, which must not turn into false.
    // The log writes the unset state as null.
    EXPECT_EQ(r[1].childDirected, std::nullopt);
    EXPECT_TRUE(r[1].extras.empty());
    EXPECT_EQ(r[2].childDirected, false);
    // Extras belong to one request; the "npa" of this advert's first load must not carry over to
    // its second.
    EXPECT_EQ(r[2].extra("npa"), std::nullopt);

    std::istringstream lines(platformtest::readFile(dir / "ads.log"));
    std::vector<nlohmann::json> logged;
    // The log holds one JSON object on each line, so every line has to parse by itself.
    for (std::string l; std::getline(lines, l);) logged.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_EQ(logged[0]["ad_unit"], kTestUnit);
    EXPECT_EQ(logged[0]["child_directed"], true);
    EXPECT_EQ(logged[0]["extras"]["npa"], "1");
    EXPECT_TRUE(logged[1]["child_directed"].is_null());
    EXPECT_EQ(logged[2]["extras"], (nlohmann::json{{"max_ad_content_rating", "G"}}));
}

struct NetworkCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* what;
    rt::AdFill fill;
    rt::Reachability reachability;
    const char* unit;
    // From 0 to 1. The cases use only the two ends, which keeps chance out of the outcome.
    double fillRate;
    // The text Seen notes for the single event expected, either "loaded" or "failed: " and the
    // message.
    std::string outcome;
};

constexpr rt::Reachability Online = rt::Reachability::LocalNetwork, Offline = rt::Reachability::None;

class AdsNetwork : public AdsTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(AdsNetwork, AnswersLikeARealNetwork) {
    auto p = GetParam();
    // Replaces the online state the fixture has set, before the load starts.
    g.app.setReachabilityOverride(p.reachability);
    auto c = manual(0.3);
    c.fill = p.fill;
    c.fillRate = p.fillRate;
    // Through this the SDK can ask the application for its reachability, which the NoNetwork case
    // depends on.
    c.app = &g.app;
    Seen seen;
    rt::DesktopAdSdk sdk(c);
    auto ad = sdk.createInterstitial(p.unit);
    seen.watch(*ad);
    ad->load(rt::AdRequest{});
    sdk.advance(p.fill == rt::AdFill::Slow ? 0.3 : 0.3);
    ASSERT_TRUE(sdk.waitIdle());
    // Compares the whole list, so a second event or a success next to a failure also fails the
    // case.
    EXPECT_EQ(seen.list(), std::vector<std::string>{p.outcome});
    EXPECT_EQ(ad->isLoaded(), p.outcome == "loaded");
}

// OfflineMode and NoNetwork reach the same error by different routes, one through the SDK's mode
// and one through the application's reachability. The last two cases both have a fill rate of 0
// and differ only in the unit: the real one gets "No fill", the test one loads.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsNetwork,
    ::testing::Values(NetworkCase{"TestUnitFills", rt::AdFill::Fill, Online, kTestUnit, 1, "loaded"},
                      NetworkCase{"RealUnitFills", rt::AdFill::Fill, Online, kRealUnit, 1, "loaded"},
                      NetworkCase{"FailMode", rt::AdFill::Fail, Online, kRealUnit, 1, "failed: No fill"},
                      NetworkCase{"FailModeTestUnit", rt::AdFill::Fail, Online, kTestUnit, 1, "failed: No fill"},
                      NetworkCase{"OfflineMode", rt::AdFill::Offline, Online, kTestUnit, 1, "failed: Network Error"},
                      NetworkCase{"NoNetwork", rt::AdFill::Fill, Offline, kTestUnit, 1, "failed: Network Error"},
                      NetworkCase{"MalformedUnit", rt::AdFill::Fill, Online, "ca-app-pub-123/45", 1,
                                  "failed: Invalid request"},
                      NetworkCase{"RealUnitWithoutFill", rt::AdFill::Fill, Online, kRealUnit, 0, "failed: No fill"},
                      NetworkCase{"TestUnitAlwaysFills", rt::AdFill::Fill, Online, kTestUnit, 0, "loaded"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsTest, LoadTimesLieBetweenAFifthAndOneAndAHalfSeconds) {
    // No loadDelay is set here, so the SDK picks the time itself. Forty seeds try the range at
    // many points, and the seed in the message lets a failing one be repeated.
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        rt::AdSdkConfig c;
        c.clock = rt::AdClock::Manual;
        c.seed = seed;
        rt::DesktopAdSdk sdk(c);
        auto ad = sdk.createInterstitial(kTestUnit);
        ad->load(rt::AdRequest{});
        sdk.advance(0.199);
        ASSERT_TRUE(sdk.waitIdle());
        EXPECT_FALSE(ad->isLoaded()) << "seed " << seed;
        // Brings the total to 1.5 s, the upper end of the range.
        sdk.advance(1.5 - 0.199);
        ASSERT_TRUE(sdk.waitIdle());
        EXPECT_TRUE(ad->isLoaded()) << "seed " << seed;
    }
    rt::AdSdkConfig slow;
    slow.clock = rt::AdClock::Manual;
    slow.fill = rt::AdFill::Slow;
    rt::DesktopAdSdk sdk(slow);
    auto ad = sdk.createInterstitial(kTestUnit);
    ad->load(rt::AdRequest{});
    sdk.advance(3.9);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_FALSE(ad->isLoaded());
    // 3.9 + 6.2 makes 10.1 s, so a slow load has to take more than 3.9 s and no more than 10.1 s.
    sdk.advance(6.2);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsTest, TheTestAdvertCoversTheGameAndClosesAfterItsCloseControlAppears) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    auto ad = loaded(sdk, kTestUnit, seen);
    ad->show();
    ASSERT_TRUE(ad->isShowing());
    EXPECT_EQ(sdk.showingAd(), ad);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(seen.list(), (std::vector<std::string>{"loaded", "opening"}));
    EXPECT_EQ(seen.threads.back(), sdk.sdkThreadId());

    auto* label = g.obj("Interstitial/TestAd/Label").get<rt::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Test Ad");
    EXPECT_TRUE(g.obj("Interstitial/TestAd").activeInTree());
    // The advert is the last of the scene roots, behind which the game's own canvas comes earlier
    // in the order.
    EXPECT_EQ(g.world.sceneRoots().back()->name(), "Interstitial");

    // No close control for the first second of game time.
    EXPECT_FALSE(g.obj("Interstitial/Close").active());
    // Asking the SDK directly is refused as well, not just hidden from the player.
    EXPECT_FALSE(sdk.clickClose());
    // Nine steps of 0.1 s make 0.9 s, still inside the first second. The two frames after the next
    // check bring it to 1.1 s, clear of any rounding in the sum of ten steps.
    for (int i = 0; i < 9; ++i) frame(sdk);
    EXPECT_FALSE(g.obj("Interstitial/Close").active());
    frame(sdk);
    frame(sdk);
    ASSERT_TRUE(g.obj("Interstitial/Close").active());

    sdk.pump();
    g.click("Interstitial/Close");
    EXPECT_FALSE(ad->isShowing());
    EXPECT_FALSE(ad->isLoaded());  // an advert shows once
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(seen.list(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    EXPECT_EQ(seen.threads.back(), sdk.sdkThreadId());
    // isShowing() is already false before this frame; the advert's objects are only required to be
    // gone after it.
    frame(sdk);
    EXPECT_EQ(g.world.findPath("Interstitial"), nullptr);
    // The close control lies over the stretched button, so a click falling through would have been
    // counted here.
    EXPECT_EQ(behindClicks, 0);
}

// The back key belongs to the advert on top: nothing before its close control shows, a close
// after; the game underneath sees the key neither way.
TEST_F(AdsTest, TheBackKeyClosesTheAdvertOnceItsCloseControlShowsAndNeverReachesTheGame) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    // Pumps from inside g.frame() at its start, so this test calls g.frame() directly where others
    // use the fixture's frame().
    g.frameStart.push_back([&sdk] { sdk.pump(); });
    auto ad = loaded(sdk, kTestUnit, seen);
    ad->show();
    ASSERT_TRUE(ad->isShowing());
    struct Step {
        const char* what;
        rt::Key key;
        float before;  // game seconds since the showing began
        bool showing;
    };
    const Step steps[] = {
        {"back at once", rt::Key::Escape, 0.1f, true},
        {"home before the close control", rt::Key::Home, 0.4f, true},
        {"menu before it", rt::Key::Menu, 0.7f, true},
        {"back with the close control shown", rt::Key::Escape, 1.2f, false},
    };
    float at = 0;
    for (const Step& s : steps) {
        // Runs frames up to the step's time; the press then takes one frame more. The presses come
        // at about 0.1, 0.4, 0.7 and 1.2 s, so only the last is later than the one second the
        // close control needs.
        for (; at < s.before; at += 0.1f) g.frame(0.1f);
        g.pressKey(s.key);
        g.frame(0.1f);
        at += 0.1f;
        EXPECT_EQ(ad->isShowing(), s.showing) << s.what;
        // Checked for the closing press too: the key that closes the advert is used up by it.
        EXPECT_FALSE(g.input.backPressed()) << s.what << ": the key reached the game";
    }
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(seen.list(), (std::vector<std::string>{"loaded", "opening", "closed"}));
    g.frame(0.1f);
    EXPECT_EQ(g.world.findPath("Interstitial"), nullptr);
    // With no advert up, the key is the game's again.
    g.pressKey(rt::Key::Escape);
    g.frame(0.1f);
    EXPECT_TRUE(g.input.backPressed());
}

TEST_F(AdsTest, AClickOnTheAdvertOpensTheMakersGamesAndReportsLeavingTheApp) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    auto ad = loaded(sdk, kRealUnit, seen);
    ad->show();
    EXPECT_EQ(g.world.findPath("Interstitial/TestAd"), nullptr);  // real units carry no label
    sdk.pump();
    // A point on the advert away from its close control, so the tap counts as a click on the
    // advert.
    g.tap(960, 900);
    // The address comes from moreGamesUrl in manual(), and the application records it.
    EXPECT_EQ(g.app.openedUrls(), std::vector<std::string>{kMoreGames});
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(seen.list(), (std::vector<std::string>{"loaded", "opening", "left"}));
    EXPECT_TRUE(ad->isShowing());  // still up when the player comes back
    EXPECT_EQ(behindClicks, 0);
}

TEST_F(AdsTest, WithoutTheGamesArtTheHouseAdvertIsDrawn) {
    TempDir noAssets;
    // Resources over an empty directory find no art. Both are declared before the SDK, whose
    // configuration points to them, and so outlive it.
    rt::Resources empty(noAssets.path());
    auto c = manual();
    c.resources = &empty;
    Seen seen;
    rt::DesktopAdSdk sdk(c);
    auto ad = loaded(sdk, kTestUnit, seen);
    ad->show();
    auto* headline = g.obj("Interstitial/Headline").get<rt::Text>();
    ASSERT_NE(headline, nullptr);
    EXPECT_NE(headline->text().find("More games"), std::string::npos);
    // The drawn advert takes the place of the picture; the two are not shown together.
    EXPECT_EQ(g.world.findPath("Interstitial/Art"), nullptr);
}

TEST_F(AdsTest, ShowingWhatIsNotLoadedDoesNothing) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    auto ad = sdk.createInterstitial(kTestUnit);
    seen.watch(*ad);
    ad->show();
    ad->load(rt::AdRequest{});
    ad->show();  // still loading
    // The load is still pending here. Waiting for idle does not wait for work whose time has not
    // come, and this clock is never advanced.
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_FALSE(ad->isShowing());
    EXPECT_EQ(g.world.findPath("Interstitial"), nullptr);
    EXPECT_TRUE(seen.list().empty());
    // One line for the show() before the load and one for the show() during it.
    EXPECT_EQ(g.log.count("Ads: show() on an interstitial that is not loaded does nothing."), 2u);
}

TEST_F(AdsTest, ShowFromAnotherThreadTakesEffectAtTheNextPump) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    auto ad = loaded(sdk, kTestUnit, seen);
    // The join guarantees that show() has returned, so the next check proves that the call itself
    // left the scene alone and that the pump on the test's thread put the advert up.
    std::thread([&] { ad->show(); }).join();
    EXPECT_EQ(g.world.findPath("Interstitial"), nullptr);
    sdk.pump();
    EXPECT_NE(g.world.findPath("Interstitial"), nullptr);
    EXPECT_TRUE(ad->isShowing());
}

TEST_F(AdsTest, DestroyDropsPendingEventsAndTakesTheAdvertOffTheScreen) {
    Seen seen, seen2;
    rt::DesktopAdSdk sdk(manual());
    auto pending = sdk.createInterstitial(kTestUnit);
    seen.watch(*pending);
    pending->load(rt::AdRequest{});
    pending->destroy();
    // Well past the 0.5 s delay, so the load would have been answered had it survived destroy().
    sdk.advance(2);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_TRUE(seen.list().empty());
    EXPECT_FALSE(pending->isLoaded());

    auto shown = loaded(sdk, kTestUnit, seen2);
    shown->show();
    // Lets "opening" be delivered first; destroy() would drop it if it were still pending.
    ASSERT_TRUE(sdk.waitIdle());
    shown->destroy();
    frame(sdk);
    EXPECT_EQ(g.world.findPath("Interstitial"), nullptr);
    EXPECT_EQ(sdk.showingAd(), nullptr);
    shown->load(rt::AdRequest{});  // a destroyed advert loads nothing
    sdk.advance(2);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(seen2.list(), (std::vector<std::string>{"loaded", "opening"}));  // and no "closed"
}

// The owner of what a handler touches frees it once destroy() returns (a component going
// away), so destroy() must not return while one of the advert's handlers still runs.
TEST_F(AdsTest, DestroyReturnsOnlyOnceNoHandlerOfTheAdvertRuns) {
    rt::DesktopAdSdk sdk(manual());
    auto ad = sdk.createInterstitial(kTestUnit);
    // Tells the test that the handler is running, so that destroy() is sure to overlap with it.
    std::promise<void> entered;
    std::atomic<bool> destroying{false}, returned{false}, returnedWhileRunning{false};
    ad->loaded.add([&](auto&, auto&) {
        entered.set_value();
        while (!destroying) std::this_thread::yield();
        // Long enough for a destroy() that does not wait to have returned.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Reads the flag as the handler's last act. If destroy() waits for the handler, returned
        // is still false here; if it does not, the 50 ms give the other thread time to set it.
        returnedWhileRunning = returned.load();
    });
    ad->load(rt::AdRequest{});
    sdk.advance(1);
    entered.get_future().wait();
    // Has to come before destroy(): the handler spins until it sees this, and a destroy() that
    // waits for the handler would otherwise never return.
    destroying = true;
    ad->destroy();
    returned = true;
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_FALSE(returnedWhileRunning);

    // A handler may still remove itself, or destroy its advert, without waiting for itself.
    auto self = sdk.createInterstitial(kTestUnit);
    std::atomic<int> calls{0};
    self->loaded.add([&](rt::FullScreenAd& a, auto&) {
        ++calls;
        // This runs on the SDK thread inside the advert's own handler, where waiting for running
        // handlers would be a deadlock.
        a.destroy();
    });
    self->load(rt::AdRequest{});
    sdk.advance(1);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(self->isDestroyed());
}

TEST_F(AdsTest, AClosedHandlerMayLoadTheNextAdvertFromTheSdkThread) {
    Seen seen;
    rt::DesktopAdSdk sdk(manual());
    auto ad = loaded(sdk, kTestUnit, seen);
    // Assigned on the SDK thread and read here only after waitIdle(), once the handler has
    // finished.
    std::shared_ptr<rt::FullScreenAd> next;
    std::atomic<bool> nextLoaded{false};
    ad->closed.add([&](rt::FullScreenAd&, const rt::AdEventInfo&) {
        next = sdk.createInterstitial(kTestUnit);
        next->loaded.add([&](auto&, auto&) { nextLoaded = true; });
        next->load(rt::AdRequest{});
    });
    ad->show();
    // Eleven frames are 1.1 s of game time, enough for the close control to appear and
    // clickClose() to be accepted.
    for (int i = 0; i < 11; ++i) frame(sdk);
    ASSERT_TRUE(sdk.clickClose());
    ASSERT_TRUE(sdk.waitIdle());
    ASSERT_NE(next, nullptr);
    // The first request comes from loaded(), the second from the handler. The second is still
    // pending, because the clock has not moved since.
    EXPECT_EQ(sdk.requests().size(), 2u);
    sdk.advance(1);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_TRUE(nextLoaded);
}

TEST_F(AdsTest, AnErrorInAHandlerIsLoggedAndTheSdkGoesOn) {
    rt::DesktopAdSdk sdk(manual());
    auto ad = sdk.createInterstitial(kTestUnit);
    std::atomic<int> after{0};
    // Added first, so its exception comes before the second handler's turn; the count below shows
    // that the remaining handlers still run.
    ad->loaded.add([](auto&, auto&) { throw std::runtime_error("handler broke"); });
    ad->loaded.add([&](auto&, auto&) { ++after; });
    ad->load(rt::AdRequest{});
    sdk.advance(1);
    ASSERT_TRUE(sdk.waitIdle());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(g.log.contains("handler broke"));
}

TEST_F(AdsTest, OnTheFramesClockEventsArriveDuringTheFrameStartThatIsDue) {
    rt::AdSdkConfig c;
    c.clock = rt::AdClock::Frames;
    c.loadDelay = 0.5;
    Seen seen;
    rt::DesktopAdSdk sdk(c);
    auto ad = sdk.createInterstitial(kTestUnit);
    seen.watch(*ad);
    // One frame first gives the SDK's clock a frame start to measure from.
    frame(sdk);
    // The SDK's time is the game time at the last frame start: the load is due 0.5 s of game
    // time after it, at the fifth frame start with a 0.1 s step.
    ad->load(rt::AdRequest{});
    int frames = 0;
    // The limit of 20 ends the loop if the event never comes, and the check on frames then fails.
    while (seen.list().empty() && frames < 20) {
        frame(sdk);
        ++frames;
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(seen.threads[0], sdk.sdkThreadId());

    // Events caused in a frame arrive at the next frame's start, not inside the frame.
    ad->show();
    EXPECT_EQ(seen.list().size(), 1u);
    // Gives the SDK thread time to deliver too early, so that the unchanged count means something.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(seen.list().size(), 1u);
    // On this clock the events due are delivered before pump() returns, so the list can be read
    // without waitIdle().
    sdk.pump();
    EXPECT_EQ(seen.list(), (std::vector<std::string>{"loaded", "opening"}));
}

TEST_F(AdsTest, InitializeIsRecordedAndAMalformedAppIdIsLogged) {
    rt::DesktopAdSdk sdk(manual());
    sdk.initialize("ca-app-pub-1234567890123456~1234567890");
    EXPECT_TRUE(g.log.lines().empty());
    sdk.initialize("my-app");
    // The malformed id is recorded like the good one; the only difference is the one line in the
    // log.
    EXPECT_EQ(sdk.initializations(), (std::vector<std::string>{"ca-app-pub-1234567890123456~1234567890", "my-app"}));
    EXPECT_EQ(g.log.lines().size(), 1u);
}

TEST_F(AdsTest, AnAdvertOutlivingItsSdkIsHarmless) {
    std::shared_ptr<rt::FullScreenAd> ad;
    {
        rt::DesktopAdSdk sdk(manual());
        ad = sdk.createInterstitial(kTestUnit);
        // Leaves a load pending when the SDK is destroyed at the end of this block.
        ad->load(rt::AdRequest{});
    }
    // The advert is kept alive by the shared pointer, but no SDK is left to serve it, so these
    // calls must return without effect.
    ad->load(rt::AdRequest{});
    ad->show();
    ad->destroy();
    EXPECT_FALSE(ad->isLoaded());
}

}  // namespace
