// The settings overlay: volumes, the policy text for the player's age, the consent controls,
// closing back to the main page, and links in the policy text.
#include "ads_fixture.h"
#include "game/ads/text_hyperlink.h"
#include "rt/text.h"
#include "rt/ui_events.h"
#include "rt/ui_services.h"

namespace {

using adstest::AdsTest;
using game::AdMob;
using game::SettingsMenu;
using game::SoundManager;

// Paths are given relative to the overlay and also reach pages that are switched off. The tests
// ask active() for a page's own switch and activeInTree() when the overlay above it has to be on
// as well.
class SettingsMenuTest : public AdsTest {
protected:
    // The click activates the overlay; its start runs at the beginning of the next frame.
    void open() {
        g.click("Canvas/OpenSettings");
        g.frame();
    }
    rt::SceneObject& o(const std::string& path) { return g.obj("Canvas/Settings/" + path); }
    rt::Button& button(const std::string& path) { return o(path).require<rt::Button>(); }
    rt::Toggle& toggle(const std::string& path) { return o(path).require<rt::Toggle>(); }
    rt::Slider& slider(const std::string& path) { return o(path).require<rt::Slider>(); }
    std::string policy() { return o("Policy/Text").require<rt::RichText>().text(); }
    void toPrivacyPage() { g.click("Canvas/Settings/Main/PrivacySettings"); }
    // A click at a point along a slider (0 left end, 1 right end).
    void slide(const std::string& path, float t) {
        // The point is taken from the slider's place on the screen, so the overlay must be open.
        // At t = 0.5 the tap lands half the width from the left edge, at mid height; the value it
        // sets is only close to t, hence the tolerance of 0.01 in the checks.
        rt::Rect r = rt::ui::screenRect(o(path));
        g.tap(r.x + t * r.w, r.y + r.h / 2);
    }
};

TEST_F(SettingsMenuTest, ClosedUntilOpenedAndCloseSettingsClearsTheFlag) {
    startWithStoredAge(30);
    EXPECT_FALSE(SettingsMenu::IsOpen());
    open();
    EXPECT_TRUE(SettingsMenu::IsOpen());
    auto& menu = g.obj("Canvas/Settings").require<SettingsMenu>();
    menu.CloseSettings();
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(g.obj("Canvas/Settings").active());
    // Closing an overlay that is already closed must change nothing.
    menu.CloseSettings();
    EXPECT_FALSE(SettingsMenu::IsOpen());
}

TEST_F(SettingsMenuTest, AnUnderagePlayerGetsTheUnderagePolicyAndNoConsentControls) {
    startWithStoredAge(10);
    open();
    EXPECT_EQ(policy(), *g.resources.text("Privacy Policy/Underage"));
    // Comparing with the resource alone would not show that the right words are in it, so one
    // phrase that matters to an underage player is looked for as well.
    EXPECT_NE(policy().find("no personalised adverts are shown"), std::string::npos);
    EXPECT_FALSE(button("Main/PrivacySettings").interactable());
    EXPECT_FALSE(button("Privacy/WithdrawConsent").interactable());
    // The toggles show the refusal although the player never chose it: underage means no consent.
    EXPECT_TRUE(toggle("Privacy/NoConsent").checked());
    EXPECT_FALSE(toggle("Privacy/YesConsent").checked());
    // The privacy page cannot be reached.
    toPrivacyPage();
    // The button that leads here is not interactable, so the click must have had no effect.
    EXPECT_FALSE(o("Privacy").active());
}

// Only the age is stored beforehand. With no consent setting at all, an adult counts as having
// consented, and that is what the toggles show.
TEST_F(SettingsMenuTest, AnAdultWithConsentGetsTheOveragePolicyAndBothButtons) {
    startWithStoredAge(30);
    open();
    EXPECT_EQ(policy(), *g.resources.text("Privacy Policy/Overage"));
    EXPECT_TRUE(button("Main/PrivacySettings").interactable());
    EXPECT_TRUE(button("Privacy/WithdrawConsent").interactable());
    EXPECT_TRUE(toggle("Privacy/YesConsent").checked());
    EXPECT_FALSE(toggle("Privacy/NoConsent").checked());
}

TEST_F(SettingsMenuTest, AConfirmedWithdrawalIsStoredAndOutlivesARestart) {
    startWithStoredAge(30);
    open();
    toPrivacyPage();
    g.click("Canvas/Settings/Privacy/WithdrawConsent");
    // The first button only leads to a confirmation page; consent changes once the button there is
    // pressed.
    ASSERT_TRUE(o("Withdraw").activeInTree());
    g.click("Canvas/Settings/Withdraw/YesWithdrawConsent");
    EXPECT_FALSE(AdMob::AdConsent());
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 0);
    EXPECT_FALSE(toggle("Privacy/YesConsent").checked());
    EXPECT_TRUE(toggle("Privacy/NoConsent").checked());
    EXPECT_FALSE(button("Privacy/WithdrawConsent").interactable());
    // No new request: the next one carries it.
    EXPECT_EQ(requests().size(), 1u);

