#pragma once
// The age gate and the game-wide age record.
//
// At the first start the gate asks for a birth date (year, month and day dropdowns, option 0
// of each being its prompt), stores the age in whole years under "Age" and decides whether
// the player is underage (younger than ageCutoff). Declining counts as age 0, underage.
// At later starts it reads the stored age and removes itself at once. Either way it ends by
// initialising the ads manager, so the first advert request already carries the
// child-directed tag and the consent that follow from the age.
//
// The record (IsActive, Age, IsUnderage) is class-wide and only this class writes it.
#include <string>

#include "rt/audio.h"
#include "rt/controls.h"
#include "rt/event.h"
#include "rt/object.h"
#include "rt/registry.h"
#include "rt/routine.h"
#include "rt/services.h"
#include "rt/text.h"

namespace game {

class AgeData : public rt::Component {
    RT_COMPONENT(AgeData)
public:
    // --- scene-set ---
    rt::ObjRef agePanel;  // the question; shown when it is asked
    rt::Ref<rt::Dropdown> yearDropdown;  // option 0: no year chosen; years appended on start
    rt::Ref<rt::Dropdown> monthDropdown;  // option 0: no month chosen; option n is month n
    rt::Ref<rt::Dropdown> dayDropdown;  // option 0: no day chosen; option n is day n
    rt::ObjRef incorrectPanel;  // shown for an incomplete answer
    rt::Ref<rt::Text> incorrectText;  // names what is missing
    int ageCutoff = 13;  // younger than this is underage
    rt::AudioClipPtr buttonSFX;

    // --- the age record, class-wide ---
    static bool IsActive() { return isActive_; }  // the question is on screen
    static int Age() { return age_; }  // whole years at the answer
    static bool IsUnderage() { return isUnderage_; }
    static constexpr const char* ageKey = "Age";
    // The year list holds today's year and the ones before it, each a year from 1 to 9999,
    // so only a today from kFirstTodayYear to kLastTodayYear lets the question be answered.
    static constexpr int kYearOptions = 100;
    static constexpr int kFirstTodayYear = kYearOptions, kLastTodayYear = 9999;

    // Today as the question takes it: the clock's date held to kFirstTodayYear..kLastTodayYear
    // (logged once when it is outside them).
    static rt::DateTime Today();

    // The chosen date; an unchosen part falls back to today's.
    int Year() const;
    int Month() const;
    int Day() const;

    void OnPressOk();
    void OnPressCancel();
    void PlayButtonSFX();

    // Age in whole years on `today` of someone born on the given day (at midnight). The
    // birthday itself counts as reached; 29 February falls on 28 February in common years.
    static int AgeOn(int birthYear, int birthMonth, int birthDay, const rt::DateTime& today);
    // The incomplete-answer message for the parts chosen.
    static std::string IncorrectMessage(bool yearChosen, bool monthChosen, bool dayChosen);

    void onStart() override;
    void onDestroyed() override;

    static void reflect(rt::ClassBuilder<AgeData>& b);

private:
    void GenerateDayDropDown(int ignored);
    std::string GenerateIncorrectMessage() const;
    bool Load();
    void RemovePanel();
    rt::Routine PlayButtonSFXCo();

    static inline bool isActive_ = false;
    static inline int age_ = 0;
    static inline bool isUnderage_ = false;

    rt::ListenerId yearListener_ = 0, monthListener_ = 0;
};

}  // namespace game
