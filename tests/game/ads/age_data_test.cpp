// The age gate and the age record: the question's screen, the age computation, the
// incomplete-answer message, the day list, and what a stored age does at later starts.
#include <unistd.h>

#include <filesystem>

#include "ads_fixture.h"

namespace {

using adstest::AdsTest;
using game::AdMob;
using game::AgeData;

// The helpers look their objects up by scene path on every call, so they need the menu scene
// loaded and the gate still in it; after an answer has removed the gate, the paths no longer lead
// anywhere.
class AgeDataTest : public AdsTest {
protected:
    // The first start: the question is asked.
    AgeData& ask() {
        // Loading alone does not put the question up. The gate reads the stored age in its first
        // frame, so the lists and panels can be checked only after that frame has run.
        g.load("AdsMenu");
        g.frame();
        return gate();
    }
    AgeData& gate() { return g.obj("Canvas/AgeGate").require<AgeData>(); }
    rt::Dropdown& dropdown(const char* name) {
        return g.obj(std::string("Canvas/AgeGate/AgePanel/") + name).require<rt::Dropdown>();
    }
    // Chooses a birth date by option index, as the player's picks would (the listeners run).
    void choose(int year, int month, int day) {
        // Index 0 is the prompt and index 1 the current year, so with today in 2026 the year 2013
        // is option 2026 - 2013 + 1 = 14. The clock must therefore be set before this is called.
        dropdown("Year").setValue(year == 0 ? 0 : rt::now().year - year + 1);
        dropdown("Month").setValue(month);
        // The day has to come last, because a change of year or month refills the day list and
        // puts it back to its prompt.
        dropdown("Day").setValue(day);
    }
};

// No scene is loaded here, so these are the bare class-wide values after the fixture's reset. Age
// 0 without the underage flag means that nothing is known yet; a declined question also gives age
// 0, but with the flag set.
TEST_F(AgeDataTest, AFreshProcessSeesAnAdultOfAgeZero) {
    EXPECT_FALSE(AgeData::IsUnderage());
    EXPECT_EQ(AgeData::Age(), 0);
    EXPECT_FALSE(AgeData::IsActive());
}

TEST_F(AgeDataTest, TheQuestionStartsNeutralWithEveryListFilled) {
    ask();
    EXPECT_TRUE(AgeData::IsActive());
    EXPECT_TRUE(g.obj("Canvas/AgeGate/AgePanel").activeInTree());
    EXPECT_FALSE(g.obj("Canvas/AgeGate/IncorrectPanel").activeInTree());
    rt::Dropdown& year = dropdown("Year");
    rt::Dropdown& month = dropdown("Month");
    rt::Dropdown& day = dropdown("Day");
    // Value 0 is the prompt in all three lists, which is how an unanswered part is told from a
    // chosen one.
    for (rt::Dropdown* d : {&year, &month, &day}) EXPECT_EQ(d->value(), 0) << d->object().name();
    EXPECT_EQ(year.options().front(), "Year");
    // One prompt and a hundred years. Option i stands for 2026 - i + 1, so option 100 is 1927.
    ASSERT_EQ(year.optionCount(), 101);
    EXPECT_EQ(year.options()[1], "2026");
    EXPECT_EQ(year.options()[100], "1927");
    ASSERT_EQ(month.optionCount(), 13);
    EXPECT_EQ(month.options()[0], "Month");
    EXPECT_EQ(day.options()[0], "Day");
    EXPECT_EQ(day.optionCount(), 1 + 31);  // before any choice: the current month, December
    EXPECT_FALSE(g.settings.hasKey("Age"));
    // Until the question is answered the manager stays uninitialised, and no advert may be
    // requested for a player whose age is unknown.
    EXPECT_TRUE(requests().empty());
    EXPECT_FALSE(AdMob::IsInitialized());
}

// An adult should not scroll from this year down through decades: the year list opens amid
// its hundred years, still with nothing chosen, and the day list is untouched by it.
TEST_F(AgeDataTest, TheYearListOpensAmidItsYearsWithNothingChosen) {
    ask();
    rt::Dropdown& year = dropdown("Year");
    g.click("Canvas/AgeGate/AgePanel/Year");
    ASSERT_TRUE(year.expanded());
    // The top row shown plus half the rows shown gives the row in the middle of the open list. The
    // expected 1977 is option 2026 - 1977 + 1 = 50, halfway down the hundred years.
    int middle = year.popupScroll() + year.popupVisibleCount() / 2;
    EXPECT_EQ(year.options()[static_cast<size_t>(middle)], "1977");
    EXPECT_EQ(year.value(), 0);
    g.click("Canvas/AgeGate/AgePanel/Year");  // closed again
    EXPECT_FALSE(year.expanded());
    EXPECT_EQ(year.value(), 0);
    EXPECT_EQ(dropdown("Day").optionCount(), 1 + 31);
    EXPECT_FALSE(g.settings.hasKey("Age"));
}

// The prompt takes option 0, so month m sits at option m but at m - 1 in the runtime's name list.
// An empty thirteenth name would show up as a fourteenth option, which the count of 13 in the test
// of the neutral start rules out.
TEST_F(AgeDataTest, MonthNamesComeInCalendarOrderWithoutTheEmptyThirteenth) {
    ask();
    auto names = rt::monthNames();
    rt::Dropdown& month = dropdown("Month");
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(month.options()[static_cast<size_t>(m)], names[static_cast<size_t>(m - 1)]);
}

// The cases cover both lengths of February, a 30-day month, and 2000, which is a leap year
// although it is a century because it divides by 400.
struct DayListCase {
    const char* name;
    int year, month;
    int days;
};

class DayList : public AgeDataTest, public ::testing::WithParamInterface<DayListCase> {};

TEST_P(DayList, TheDayListFollowsTheChosenYearAndMonth) {
    const DayListCase& c = GetParam();
    ask();
    // A day is chosen first so that the reset to 0 can be seen; with the prompt still showing, the
    // check after the year change would pass without any clearing. The same is done again before
    // the month changes.
    dropdown("Day").setValue(5);
    dropdown("Year").setValue(rt::now().year - c.year + 1);
    EXPECT_EQ(dropdown("Day").value(), 0);  // every change clears the day
    dropdown("Day").setValue(5);
    dropdown("Month").setValue(c.month);
    EXPECT_EQ(dropdown("Day").value(), 0);
    rt::Dropdown& day = dropdown("Day");
    ASSERT_EQ(day.optionCount(), 1 + c.days);
    EXPECT_EQ(day.options()[0], "Day");
    EXPECT_EQ(day.options()[1], "1");
    // The last option carries the number of the last day at the index of the same number. The
    // other tests rely on this when they pass a day of the month straight in as the option index.
    EXPECT_EQ(day.options()[static_cast<size_t>(c.days)], std::to_string(c.days));
}

INSTANTIATE_TEST_SUITE_P(AgeData, DayList,
                         ::testing::Values(DayListCase{"February2020", 2020, 2, 29},
                                           DayListCase{"February2021", 2021, 2, 28},
                                           DayListCase{"February2000", 2000, 2, 29},
                                           DayListCase{"April2021", 2021, 4, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgeDataTest, BeforeAnyChoiceTheDayListFollowsTodaysMonth) {
    // This replaces the fixture's December date and must come before the question is asked, since
    // the list is filled when the gate starts. February 2026 has 28 days.
    rt::setFixedToday(2026, 2, 10);
    ask();
    EXPECT_EQ(dropdown("Day").optionCount(), 1 + 28);
}

// The system clock is not held to --today's years: past 9999 (or before 100) the question
// still lists a hundred years and the days of a month, from the nearest day it can take.
TEST_F(AgeDataTest, AClockOutsideTheQuestionsYearsIsHeldToTheirEdge) {
    struct Case {
        int year;
        const char* newest;
        const char* oldest;
        int days;  // in today's month
        const char* line;
    };
    const Case cases[] = {
        {10000, "9999", "9900", 31, "The clock says the year is 10000; the age question takes today as 9999-12-31."},
        {2147481747, "9999", "9900", 31,
         "The clock says the year is 2147481747; the age question takes today as 9999-12-31."},
        {99, "100", "1", 31, "The clock says the year is 99; the age question takes today as 0100-01-01."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The clock says June, a month of 30 days, yet 31 are expected: the month must come from
        // the date the clock is held to, 31 December or 1 January, and not from the clock itself.
        rt::setFixedToday(c.year, 6, 15);
        // A capture of its own for each round keeps the count of the message at one, whatever the
        // earlier rounds logged.
        rt::LogCapture log;
        AgeData& age = ask();
        rt::Dropdown& year = dropdown("Year");
        ASSERT_EQ(year.optionCount(), 101);
        EXPECT_EQ(year.options()[1], c.newest);
        EXPECT_EQ(year.options()[100], c.oldest);
        EXPECT_EQ(dropdown("Day").optionCount(), 1 + c.days);
        EXPECT_EQ(log.count(c.line), 1u);
        for (auto& l : log.lines()) EXPECT_EQ(l.find("Year must be"), std::string::npos) << l;
        // Born on the newest year's 1 January: an answer gives an age the clock can give.
        dropdown("Year").setValue(1);
        dropdown("Month").setValue(1);
        dropdown("Day").setValue(1);
        age.OnPressOk();
        // For the late clocks the birth date is 1 January 9999 and today counts as 31 December
        // 9999; for the early one both are 1 January 100. Either way no whole year has passed, so
        // the age is 0.
        EXPECT_EQ(AgeData::Age(), 0);
        EXPECT_TRUE(g.settings.hasKey("Age"));
        g.frame();
        // The answer has just been stored. Left in place, it would make the next round skip the
        // question, and there would be no lists to check.
        g.settings.deleteKey("Age");
    }
}

struct AgeCase {
    const char* name;
    rt::DateTime today;
    int year, month, day;
    int age;
};

class AgeTable : public AgeDataTest, public ::testing::WithParamInterface<AgeCase> {};

// The computation is checked by itself, with the date passed in and no scene loaded. Someone born
// on 24 December 2013 is still 12 on 23 December 2026, because 2026 - 2013 = 13 loses a year until
// the birthday comes.
TEST_P(AgeTable, TheAgeIsInWholeYearsWithTheBirthdayCounted) {
    const AgeCase& c = GetParam();
    EXPECT_EQ(AgeData::AgeOn(c.year, c.month, c.day, c.today), c.age);
}

// The same answers chosen on the question's screen, with --today's date.
TEST_P(AgeTable, AnsweringStoresTheAgeAndTheUnderageFlag) {
    const AgeCase& c = GetParam();
    // Both the gate's lists and the option index for the year are worked out from today, so the
    // date is set before the question is asked.
    rt::setFixedToday(c.today.year, c.today.month, c.today.day);
    ask();
    choose(c.year, c.month, c.day);
    gate().OnPressOk();
    EXPECT_EQ(AgeData::Age(), c.age);
    // The fallback is -99 because -1 is a real result in the table; with -1 as the fallback, a
    // missing key would look like a stored answer.
    EXPECT_EQ(g.settings.getInt("Age", -99), c.age);
    // The limit is 13 whole years, so a 13th birthday today already counts as an adult. A birth
    // date later this year gives -1, which falls on the underage side.
    EXPECT_EQ(AgeData::IsUnderage(), c.age < 13);
    EXPECT_FALSE(AgeData::IsActive());
}

// A player born on 29 February 2008 turns 13 on 28 February 2021, since that year has no 29th, and
// is 12 the day before. In 2020, a leap year, the 28th is still too early and gives 11. The 1927
// case uses the oldest year the list offers.
INSTANTIATE_TEST_SUITE_P(
    AgeData, AgeTable,
    ::testing::Values(AgeCase{"BirthdayToday", {2026, 12, 23, 0, 0, 0}, 2013, 12, 23, 13},
                      AgeCase{"BirthdayTodayLateInTheDay", {2026, 12, 23, 23, 59, 59}, 2013, 12, 23, 13},
                      AgeCase{"BirthdayTomorrow", {2026, 12, 23, 12, 0, 0}, 2013, 12, 24, 12},
                      AgeCase{"LeapDayIntoACommonYear", {2021, 2, 28, 9, 0, 0}, 2008, 2, 29, 13},
                      AgeCase{"LeapDayTheDayBefore", {2021, 2, 27, 9, 0, 0}, 2008, 2, 29, 12},
                      AgeCase{"LeapDayIntoALeapYear", {2020, 2, 28, 9, 0, 0}, 2008, 2, 29, 11},
                      AgeCase{"LaterThisYear", {2026, 12, 23, 12, 0, 0}, 2026, 12, 24, -1},
                      AgeCase{"BornToday", {2026, 12, 23, 12, 0, 0}, 2026, 12, 23, 0},
                      AgeCase{"LongAgo", {2026, 12, 23, 12, 0, 0}, 1927, 1, 1, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgeDataTest, AnAnswerRemovesTheGateAndStartsTheManagerWithAFreshConsent) {
    g.settings.setInt("AdConsent", 0);  // a withdrawal from an earlier install
    ask();
    choose(1990, 5, 17);
    g.click("Canvas/AgeGate/AgePanel/Ok");
    EXPECT_TRUE(AdMob::IsInitialized());
    EXPECT_TRUE(AdMob::AdConsent());
    // Answering the question as an adult writes consent anew, over the withdrawal stored above. A
    // start with a stored age behaves differently and keeps a stored withdrawal.
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 1);
    EXPECT_EQ(g.world.findPath("Canvas/AgeGate"), nullptr);
    // Initialising the manager sends one request straight away, and it already carries the answer:
    // not child-directed.
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].childDirected, std::optional<bool>(false));
}

TEST_F(AgeDataTest, TheAnswerIsSavedToTheSettingsFile) {
    // The process number in the name keeps test processes that run at the same time out of each
    // other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("ads_age_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The settings are swapped for ones backed by a file before the gate starts, so that its
    // answer is written there.
    g.settings = rt::Settings(dir / "settings.txt");
    ask();
    choose(2001, 3, 4);
    gate().OnPressOk();
    // A second settings object has to read the file, so this passes only if the answer reached the
    // disk and not just memory. Born on 4 March 2001, the player is 25 in December 2026.
    rt::Settings reread(dir / "settings.txt");
    EXPECT_EQ(reread.getInt("Age", -1), 25);
    std::filesystem::remove_all(dir);
}

// The flags say which parts were answered, and the message lists the others. The table holds seven
// of the eight combinations; the eighth is the complete answer, which has no message.
struct MessageCase {
    const char* name;
    bool year, month, day;
    const char* message;
};

class MessageTable : public AgeDataTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageTable, AnIncompleteAnswerNamesWhatIsMissing) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(AgeData::IncorrectMessage(c.year, c.month, c.day), c.message);
    ask();
    // The 15th can be chosen even with no year or month, because the day list is already filled
    // for the current month.
    choose(c.year ? 2000 : 0, c.month ? 6 : 0, c.day ? 15 : 0);
    g.click("Canvas/AgeGate/AgePanel/Ok");
    EXPECT_FALSE(g.obj("Canvas/AgeGate/AgePanel").activeInTree());
    EXPECT_TRUE(g.obj("Canvas/AgeGate/IncorrectPanel").activeInTree());
    EXPECT_EQ(g.obj("Canvas/AgeGate/IncorrectPanel/Message").require<rt::Text>().text(), c.message);
    // An incomplete answer leaves everything as it was: nothing stored, the gate still active and
    // no request sent.
    EXPECT_FALSE(g.settings.hasKey("Age"));
    EXPECT_TRUE(AgeData::IsActive());
    EXPECT_TRUE(requests().empty());
}

INSTANTIATE_TEST_SUITE_P(AgeData, MessageTable,
                         ::testing::Values(MessageCase{"Nothing", false, false, false, "Select a year, month and day"},
                                           MessageCase{"OnlyDay", false, false, true, "Select a year and month"},
                                           MessageCase{"OnlyMonth", false, true, false, "Select a year and day"},
                                           MessageCase{"NoYear", false, true, true, "Select a year"},
                                           MessageCase{"OnlyYear", true, false, false, "Select a month and day"},
                                           MessageCase{"NoMonth", true, false, true, "Select a month"},
                                           MessageCase{"NoDay", true, true, false, "Select a day"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgeDataTest, TheWayBackFromTheMessageAsksAgainAndACompleteAnswerThenCounts) {
    ask();
    choose(2000, 6, 0);
    g.click("Canvas/AgeGate/AgePanel/Ok");
    g.click("Canvas/AgeGate/IncorrectPanel/Back");
    EXPECT_TRUE(g.obj("Canvas/AgeGate/AgePanel").activeInTree());
    // Only the day is chosen now, so the year and month picked before the message must have been
    // kept. Born on 1 June 2000, the player is 26.
    dropdown("Day").setValue(1);
    g.click("Canvas/AgeGate/AgePanel/Ok");
    EXPECT_EQ(g.settings.getInt("Age", -1), 26);
}

// Declining must leave the strictest state, so the consent given beforehand has to be overwritten
// with 0.
TEST_F(AgeDataTest, CancelCountsAsAgeZeroAndUnderageAtEveryLaterStart) {
    g.settings.setInt("AdConsent", 1);
    ask();
    g.click("Canvas/AgeGate/AgePanel/Cancel");
    EXPECT_EQ(g.settings.getInt("Age", -1), 0);
    EXPECT_TRUE(AgeData::IsUnderage());
    EXPECT_EQ(g.settings.getInt("AdConsent", -1), 0);
    EXPECT_FALSE(AdMob::AdConsent());
    // The restart clears the class-wide flag but keeps the settings, so the flag seen afterwards
    // must have been worked out again from the stored 0.
    restart();
    startWithStoredAge(0);
    EXPECT_TRUE(AgeData::IsUnderage());
    EXPECT_EQ(AgeData::Age(), 0);
}

TEST_F(AgeDataTest, AStoredAgeSkipsTheQuestionAndInitialisesTheManager) {
    startWithStoredAge(20);
    EXPECT_FALSE(AgeData::IsUnderage());
    EXPECT_EQ(AgeData::Age(), 20);
    EXPECT_FALSE(AgeData::IsActive());
    EXPECT_TRUE(AdMob::IsInitialized());
    EXPECT_EQ(g.world.findPath("Canvas/AgeGate"), nullptr);
    // With a known age the first frame both removes the gate and sends the first request.
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(AgeDataTest, AStoredAgeIsNeverAdvanced) {
    startWithStoredAge(12);
    EXPECT_TRUE(AgeData::IsUnderage());
    restart();
    // The restart leaves the clock alone, so the date is moved on separately. More than thirteen
    // years later the stored 12 still counts, because what is kept is the age and not the birth
    // date.
    rt::setFixedToday(2040, 1, 1);
    startWithStoredAge(12);
    EXPECT_TRUE(AgeData::IsUnderage());
    EXPECT_EQ(AgeData::Age(), 12);
}

TEST_F(AgeDataTest, AStoredAgeOfTheWrongTypeAsksAgain) {
    // The key exists but holds text. The gate has to treat this like a missing age and say so in
    // the log, and the new answer then replaces the text with a number.
    g.settings.setString("Age", "twenty");
    ask();
    EXPECT_TRUE(g.log.contains("The stored \"Age\" is not a whole number; asking the age again."));
    EXPECT_TRUE(AgeData::IsActive());
    choose(2000, 1, 1);
    gate().OnPressOk();
    EXPECT_EQ(g.settings.getInt("Age", -1), 26);
}

TEST_F(AgeDataTest, TheClickSoundPlaysOnAChildThatGoesWithTheGate) {
    ask();
    gate().PlayButtonSFX();
    rt::SceneObject* sfx = g.world.findPath("Canvas/AgeGate/SFX");
    ASSERT_NE(sfx, nullptr);
    EXPECT_NE(sfx->get<rt::AudioSource>(), nullptr);
    g.frames(4);  // no clip: the object goes after 0.1 s
    EXPECT_EQ(g.world.findPath("Canvas/AgeGate/SFX"), nullptr);
    // A second sound is started and the gate removed before its time is up. As a child of the gate
    // the sound object goes with it, so nothing is left behind in the scene.
    gate().PlayButtonSFX();
    gate().OnPressCancel();
    g.frame();
    EXPECT_EQ(g.world.findPath("Canvas/AgeGate"), nullptr);
}

TEST_F(AgeDataTest, TheGateStopsListeningWhenItIsDestroyed) {
    ask();
    rt::Dropdown& year = dropdown("Year");
    EXPECT_EQ(year.valueChanged.listenerCount(), 1u);
    // Keep the lists alive while the gate goes: move the panel out first.
    g.obj("Canvas/AgeGate/AgePanel").moveUnder(nullptr);
    g.world.destroy(g.obj("Canvas/AgeGate"));
    // The frame lets the destruction go through before the listeners are counted. A listener that
    // stayed behind would call into a gate that no longer exists when the list next changes.
    g.frame();
    EXPECT_EQ(year.valueChanged.listenerCount(), 0u);
}

}  // namespace