    // The new run has only the stored settings to go by. The age is already known, so the question
    // is not asked and consent is not granted afresh as it is after an answer.
    restart();
    startWithStoredAge(30);
    EXPECT_FALSE(AdMob::AdConsent());
    // The list of requests runs on across restarts, so entry 0 belongs to the first run and entry
    // 1 is the first request made after the withdrawal.
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].extra("npa"), std::optional<std::string>("1"));
    open();
    EXPECT_TRUE(toggle("Privacy/NoConsent").checked());
    EXPECT_FALSE(button("Privacy/WithdrawConsent").interactable());
}

// The toggles take effect without a confirmation page. Each one stores the choice, clears the
// other toggle and switches the withdraw button, which is usable only while there is something to
// withdraw.
TEST_F(SettingsMenuTest, AnAdultCanRefuseAndGiveConsentWithTheToggles) {
    startWithStoredAge(30);
    open();
    toPrivacyPage();
    g.click("Canvas/Settings/Privacy/NoConsent");
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 0);
    EXPECT_FALSE(toggle("Privacy/YesConsent").checked());
    EXPECT_FALSE(button("Privacy/WithdrawConsent").interactable());
    g.click("Canvas/Settings/Privacy/YesConsent");
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 1);
    EXPECT_TRUE(AdMob::AdConsent());
    EXPECT_FALSE(toggle("Privacy/NoConsent").checked());
    EXPECT_TRUE(button("Privacy/WithdrawConsent").interactable());
}

TEST_F(SettingsMenuTest, AnUnderagePlayerCannotConsentEvenWithTheTogglesInReach) {
    startWithStoredAge(10);
    open();
    // The pages are switched by hand because the normal way is closed to this player. That leaves
    // the toggle's own handler as the thing under test.
    o("Main").setActive(false);
    o("Privacy").setActive(true);  // as a scene that leaves the page reachable would
    g.click("Canvas/Settings/Privacy/YesConsent");
    EXPECT_FALSE(AdMob::AdConsent());
    // The fallback of -1 tells a stored refusal from a missing key, so the 0 must really have been
    // written.
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 0);
    EXPECT_TRUE(toggle("Privacy/NoConsent").checked());
    EXPECT_FALSE(toggle("Privacy/YesConsent").checked());
}

TEST_F(SettingsMenuTest, TheFirstOpeningSetsTheSlidersWithoutStoringAnything) {
    // Two different values, neither of them the starting volume of 1, would reveal sliders that
    // are swapped or left unset.
    SoundManager::MusicVolume = 0.25f;
    SoundManager::SoundVolume = 0.75f;
    startWithStoredAge(30);
    open();
    EXPECT_FLOAT_EQ(slider("Main/Music").value(), 0.25f);
    EXPECT_FLOAT_EQ(slider("Main/Sound").value(), 0.75f);
    // Moving a slider stores its volume, so filling the sliders in on opening must not count as a
    // move; otherwise just looking at the settings would write to them.
    EXPECT_FALSE(g.settings.hasKey("MusicVolume"));
    EXPECT_FALSE(g.settings.hasKey("SoundVolume"));
}

