/*
 * Gives access to the installed services and supplies random numbers, dates and month names.
 * frameDelta() and gameTime() go through world(), so a world must be installed before they are
 * called. The random calls share one engine under a mutex, and setFixedToday() passes a date to
 * now() through atomics.
 */
#include "rt/services.h"

#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <iconv.h>
#include <atomic>
#include <cstring>
#include <mutex>
#include <random>

#include "rt/errors.h"
#include "rt/world.h"

namespace rt {
namespace {

struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};
RandomState& randomState() {
    static RandomState s;
    return s;
}

// A year of 0 means that no date is fixed, and now() keeps the clock's.
std::atomic<int> fixedYear{0}, fixedMonth{0}, fixedDay{0};

const char* const kEnglishMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};

// Text in the locale's character set, as UTF-8 (what the text labels draw).
std::string toUtf8(const char* text, const char* codeset) {
    if (!codeset || !*codeset || std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
        return text;
    iconv_t cd = ::iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Room for four output bytes per input byte and 4 spare. For "maj" that is 16; iconv leaves 13
    // unused, so the text is cut to 3.
    std::string in(text), out(in.size() * 4 + 4, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    size_t rc = ::iconv(cd, &ip, &il, &op, &ol);
    ::iconv_close(cd);
    // The empty result tells monthNames() that the text could not be converted.
    if (rc == static_cast<size_t>(-1)) return {};
    out.resize(out.size() - ol);
    return out;
}

}  // namespace

void serviceNotInstalled(const char* what) { throw Error(std::string("The ") + what + " service is not installed."); }

Services& services() {
    static Services s;
    return s;
}

World& world() { return installedService(services().world, "world"); }
Settings& settings() { return installedService(services().settings, "stored settings"); }

float frameDelta() { return world().frameDelta(); }
double gameTime() { return world().time(); }

int randomRange(int minInclusive, int maxExclusive) {
    // An empty range gives its lower end and draws nothing from the engine, so a seeded sequence
    // does not move on. Otherwise randomRange(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    auto& s = randomState();
    std::lock_guard lock(s.mutex);
    std::uniform_int_distribution<long long> d(minInclusive, static_cast<long long>(maxExclusive) - 1);
    return static_cast<int>(d(s.engine));
}

void seedRandom(uint64_t seed) {
    auto& s = randomState();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

DateTime now() {
    time_t t = ::time(nullptr);
    tm local{};
    ::localtime_r(&t, &local);
    DateTime d{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
    // Just the date is replaced; the time of day still comes from the clock.
    if (int y = fixedYear.load(); y != 0) {
        d.year = y;
        d.month = fixedMonth.load();
        d.day = fixedDay.load();
    }
    return d;
}

void setFixedToday(int year, int month, int day) {
    // The year is stored last because now() loads it first: once now() sees the year set here, the
    // month and day are already in place.
    fixedMonth = month;
    fixedDay = day;
    fixedYear = year;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month is tested before it indexes the table. February has 29 days in 2000 but 28 in 1900,
// which divides by 100 and not by 400.
int daysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw IndexError("Month must be between one and twelve. (Parameter 'month')");
    if (year < 1 || year > 9999) throw IndexError("Year must be between 1 and 9999. (Parameter 'year')");
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::vector<std::string> monthNames() {
    std::vector<std::string> names(kEnglishMonths, kEnglishMonths + 12);
    // The user's LC_TIME (through LANG/LC_ALL), without touching the process's global locale.
    if (locale_t loc = ::newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr))) {
        const char* codeset = ::nl_langinfo_l(CODESET, loc);
        // Copied, since a later nl_langinfo_l() call may overwrite the text returned here.
        std::string cs = codeset ? codeset : "";
        std::vector<std::string> local;
        for (int m = 0; m < 12; ++m) {
#ifdef ALTMON_1
            // The stand-alone form ("styczeń", not the genitive "stycznia"): a list of months.
            const char* n = ::nl_langinfo_l(static_cast<nl_item>(ALTMON_1 + m), loc);
            if (!n || !*n) n = ::nl_langinfo_l(static_cast<nl_item>(MON_1 + m), loc);
#else
            const char* n = ::nl_langinfo_l(static_cast<nl_item>(MON_1 + m), loc);
#endif
            std::string u = n ? toUtf8(n, cs.c_str()) : std::string();
            // One missing name ends the loop with fewer than 12, and the whole list stays English
            // instead of mixing languages.
            if (u.empty()) break;
            local.push_back(std::move(u));
        }
        ::freelocale(loc);
        if (local.size() == 12) names = std::move(local);
    }
    names.emplace_back();  // a 12-month calendar's empty 13th entry
    return names;
}

}  // namespace rt
