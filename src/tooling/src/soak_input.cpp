#include "soak_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "rt/ui_events.h"
#include "rt/world.h"

namespace monkey {

namespace {

rt::ScriptCommand command(std::string name, std::vector<std::string> args) {
    return {0, std::move(name), std::move(args)};
}

}  // namespace

Player::Player(Dice& dice, std::vector<std::string> scenes, const std::map<std::string, long long>& sceneEvents,
               Game& game)
    : dice_(dice), scenes_(std::move(scenes)), sceneEvents_(sceneEvents), game_(game) {}

void Player::startSession(rt::Engine& engine, rt::Size screen) {
    engine_ = &engine;
    screen_ = screen;
    targetsValid_ = false;
    pending_.clear();
}

const std::vector<Target>& Player::targets() {
    if (!targetsValid_) {
        targets_ = findTargets();
        targetsValid_ = true;
    }
    return targets_;
}

std::vector<Target> Player::findTargets() {
    std::vector<Target> out;
    rt::World& w = engine_->world();
    w.forEachComponent([&](rt::Component& c) {
        auto* s = dynamic_cast<rt::Control*>(&c);
        if (!s || c.destroyed() || !c.enabled() || !s->interactable() || !c.object().activeInTree()) return;
        rt::Rect r = rt::ui::screenRect(c.object());
        if (r.w < 2 || r.h < 2) return;
        rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen_.w || centre.y >= screen_.h) return;
        rt::SceneObject* hit = rt::ui::topmostTargetAt(w, centre);
        for (rt::SceneObject* h = hit; h; h = h->parent())
            if (h == &c.object()) {
                out.push_back({&c.object(), r, s});
                return;
            }
    });
    return out;
}

// What takes a press without being a control (a sticker, a grid that scrolls): the objects
// whose own pointer handler a press at their centre reaches.
std::vector<rt::Rect> Player::draggables() {
    std::vector<rt::Rect> out;
    rt::World& w = engine_->world();
    w.forEachComponent([&](rt::Component& c) {
        if (c.destroyed() || !c.enabled() || !c.object().activeInTree()) return;
        if (!dynamic_cast<rt::PointerHandler*>(&c) || dynamic_cast<rt::Control*>(&c)) return;
        rt::Rect r = rt::ui::screenRect(c.object());
        if (r.w < 2 || r.h < 2) return;
        rt::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
        if (centre.x < 0 || centre.y < 0 || centre.x >= screen_.w || centre.y >= screen_.h) return;
        if (rt::ui::topmostTargetAt(w, centre) == &c.object()) out.push_back(r);
    });
    return out;
}

// The game weighs its controls: a player mostly stays and mostly answers.
const Target& Player::pickWeighted(const std::vector<Target>& ts) {
    std::vector<double> w;
    double sum = 0;
    for (auto& t : ts) {
        w.push_back(game_.tapWeight(*t.obj));
        sum += w.back();
    }
    double r = dice_.uniform() * sum;
    for (size_t i = 0; i < ts.size(); ++i) {
        if (r < w[i]) return ts[i];
        r -= w[i];
    }
    return ts.back();
}

// Scene jumps favour the scenes least played so far.
const std::string& Player::pickScene() {
    std::vector<double> w;
    double sum = 0;
    for (auto& s : scenes_) {
        auto it = sceneEvents_.find(s);
        w.push_back(1.0 / (1.0 + static_cast<double>(it == sceneEvents_.end() ? 0 : it->second)));
        sum += w.back();
    }
    double r = dice_.uniform() * sum;
    for (size_t i = 0; i < scenes_.size(); ++i) {
        if (r < w[i]) return scenes_[i];
        r -= w[i];
    }
    return scenes_.back();
}

int Player::clampX(double x) const { return std::clamp(static_cast<int>(std::lround(x)), 0, screen_.w - 1); }
int Player::clampY(double y) const { return std::clamp(static_cast<int>(std::lround(y)), 0, screen_.h - 1); }

rt::ScriptCommand Player::tapIn(const rt::Rect& r, double spread) {
    double x = r.x + r.w / 2 + (dice_.uniform() - 0.5) * spread * r.w;
    double y = r.y + r.h / 2 + (dice_.uniform() - 0.5) * spread * r.h;
    return command("tap", {std::to_string(clampX(x)), std::to_string(clampY(y))});
}

// Where one line takes several draws they go last to first: the order the soak has always
// drawn them in (its lines were once built in one expression, which the compiler evaluated
// right to left), so that a seed keeps its run.
rt::ScriptCommand Player::randomTap() {
    std::string y = std::to_string(dice_.between(0, screen_.h - 1));
    std::string x = std::to_string(dice_.between(0, screen_.w - 1));
    return command("tap", {x, y});
}

rt::ScriptCommand Player::next() { return byFinger(nextByMouse()); }

// A phone is played with fingers: a third of the taps and drags become a finger's tap or
// swipe, and a tenth of those taps have a second finger landing while the first is down.
rt::ScriptCommand Player::byFinger(rt::ScriptCommand c) {
    if (c.name == "tap" && dice_.uniform() < 0.35) {
        c.name = "touch";
        if (dice_.uniform() < 0.1) {
            std::string y2 = std::to_string(dice_.between(0, screen_.h - 1));
            std::string x2 = std::to_string(dice_.between(0, screen_.w - 1));
            c.args.push_back(x2);
            c.args.push_back(y2);
        }
    } else if (c.name == "drag" && dice_.uniform() < 0.35) {
        // As long as the drag's frames at the game's 24 a second.
        int steps = std::atoi(c.args[4].c_str());
        c.name = "swipe";
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.4g", steps / 24.0);
        c.args[4] = seconds;
    }
    return c;
}