TEST_F(SettingsMenuTest, MovingTheSlidersStoresTheVolumesAndTheMusicFollowsAtOnce) {
    startWithStoredAge(30);
    open();
    slide("Main/Music", 0.5f);
    EXPECT_NEAR(SoundManager::MusicVolume, 0.5f, 0.01f);
    // The stored value is compared with the volume in use and not with 0.5, since the tap lands
    // only near the middle.
    EXPECT_NEAR(g.settings.getFloat("MusicVolume", -1), SoundManager::MusicVolume, 1e-6);
    EXPECT_NEAR(SoundManager::musicSource->volume(), SoundManager::MusicVolume, 1e-6);
    slide("Main/Sound", 0.2f);
    EXPECT_NEAR(SoundManager::SoundVolume, 0.2f, 0.01f);
    EXPECT_NEAR(g.settings.getFloat("SoundVolume", -1), SoundManager::SoundVolume, 1e-6);
    // The sound slider has just moved; the music must still play at its own volume.
    EXPECT_NEAR(SoundManager::musicSource->volume(), SoundManager::MusicVolume, 1e-6);
    slide("Main/Music", 0.9f);
    EXPECT_NEAR(g.settings.getFloat("MusicVolume", -1), 0.9f, 0.01f);
}

TEST_F(SettingsMenuTest, VolumesChangedElsewhereAreNotShownOnReopeningInTheSameScene) {
    startWithStoredAge(30);
    open();
    g.obj("Canvas/Settings").require<SettingsMenu>().CloseSettings();
    SoundManager::MusicVolume = 0.1f;
    open();
    // The sliders take their values at the overlay's first opening in a scene. The volume was 1
    // then, and the change to 0.1 made while it was closed is not picked up on the second opening.
    EXPECT_FLOAT_EQ(slider("Main/Music").value(), 1.0f);
}

TEST_F(SettingsMenuTest, ClosingFromAnyPageReopensOnTheMainPage) {
    startWithStoredAge(30);
    open();
    g.click("Canvas/Settings/Main/PolicyButton");
    ASSERT_TRUE(o("Policy").activeInTree());
    // The two close buttons are swapped by hand to leave the policy page in its other state, so
    // that the checks below can tell whether closing puts them back.
    button("Policy/CloseDefault").object().setActive(false);
    button("Policy/CloseMenu").object().setActive(true);
    g.pressKey(rt::Key::Escape);  // the back key closes the overlay
    g.frame();
    EXPECT_FALSE(SettingsMenu::IsOpen());
    EXPECT_FALSE(g.obj("Canvas/Settings").active());
    // The overlay itself is off by now, so only the page's own switch can be asked; activeInTree()
    // would be false for every page.
    EXPECT_TRUE(o("Main").active());
    for (const char* page : {"Privacy", "Withdraw", "Policy"}) EXPECT_FALSE(o(page).active()) << page;
    EXPECT_TRUE(o("Policy/CloseDefault").active());
    EXPECT_FALSE(o("Policy/CloseMenu").active());
    open();
    EXPECT_TRUE(o("Main").activeInTree());
}

TEST_F(SettingsMenuTest, TheOverlayFollowsAnAgeThatChangesBetweenOpenings) {
    startWithStoredAge(30);
    open();
    EXPECT_EQ(policy(), *g.resources.text("Privacy Policy/Overage"));
    // The restart destroys the scene, so the second overlay is a new one and must choose its
    // policy by the age of 8 and not keep the adult text.
    restart();
    startWithStoredAge(8);
    open();
    EXPECT_EQ(policy(), *g.resources.text("Privacy Policy/Underage"));
}

TEST_F(SettingsMenuTest, AMissingPolicyTextIsLoggedAndShownEmpty) {
    rt::Resources empty(std::filesystem::temp_directory_path() / "no-such-assets");
    startWithStoredAge(30);
    // The resources are replaced once the scene is running but before the overlay opens, because
    // the policy text is fetched on opening.
    rt::uiServices().resources = &empty;
    open();
    EXPECT_TRUE(
        g.log.contains("The privacy policy text \"Privacy Policy/Overage\" is missing from the game's resources."));
    EXPECT_EQ(policy(), "");
    EXPECT_TRUE(SettingsMenu::IsOpen());
    // The replacement is a local object, so the shared pointer is put back before it goes out of
    // scope.
    rt::uiServices().resources = &g.resources;
}

// --- links in the policy text ------------------------------------------------------------

