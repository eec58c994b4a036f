#pragma once
// Core's services: the world and the stored settings, wired up by the engine (or a test
// fixture), with the frame time, random and date helpers. Each accessor throws rt::Error when
// its service is not installed. The layers above keep their own (rt/ui_services.h,
// rt/platform_services.h).
#include <cstdint>
#include <string>
#include <vector>

#include "rt/geometry.h"

namespace rt {

class World;
class Settings;

struct Services {
    World* world = nullptr;
    Settings* settings = nullptr;
};

Services& services();  // the process's one set; fields may be swapped by tests

World& world();
Settings& settings();

// Raises the rt::Error every layer's accessor gives for a service nobody installed.
[[noreturn]] void serviceNotInstalled(const char* what);
template <class T>
T& installedService(T* service, const char* what) {
    if (!service) serviceNotInstalled(what);
    return *service;
}

// The frame's elapsed seconds and the game time of the current frame.
float frameDelta();
double gameTime();

// A random integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int randomRange(int minInclusive, int maxExclusive);
void seedRandom(uint64_t seed);

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};
// The current local date and time; with a fixed day (--today) that day at the current
// local time of day.
DateTime now();
void setFixedToday(int year, int month, int day);  // year 0: use the real date again
int daysInMonth(int year, int month);
bool isLeapYear(int year);
// The current locale's month names (LC_TIME) in calendar order, followed by an empty 13th
// entry as a 12-month calendar has; English when the locale has none.
std::vector<std::string> monthNames();

}  // namespace rt