rt::ScriptCommand Player::nextByMouse() {
    game_.planInput(*engine_, *this);
    if (!pending_.empty()) {
        // A plan made for a screen that has changed since (a dialog over it) is dropped.
        rt::ScriptCommand planned = pending_.front();
        pending_.pop_front();
        if (planned.name != "choose") return planned;
        for (auto& t : targets())
            if (t.obj->path() == planned.args[0]) return planned;
        pending_.clear();
    }
    double r = dice_.uniform();
    // A screen that asks for several choices gets a fair chance of them.
    if (game_.wantsChoices(*engine_) && r < 0.4) r = 0.67;
    if (r < 0.52) {  // a control, most often at its centre
        const auto& ts = targets();
        for (auto& t : ts) {
            auto* d = dynamic_cast<rt::Dropdown*>(t.control);
            if (d && d->expanded() && dice_.uniform() < 0.6) return tapIn(d->popupRect(), 0.95);  // an option
        }
        if (ts.empty()) return randomTap();
        double spread = dice_.uniform() < 0.8 ? 0.3 : 1.0;  // drawn before the control (see randomTap)
        return tapIn(pickWeighted(ts).rect, spread);
    }
    if (r < 0.59) return randomTap();
    if (r < 0.66) {  // a drag: along a slider, or anywhere
        const auto& ts = targets();
        std::vector<Target> sliders;
        for (auto& t : ts)
            if (dynamic_cast<rt::Slider*>(t.control)) sliders.push_back(t);
        int steps = dice_.between(1, 12);
        if (!sliders.empty() && dice_.uniform() < 0.6) {
            const rt::Rect& s = dice_.pick(sliders).rect;
            double y = s.y + s.h / 2;
            // Drawn last to first (see randomTap).
            std::string y2 = std::to_string(clampY(y + (dice_.uniform() - 0.5) * s.h * 2));
            std::string x2 = std::to_string(clampX(s.x - 0.1 * s.w + dice_.uniform() * 1.2 * s.w));
            std::string y1 = std::to_string(clampY(y));
            std::string x1 = std::to_string(clampX(s.x + dice_.uniform() * s.w));
            return command("drag", {x1, y1, x2, y2, std::to_string(steps)});
        }
        // Things that follow a finger (stickers, a scrolling grid) are dragged from, and now
        // and then a second finger spreads or turns what the first holds.
        if (sliders.empty()) {
            std::vector<rt::Rect> held = draggables();
            if (!held.empty() && dice_.uniform() < 0.6) {
                const rt::Rect& d = dice_.pick(held);
                int x1 = clampX(d.x + d.w / 2), y1 = clampY(d.y + d.h / 2);
                int x2 = dice_.between(0, screen_.w - 1), y2 = dice_.between(0, screen_.h - 1);
                if (dice_.uniform() < 0.3) {
                    int sx = clampX(x1 + dice_.between(-300, 300)), sy = clampY(y1 + dice_.between(-300, 300));
                    int tx = clampX(x1 + dice_.between(-400, 400)), ty = clampY(y1 + dice_.between(-400, 400));
                    return command("pinch", {std::to_string(x1), std::to_string(y1), std::to_string(sx),
                                             std::to_string(sy), std::to_string(x1), std::to_string(y1),
                                             std::to_string(tx), std::to_string(ty), std::to_string(steps)});
                }
                return command("drag", {std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2),
                                        std::to_string(steps)});
            }
        }
        std::string y2 = std::to_string(dice_.between(0, screen_.h - 1));
        std::string x2 = std::to_string(dice_.between(0, screen_.w - 1));
        std::string y1 = std::to_string(dice_.between(0, screen_.h - 1));
        std::string x1 = std::to_string(dice_.between(0, screen_.w - 1));
        return command("drag", {x1, y1, x2, y2, std::to_string(steps)});
    }
    if (r < 0.69) {  // a dropdown choice
        std::vector<std::pair<std::string, int>> choices;
        for (auto& t : targets()) {
            auto* d = dynamic_cast<rt::Dropdown*>(t.control);
            if (!d || d->optionCount() == 0) continue;
            std::string path = t.obj->path();
            // A name with '/' in it would lead the path elsewhere.
            if (engine_->world().findPath(path) != t.obj) continue;
            choices.emplace_back(path, d->optionCount());
        }
        if (!choices.empty()) {
            auto& [path, count] = dice_.pick(choices);
            return command("choose", {path, std::to_string(dice_.between(0, count - 1))});
        }
        return randomTap();
    }
    if (r < 0.73) {
        double k = dice_.uniform();
        return command("key", {k < 0.5 ? "escape" : k < 0.75 ? "home" : "menu"});
    }
    if (r < 0.995) {  // waiting: mostly a moment, sometimes long enough for timers and retries
        double w = dice_.uniform();
        int n = w < 0.88 ? dice_.between(1, 6) : w < 0.98 ? dice_.between(7, 36) : dice_.between(37, 150);
        return command("frames", {std::to_string(n)});
    }
    if (std::string to = game_.jumpFrom(engine_->world().sceneName()); !to.empty()) return command("scene", {to});
    return command("scene", {pickScene()});
}

}  // namespace monkey