class PolicyLinkTest : public SettingsMenuTest {
protected:
    // A point on link `index` of the shown policy, and one on the label beside every link.
    bool findPoints(int index, rt::Vec2& onLink, rt::Vec2& beside) {
        // The label is searched in steps of 4, starting 2 inside its edge, and the first match of
        // each kind is kept. The link lookup gives -1 where there is no link; a point on a
        // different link counts as neither. The result is false unless both points were found, and
        // the tests stop there, since the points would be unset.
        auto& text = o("Policy/Text").require<rt::RichText>();
        rt::Rect r = rt::ui::screenRect(text.object());
        bool foundLink = false, foundBeside = false;
        for (float y = r.y + 2; y < r.y + r.h && !(foundLink && foundBeside); y += 4)
            for (float x = r.x + 2; x < r.x + r.w; x += 4) {
                int at = text.linkAt({x, y});
                if (at == index && !foundLink) {
                    onLink = {x, y};
                    foundLink = true;
                }
                if (at == -1 && !foundBeside) {
                    beside = {x, y};
                    foundBeside = true;
                }
            }
        return foundLink && foundBeside;
    }
    void openPolicy() {
        open();
        g.click("Canvas/Settings/Main/PolicyButton");
        g.frame();  // drawn once
    }
    void press(rt::Vec2 down, rt::Vec2 up) {
        // Both events are queued before one frame, so the press and the release are handled in
        // that order within the same frame.
        g.input.pushPointer({rt::PointerEvent::Down, down});
        g.input.pushPointer({rt::PointerEvent::Up, up});
        g.frame();
    }
};

TEST_F(PolicyLinkTest, APressOnALinkOpensItsAddressWhereverItIsReleasedOnTheLabel) {
    startWithStoredAge(30);
    openPolicy();
    auto& text = o("Policy/Text").require<rt::RichText>();
    // The first link is read next, so an empty list has to stop the test here.
    ASSERT_FALSE(text.links().empty());
    EXPECT_EQ(text.links()[0].id, game::config::kPrivacyPolicyPage);
    rt::Vec2 onLink, beside;
    ASSERT_TRUE(findPoints(0, onLink, beside));
    // The press decides which link is meant. The release lands on plain text, and the address must
    // still open, exactly once.
    press(onLink, beside);
    ASSERT_EQ(g.app.openedUrls().size(), 1u);
    EXPECT_EQ(g.app.openedUrls()[0], game::config::kPrivacyPolicyPage);
}

TEST_F(PolicyLinkTest, APressBesideTheLinksOpensNothingEvenWhenReleasedOnOne) {
    startWithStoredAge(30);
    openPolicy();
    rt::Vec2 onLink, beside;
    ASSERT_TRUE(findPoints(0, onLink, beside));
    // The reverse of the test above: the release is on the link but the press was not, so nothing
    // may open. The second press, beside the links throughout, must open nothing either.
    press(beside, onLink);
    press(beside, beside);
    EXPECT_TRUE(g.app.openedUrls().empty());
}

TEST_F(PolicyLinkTest, TheUnderagePolicyLinksToTheSamePage) {
    startWithStoredAge(10);
    openPolicy();
    rt::Vec2 onLink, beside;
    ASSERT_TRUE(findPoints(0, onLink, beside));
    press(onLink, onLink);
    ASSERT_EQ(g.app.openedUrls().size(), 1u);
    EXPECT_EQ(g.app.openedUrls()[0], game::config::kPrivacyPolicyPage);
}

TEST_F(PolicyLinkTest, ALinkWithAnUnsafeAddressIsRefusedByTheOpener) {
    startWithStoredAge(30);
    openPolicy();
    o("Policy/Text").require<rt::RichText>().setText(R"(Read <link="file:///etc/passwd">this</link>)");
    // The links of the new text can be found only after it has been drawn. The word outside the
    // link is there so that a point beside it exists.
    g.frame();
    rt::Vec2 onLink, beside;
    ASSERT_TRUE(findPoints(0, onLink, beside));
    press(onLink, onLink);
    EXPECT_TRUE(g.app.openedUrls().empty());
    bool refused = false;
    // The search from position 0 asks whether the line begins with this text, so whatever reason
    // follows the address does not matter.
    for (auto& l : g.log.lines()) refused |= l.rfind("Refused to open the address \"file:///etc/passwd\"", 0) == 0;
    EXPECT_TRUE(refused);
}

}  // namespace
