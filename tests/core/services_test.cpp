// The service accessors, random ranges, dates and month names.
#include <gtest/gtest.h>
#include <time.h>

#include <functional>
#include <set>

#include "rt/errors.h"
#include "rt/platform_services.h"
#include "rt/services.h"
#include "rt/ui_services.h"
#include "support/platform_test_util.h"

namespace {

using platformtest::ScopedEnv;

// The three registries are process-wide, so the test empties them, calls each accessor, and then
// puts the old contents back for the tests that run after it in the same process.
TEST(Services, AnAccessorWithoutItsServiceRaisesAClearError) {
    // Plain auto makes copies rather than references, so the resets below cannot empty what is
    // saved here.
    auto saved = rt::services();
    auto savedUi = rt::uiServices();
    auto savedPlatform = rt::platformServices();
    rt::services() = rt::Services{};
    rt::uiServices() = rt::UiServices{};
    rt::platformServices() = rt::PlatformServices{};
    std::vector<std::pair<const char*, std::function<void()>>> accessors = {
        {"stored settings", [] { rt::settings(); }},
        {"application", [] { rt::app(); }},
        {"resources", [] { rt::resources(); }},
        {"input", [] { rt::input(); }},
        {"screen", [] { rt::screen(); }},
        {"audio", [] { rt::audio(); }},
        {"Java bridge", [] { rt::java(); }},
        {"permission", [] { rt::permissions(); }},
        {"advertising", [] { rt::adSdk(); }},
    };
    for (auto& [name, call] : accessors) {
        try {
            call();
            ADD_FAILURE() << name << " did not raise";
        } catch (const rt::Error& e) {
            // The whole message is compared, so rewording it in an accessor means changing the
            // name in this table too. For example, "audio" must give "The audio service is not
            // installed."
            EXPECT_EQ(std::string(e.what()), std::string("The ") + name + " service is not installed.");
        }
    }
    rt::services() = saved;
    rt::uiServices() = savedUi;
    rt::platformServices() = savedPlatform;
}

struct MonthCase {
    int year, month, days;
};

class DaysInMonth : public ::testing::TestWithParam<MonthCase> {};

// The table covers the century rule: 1900 and 2100 divide by 100 but not by 400 and have 28 days
// in February, while 2000 divides by 400 and has 29.
TEST_P(DaysInMonth, FollowsTheGregorianCalendar) {
    auto c = GetParam();
    EXPECT_EQ(rt::daysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

INSTANTIATE_TEST_SUITE_P(Table, DaysInMonth,
                         ::testing::Values(MonthCase{2020, 2, 29}, MonthCase{2021, 2, 28}, MonthCase{2000, 2, 29},
                                           MonthCase{1900, 2, 28}, MonthCase{2024, 2, 29}, MonthCase{2100, 2, 28},
                                           MonthCase{2021, 1, 31}, MonthCase{2021, 4, 30}, MonthCase{2021, 6, 30},
                                           MonthCase{2021, 7, 31}, MonthCase{2021, 8, 31}, MonthCase{2021, 9, 30},
                                           MonthCase{2021, 11, 30}, MonthCase{2021, 12, 31}));

TEST(Dates, LeapYears) {
    for (int y : {1600, 2000, 2004, 2020, 2024, 2400}) EXPECT_TRUE(rt::isLeapYear(y)) << y;
    for (int y : {1700, 1800, 1900, 2019, 2021, 2100}) EXPECT_FALSE(rt::isLeapYear(y)) << y;
}

TEST(Dates, AMonthOutsideTheYearIsAnError) {
    EXPECT_THROW(rt::daysInMonth(2021, 0), rt::IndexError);
    EXPECT_THROW(rt::daysInMonth(2021, 13), rt::IndexError);
    // The year is checked as well as the month: January is a valid month, yet year 0 is refused.
    EXPECT_THROW(rt::daysInMonth(0, 1), rt::IndexError);
}

TEST(Dates, NowFollowsAFixedTodayAndTheRealClockOtherwise) {
    rt::setFixedToday(2021, 2, 28);
    rt::DateTime d = rt::now();
    EXPECT_EQ(d.year, 2021);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 28);
    // Only the date is pinned, so the hour is checked for its range and not for a value.
    EXPECT_GE(d.hour, 0);
    EXPECT_LT(d.hour, 24);

    // All zeros remove the pinned date. This also keeps later tests in the process from seeing
    // February 2021.
    rt::setFixedToday(0, 0, 0);
    time_t t = ::time(nullptr);
    tm local{};
    ::localtime_r(&t, &local);
    rt::DateTime real = rt::now();
    EXPECT_EQ(real.year, local.tm_year + 1900);  // (wrong only across a midnight new year)
    EXPECT_GE(real.month, 1);
    EXPECT_LE(real.month, 12);
}

TEST(MonthNames, TwelveNamesThenAnEmptyThirteenth) {
    // The empty thirteenth entry is part of the result, so callers get 13 elements and not 12.
    const std::vector<std::string> english = {"January", "February",  "March",   "April",    "May",      "June", "July",
                                              "August",  "September", "October", "November", "December", ""};
    for (const char* locale : {"C", "C.UTF-8", "POSIX", "xx_NOWHERE.UTF-8"}) {
        // LC_ALL overrides the other locale variables, so the machine's own language cannot affect
        // the result. A locale that does not exist must give the English names as well.
        ScopedEnv all("LC_ALL", std::string(locale));
        EXPECT_EQ(rt::monthNames(), english) << locale;
    }
}

TEST(Random, StaysInTheHalfOpenRangeAndReachesEveryValue) {
    // A fixed seed makes the run repeatable. With 2000 draws over five values, missing one by
    // chance is practically impossible.
    rt::seedRandom(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rt::randomRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    // An empty range (5, 5) and a reversed one (5, 1) both give the lower bound instead of
    // failing.
    EXPECT_EQ(rt::randomRange(5, 5), 5);
    EXPECT_EQ(rt::randomRange(5, 1), 5);
    // A range one wide has a single possible result, here at the very bottom of the int range.
    EXPECT_EQ(rt::randomRange(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(rt::randomRange(0, 1000));
        return v;
    };
    rt::seedRandom(42);
    auto a = draw();
    // Seeding again must rewind the generator completely. Without it the second draw would
    // continue the sequence where the first twenty numbers ended.
    rt::seedRandom(42);
    EXPECT_EQ(draw(), a);
}

}  // namespace
