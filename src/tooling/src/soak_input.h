#pragma once
// The soak's player: the next input event for the screen the game shows, as a play-script
// command. Mostly taps on the controls a tap would reach, some anywhere, drags (along the
// sliders above all), dropdown choices, back keys, waits of every length and scene jumps;
// the taps and drags by mouse or by finger, now and then with a second finger.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "rt/controls.h"
#include "rt/engine.h"
#include "rt/monkey.h"
#include "rt/script.h"
#include "soak_dice.h"

namespace monkey {

// A control a tap at its centre would reach now.
struct Target {
    rt::SceneObject* obj;
    rt::Rect rect;
    rt::Control* control;
};

class Player final : public Hand {
public:
    // scenes: where scene jumps go; sceneEvents: the events spent in each so far; game: what
    // the game adds to the play.
    Player(Dice& dice, std::vector<std::string> scenes, const std::map<std::string, long long>& sceneEvents,
           Game& game);

    // A new session on a screen of that size: nothing planned for the last one carries over.
    void startSession(rt::Engine& engine, rt::Size screen);
    // The game may have changed its screen: the targets are worked out again when next asked for.
    void screenChanged() { targetsValid_ = false; }
    // Worked out once per state of the game: the check after an event and the choice of the
    // next one ask about the same screen.
    const std::vector<Target>& targets();
    // The next input event.
    rt::ScriptCommand next();

    // Hand
    double uniform() override { return dice_.uniform(); }
    int between(int lo, int hi) override { return dice_.between(lo, hi); }
    rt::ScriptCommand tapIn(const rt::Rect& r, double spread) override;
    void plan(rt::ScriptCommand c) override { pending_.push_back(std::move(c)); }

private:
    std::vector<Target> findTargets();
    std::vector<rt::Rect> draggables();
    const Target& pickWeighted(const std::vector<Target>& ts);
    const std::string& pickScene();
    int clampX(double x) const;
    int clampY(double y) const;
    rt::ScriptCommand randomTap();
    rt::ScriptCommand nextByMouse();
    rt::ScriptCommand byFinger(rt::ScriptCommand c);

    Dice& dice_;
    std::vector<std::string> scenes_;
    const std::map<std::string, long long>& sceneEvents_;
    Game& game_;
    rt::Engine* engine_ = nullptr;
    rt::Size screen_{480, 270};
    std::vector<Target> targets_;
    bool targetsValid_ = false;
    std::deque<rt::ScriptCommand> pending_;  // planned input, played before anything random
};

}  // namespace monkey
