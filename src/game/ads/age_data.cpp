/*
 * Asks for a birth date, turns it into an age in whole years and lets advertising start once that
 * age is settled. onStart first tries the stored age; without a readable one it fills the lists
 * and waits for OnPressOk or OnPressCancel. A stored age, a complete answer and a cancel all end
 * in RemovePanel, which needs age_ and isUnderage_ set beforehand. Option 0 of each list means
 * nothing is chosen yet.
 */
#include "game/ads/age_data.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>

#include "game/ads/ad_mob.h"
#include "rt/log.h"
#include "rt/settings.h"
#include "rt/world.h"

namespace game {

namespace {
int chosen(const rt::Ref<rt::Dropdown>& d) { return d->value(); }
}  // namespace

rt::DateTime AgeData::Today() {
    rt::DateTime t = rt::now();
    // --today is held to these years; the system clock can say anything (a clock set past
    // 9999 would leave the question a single day to list and no year to answer).
    rt::DateTime clamped = t;
    // The whole date is replaced, not just the year, so 29 February can't land in a year without
    // one.
    if (t.year > kLastTodayYear) clamped = {kLastTodayYear, 12, 31, 23, 59, 59};
    else if (t.year < kFirstTodayYear) clamped = {kFirstTodayYear, 1, 1, 0, 0, 0};
    // Said once, not at every look at the clock (the day list alone asks several times).
    static std::atomic<int> said{0};
    // exchange hands back the year last reported, so a line is logged again when the clock moves
    // to a different out-of-range year.
    if (clamped.year != t.year && said.exchange(t.year) != t.year) {
        char day[16];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d", clamped.year, clamped.month, clamped.day);
        rt::log("The clock says the year is ", t.year, "; the age question takes today as ", day, ".");
    }
    return clamped;
}

// The year comes from the option's text, not from its index and the clock, so a new year starting
// while the question is open doesn't shift the answer. Unchosen, it falls back to this year so
// that the day list can still be built.
int AgeData::Year() const {
    int v = chosen(yearDropdown);
    if (v == 0) return Today().year;
    const std::string& text = yearDropdown->options().at(static_cast<size_t>(v));
    int year = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (ec != std::errc() || end != text.data() + text.size())
        throw rt::Error("The year option \"" + text + "\" of \"" + yearDropdown->object().path() +
                        "\" is not a number.");
    return year;
}

// The index serves as the month number, which holds while exactly one option precedes January.
int AgeData::Month() const {
    int v = chosen(monthDropdown);
    return v == 0 ? Today().month : v;
}

int AgeData::Day() const {
    int v = chosen(dayDropdown);
    return v == 0 ? Today().day : v;
}

int AgeData::AgeOn(int birthYear, int birthMonth, int birthDay, const rt::DateTime& today) {
    int age = today.year - birthYear;
    // The birthday in the year of `today`, at midnight.
    int year = birthYear + age;
    // Someone born on 29 February 2012 has the birthday on 28 February in 2023, so on that day the
    // age is already 11.
    int day = std::min(birthDay, rt::daysInMonth(year, birthMonth));
    rt::DateTime birthday{year, birthMonth, day, 0, 0, 0};
    // Born 15 June 2010, seen on 1 March 2024: 14 by the years, but the birthday is still ahead,
    // so 13.
    if (today < birthday) age -= 1;
    return age;
}

std::string AgeData::IncorrectMessage(bool yearChosen, bool monthChosen, bool dayChosen) {
    std::string s = "Select a ";
    if (!yearChosen) s += "year";
    if (!monthChosen) {
        // The separator depends on whether "day" still follows: "Select a year and month", but
        // "Select a year, month and day".
        if (!yearChosen) s += dayChosen ? " and " : ", ";
        s += "month";
    }
    if (!dayChosen) {
        if (!yearChosen || !monthChosen) s += " and ";
        s += "day";
    }
    return s;
}

std::string AgeData::GenerateIncorrectMessage() const {
    return IncorrectMessage(chosen(yearDropdown) != 0, chosen(monthDropdown) != 0, chosen(dayDropdown) != 0);
}

void AgeData::onStart() {
    // On false, RemovePanel has already run, so no lists or listeners are set up.
    if (!Load()) return;
    isActive_ = true;

    int y = Today().year;
    std::vector<std::string> years;
    years.reserve(kYearOptions);
    // Newest first: with 2024 as the current year, option 1 is 2024 and option 3 is 2022.
    for (int i = 0; i < kYearOptions; ++i) years.push_back(std::to_string(y - i));
    yearDropdown->appendOptions(years);
    // Nothing is chosen for the player: the list opens amid its years, not at this year's
    // end, and a year is a short flick or its digits away.
    yearDropdown->openCentredOn = kYearOptions / 2;

    std::vector<std::string> months;
    for (auto& name : rt::monthNames())
        if (!name.empty()) months.push_back(name);
    monthDropdown->appendOptions(months);

    rt::Ref<AgeData> self(this);
    auto regenerate = [self](int index) { self->GenerateDayDropDown(index); };
    // The ids are kept so that onDestroyed can take the listeners off again.
    yearListener_ = yearDropdown->valueChanged.addListener(regenerate);
    monthListener_ = monthDropdown->valueChanged.addListener(regenerate);
    GenerateDayDropDown(0);
}

bool AgeData::Load() {
    auto& s = rt::settings();
    if (s.hasKey(ageKey)) {
        bool readable = true;
        int stored = 0;
        try {
            stored = s.getInt(ageKey, 0);
        } catch (const rt::TypeError&) {
            readable = false;
        }
        if (readable) {
            age_ = stored;
            // Worked out afresh from the age, so a changed ageCutoff applies to players who
            // answered earlier.
            isUnderage_ = age_ < ageCutoff;
            RemovePanel();
            return false;
        }
        // A hand-edited or damaged value: the answer that replaces it is the player's own.
        rt::log("The stored \"", ageKey, "\" is not a whole number; asking the age again.");
    }
    agePanel->setActive(true);
    return true;
}

void AgeData::GenerateDayDropDown(int) {
    // The choice goes back to 0 before the options are removed, so it doesn't point at a removed
    // one. A day picked earlier is lost on each year or month change, even if it still exists: 31
    // can't survive a switch to February.
    dayDropdown->setValue(0);
    while (dayDropdown->optionCount() > 1) dayDropdown->removeOption(1);
    int days = rt::daysInMonth(Year(), Month());
    std::vector<std::string> list;
    list.reserve(static_cast<size_t>(days));
    for (int d = 1; d <= days; ++d) list.push_back(std::to_string(d));
    dayDropdown->appendOptions(list);
}

void AgeData::OnPressOk() {
    if (chosen(yearDropdown) != 0 && chosen(monthDropdown) != 0 && chosen(dayDropdown) != 0) {
        age_ = AgeOn(Year(), Month(), Day(), Today());
        rt::settings().setInt(ageKey, age_);
        isUnderage_ = age_ < ageCutoff;
        // Must precede RemovePanel, whose Initialize call reads the consent key.
        AdMob::ResetAdConsentKey();
        RemovePanel();
    } else {
        agePanel->setActive(false);
        incorrectText->setText(GenerateIncorrectMessage());
        incorrectPanel->setActive(true);
    }
}

// Cancelling stores age 0 under the same key, so the next start finds a readable value and doesn't
// ask again.
void AgeData::OnPressCancel() {
    age_ = 0;
    rt::settings().setInt(ageKey, 0);
    isUnderage_ = true;
    AdMob::ResetAdConsentKey();
    RemovePanel();
}

void AgeData::RemovePanel() {
    // Saves the new age and the dropped consent key before advertising starts. Clearing isActive_
    // also lets AdMob2 send the request it has been holding back.
    rt::settings().save();
    isActive_ = false;
    if (AdMob* manager = world().firstOfType<AdMob>()) manager->Initialize();
    world().destroy(object());
}

void AgeData::PlayButtonSFX() { launch(PlayButtonSFXCo()); }

rt::Routine AgeData::PlayButtonSFXCo() {
    // A child of the gate, so a click that removes the gate silences its own sound.
    rt::SceneObject& sfx = world().createObject("SFX", &object());
    // The object may go during the wait, so it is looked up again before being destroyed.
    rt::ObjRef sfxRef(sfx);
    auto& source = sfx.add<rt::AudioSource>();
    source.clip = buttonSFX;
    source.play();
    float length = buttonSFX ? buttonSFX->length() : 0.0f;
    // A 0.4 second clip is given 0.5 seconds; with no clip the wait is 0.1.
    co_await rt::Delay{length + 0.1f};
    if (rt::SceneObject* o = sfxRef.get()) world().destroy(*o);
}

void AgeData::onDestroyed() {
    // An id of 0 means no listener was added, as when a stored age ended onStart early.
    if (auto* d = yearDropdown.get(); d && yearListener_) d->valueChanged.removeListener(yearListener_);
    if (auto* d = monthDropdown.get(); d && monthListener_) d->valueChanged.removeListener(monthListener_);
    yearListener_ = monthListener_ = 0;
}

void AgeData::reflect(rt::ClassBuilder<AgeData>& b) {
    b.field("agePanel", &AgeData::agePanel)
        .field("yearDropdown", &AgeData::yearDropdown)
        .field("monthDropdown", &AgeData::monthDropdown)
        .field("dayDropdown", &AgeData::dayDropdown)
        .field("incorrectPanel", &AgeData::incorrectPanel)
        .field("incorrectText", &AgeData::incorrectText)
        .field("ageCutoff", &AgeData::ageCutoff)
        .field("buttonSFX", &AgeData::buttonSFX)
        .classField("IsActive", &isActive_)
        .classField("Age", &age_)
        .classField("IsUnderage", &isUnderage_)
        .op("OnPressOk", &AgeData::OnPressOk)
        .op("OnPressCancel", &AgeData::OnPressCancel)
        .op("PlayButtonSFX", &AgeData::PlayButtonSFX);
}

}  // namespace game
