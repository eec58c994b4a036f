// The play-script commands: what each takes and what it does. The README's command table
// describes the same list.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "rt/backend.h"
#include "rt/controls.h"
#include "rt/engine.h"
#include "rt/log.h"
#include "rt/registry.h"
#include "rt/screen.h"
#include "rt/text.h"
#include "rt/typed_values.h"
#include "rt/ui_events.h"
#include "rt/visual.h"
#include "script_commands.h"

namespace rt::script {

bool Context::fail(const ScriptCommand& c, const std::string& expected, const std::string& found) {
    failure = file + ":" + std::to_string(c.line) + ": " + c.name + ": expected " + expected + ", found " + found;
    return false;
}

namespace {

bool sameValue(const std::string& expected, const std::string& found) {
    if (expected == found) return true;
    double a, b;
    if (parseNumber(expected, a) && parseNumber(found, b))
        return std::fabs(a - b) <= 1e-3 * std::max(1.0, std::fabs(a));
    return false;
}

// --- what the commands share ------------------------------------------------------------------

// Folders a script names by placeholder, since they differ between runs.
std::string expand(Context& x, std::string s) {
    // Works on the local copy s, so the command keeps its placeholders. Text put in for one key is
    // searched again for the keys that follow.
    auto rep = [&](const std::string& key, const std::string& val) {
        for (size_t p; (p = s.find(key)) != std::string::npos;) s.replace(p, key.size(), val);
    };
    rep("$GALLERY", x.engine.galleryDir().string());
    rep("$DATA", x.engine.dataDir().string());
    rep("$ASSETS", x.engine.resources().root().string());
    rep("$SCENES", x.engine.options().sceneDir.string());
    return s;
}

// On false, out is null and the failure is already recorded, so callers just return false.
bool object(Context& x, const ScriptCommand& c, const std::string& path, SceneObject*& out) {
    out = x.engine.world().findPath(path);
    if (!out) return x.fail(c, "an object at \"" + path + "\"", "none");
    return true;
}

// Both events are queued before the one frame runs, so a press costs a single frame.
void press(Context& x, Vec2 p) {
    x.engine.input().pushPointer({PointerEvent::Down, p});
    x.engine.input().pushPointer({PointerEvent::Up, p});
    x.engine.frame();
}

// The object at path, active and the first to take a press at its centre.
bool clickable(Context& x, const ScriptCommand& c, const std::string& path, SceneObject*& o, Vec2& centre) {
    if (!object(x, c, path, o)) return false;
    if (!o->activeInTree()) return x.fail(c, "\"" + path + "\" active", "it inactive");
    // The centre comes from the object's current rectangle on screen: x 100 and width 40 give 120.
    // It is worked out anew for each command, since the layout may have moved in between.
    Rect r = ui::screenRect(*o);
    centre = {r.x + r.w / 2, r.y + r.h / 2};
    SceneObject* hit = ui::topmostTargetAt(x.engine.world(), centre);
    // The topmost target may be a child, such as a label inside a button, so the walk goes up
    // through the parents. Reaching o counts as a hit; running out of parents means something else
    // covers it.
    for (SceneObject* h = hit; h; h = h->parent())
        if (h == o) return true;
    return x.fail(c, "\"" + path + "\" under the pointer",
                  hit ? "\"" + hit->path() + "\" covering it" : "nothing there to click");
}

// atof turns unreadable text into 0 without a word, so this relies on parseLine having checked the
// Number arguments.
float number(const std::string& s) { return static_cast<float>(std::atof(s.c_str())); }

// --- checks when read -------------------------------------------------------------------------

// Counts are read by the one strict reader both when checked and when run, so a count that
// passes the check is the count that runs.
constexpr long long kMaxFrames = 10000000;
// Shared by drag and pinch, both when checked and when run. The messages in dragSteps and
// pinchSteps spell out 1000, so they have to change along with it.
constexpr int kMaxDragSteps = 1000;

// An empty problem text means the count is fine. The value read into n is dropped here, and frames
// reads it again when it runs.
void frameCount(const std::vector<std::string>& a) {
    long long n;
    if (std::string problem = parseWholeFor("frames", a[0], 0LL, kMaxFrames, n); !problem.empty())
        throw std::runtime_error(problem);
}

// The result of parseNumber can be ignored because parseLine has already refused anything that is
// not a number, so d is set by the time it is compared.
void waitSeconds(const std::vector<std::string>& a) {
    double d;
    parseNumber(a[0], d);
    if (d < 0 || d > 1e7) throw std::runtime_error("\"" + a[0] + "\" is out of range");
}

void dragSteps(const std::vector<std::string>& a) {
    int steps;
    if (parseWhole(a[4], 1, kMaxDragSteps, steps) != WholeNumber::Ok)
        throw std::runtime_error("drag takes 1 to 1000 movement frames");
}

// The table allows 2 to 4 arguments, which lets 3 through; a second finger with an X but no Y is
// refused here.
void secondFinger(const std::vector<std::string>& a) {
    if (a.size() == 3) throw std::runtime_error("touch takes X Y, or X Y and the second finger's X2 Y2");
}

constexpr double kMaxSwipeSeconds = 60;

// With four arguments swipe uses its own default time, so there is nothing to check. The condition
// is written as a negation so that a NaN, which strtod can read, fails it as well.
void swipeSeconds(const std::vector<std::string>& a) {
    if (a.size() < 5) return;
    double d = 0;
    parseNumber(a[4], d);
    if (!(d > 0 && d <= kMaxSwipeSeconds)) throw std::runtime_error("swipe takes more than 0 and at most 60 seconds");
}

// key relies on this list: it maps whatever is neither escape nor home to Menu, so a new word
// needs a change in both places.
void backKey(const std::vector<std::string>& a) {
    if (a[0] != "escape" && a[0] != "home" && a[0] != "menu")
        throw std::runtime_error("key takes escape, home or menu");
}

void onOff(const std::vector<std::string>& a) {
    if (a[1] != "on" && a[1] != "off") throw std::runtime_error("expect-outline takes on or off");
}

// --- input ------------------------------------------------------------------------------------

bool frames(Context& x, const ScriptCommand& c) {
    // Read again with the same limits, since a command handed to ScriptRunner::step need not have
    // come through parseLine.
    long long n = 0;
    if (parseWhole(c.args[0], 0LL, kMaxFrames, n) != WholeNumber::Ok)
        return x.fail(c, "a whole number of frames up to " + std::to_string(kMaxFrames), "\"" + c.args[0] + "\"");
    // An engine that stops midway ends the loop without a failure; the runner notices before its
    // next command.
    for (long long i = 0; i < n && x.engine.running(); ++i) x.engine.frame();
    return true;
}

bool wait(Context& x, const ScriptCommand& c) {
    World& w = x.engine.world();
    // The wait is measured in the world's time, not the clock on the wall. The small slack in the
    // loop keeps rounding from costing an extra frame: at 0.9999999999 a wait until 1 is already
    // over.
    double until = w.time() + std::atof(c.args[0].c_str());
    while (w.time() < until - 1e-9 && x.engine.running()) x.engine.frame();
    return true;
}

bool click(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    Vec2 centre;
    if (!clickable(x, c, c.args[0], o, centre)) return false;
    press(x, centre);
    return true;
}

// Unlike click, this does not look at what lies under the point, so a tap on empty space succeeds
// too.
bool tap(Context& x, const ScriptCommand& c) {
    press(x, {number(c.args[0]), number(c.args[1])});
    return true;
}

bool touch(Context& x, const ScriptCommand& c) {
    // A finger's tap; with X2 Y2 a second finger lands and lifts while the first is down,
    // which the input leaves out.
    const auto& a = c.args;
    Vec2 p{number(a[0]), number(a[1])};
    Engine& e = x.engine;
    e.input().pushFinger({FingerEvent::Down, 1, p});
    // The frame in between lets the first finger land before the second appears. The second's down
    // and up are then queued ahead of the first's up, so its whole tap falls while the first
    // finger is still down.
    if (a.size() >= 4) {
        e.frame();
        Vec2 second{number(a[2]), number(a[3])};
        e.input().pushFinger({FingerEvent::Down, 2, second});
        e.input().pushFinger({FingerEvent::Up, 2, second});
    }
    e.input().pushFinger({FingerEvent::Up, 1, p});
    e.frame();
    return true;
}

bool swipe(Context& x, const ScriptCommand& c) {
    // A finger down, moved along the line as the game's time runs (one move a frame), lifted
    // at its end.
    const auto& a = c.args;
    Vec2 from{number(a[0]), number(a[1])}, to{number(a[2]), number(a[3])};
    // The fifth argument may be left out, which gives a quarter of a second.
    double seconds = a.size() >= 5 ? std::atof(a[4].c_str()) : 0.25;
    if (!(seconds > 0 && seconds <= kMaxSwipeSeconds))
        return x.fail(c, "more than 0 and at most 60 seconds", "\"" + (a.size() >= 5 ? a[4] : "") + "\"");
    Engine& e = x.engine;
    World& w = e.world();
    e.input().pushFinger({FingerEvent::Down, 1, from});
    e.frame();
    // Taken after the frame that handles the touch down, so the first move has t = 0 and stays at
    // the starting point.
    double start = w.time();
    // The guard ends the loop after 100000 frames in case the world's time does not advance;
    // otherwise t reaching 1 ends it.
    for (int guard = 0; e.running() && guard < 100000; ++guard) {
        // Progress follows the time passed, not a frame count: with 0.25 seconds and frames of
        // 0.05, t goes through roughly 0, 0.2, 0.4 and on to 1. The cap at 1 keeps a long last
        // frame from overshooting the end.
        double t = std::min(1.0, (w.time() - start) / seconds);
        float f = static_cast<float>(t);
        e.input().pushFinger({FingerEvent::Move, 1, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}});
        e.frame();
        // Tested after the move is sent, so the finger has been at the end point for a frame
        // before it lifts.
        if (t >= 1) break;
    }
    if (e.running()) {
        e.input().pushFinger({FingerEvent::Up, 1, to});
        e.frame();
    }
    return true;
}

bool pinch(Context& x, const ScriptCommand& c) {
    // Two fingers: the first lands, then the second; both move along their lines together
    // (one move of each a frame) and lift, the second first.
    const auto& a = c.args;
    Vec2 from1{number(a[0]), number(a[1])}, from2{number(a[2]), number(a[3])};
    Vec2 to1{number(a[4]), number(a[5])}, to2{number(a[6]), number(a[7])};
    int steps = 0;
    // The ninth argument counts movement frames; the two landings and the lift add three more, so
    // 10 steps take 13 frames.
    if (parseWhole(a[8], 1, kMaxDragSteps, steps) != WholeNumber::Ok)
        return x.fail(c, "1 to " + std::to_string(kMaxDragSteps) + " movement frames", "\"" + a[8] + "\"");
    Engine& e = x.engine;
    e.input().pushFinger({FingerEvent::Down, 1, from1});
    e.frame();
    e.input().pushFinger({FingerEvent::Down, 2, from2});
    e.frame();
    auto along = [](Vec2 p, Vec2 q, float t) { return Vec2{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; };
    // Counting from 1 to steps makes the last t exactly 1, so both fingers finish on their end
    // points: 4 steps give 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= steps && e.running(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        e.input().pushFinger({FingerEvent::Move, 1, along(from1, to1, t)});
        e.input().pushFinger({FingerEvent::Move, 2, along(from2, to2, t)});
        e.frame();
    }
    if (e.running()) {
        e.input().pushFinger({FingerEvent::Up, 2, to2});
        e.input().pushFinger({FingerEvent::Up, 1, to1});
        e.frame();
    }
    return true;
}

bool wheel(Context& x, const ScriptCommand& c) {
    // Mouse wheel steps at a pixel (positive: towards the user); "turn" as with Shift held.
    const auto& a = c.args;
    PointerEvent e{PointerEvent::Scroll, {number(a[0]), number(a[1])}};
    e.scrollY = number(a[2]);
    e.turn = a.size() >= 4 && a[3] == "turn";
    // The pointer is moved to the pixel first, within the same frame, so the scroll does not
    // arrive while the pointer is still somewhere else.
    x.engine.input().pushPointer({PointerEvent::Move, e.screen});
    x.engine.input().pushPointer(e);
    x.engine.frame();
    return true;
}

void pinchSteps(const std::vector<std::string>& a) {
    int steps;
    if (parseWhole(a[8], 1, kMaxDragSteps, steps) != WholeNumber::Ok)
        throw std::runtime_error("pinch takes 1 to 1000 movement frames");
}

// The fourth argument is a plain Word to the table, so a misspelt turn is caught here; otherwise
// wheel would quietly scroll without turning.
void wheelTurn(const std::vector<std::string>& a) {
    if (a.size() >= 4 && a[3] != "turn") throw std::runtime_error("wheel takes X Y STEPS, and \"turn\" or nothing");
}

bool drag(Context& x, const ScriptCommand& c) {
    // A press, one pointer move per frame along the line, and the release at its end.
    const auto& a = c.args;
    Vec2 from{number(a[0]), number(a[1])}, to{number(a[2]), number(a[3])};
    int steps = 0;
    // The press and the release each take a frame of their own besides the moves, so 10 steps run
    // 12 frames.
    if (parseWhole(a[4], 1, kMaxDragSteps, steps) != WholeNumber::Ok)
        return x.fail(c, "1 to " + std::to_string(kMaxDragSteps) + " movement frames", "\"" + a[4] + "\"");
    Engine& e = x.engine;
    e.input().pushPointer({PointerEvent::Down, from});
    e.frame();
    for (int i = 1; i <= steps && e.running(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        e.input().pushPointer({PointerEvent::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
        e.frame();
    }
    // No release is sent once the engine has stopped, as there would be no frame left to handle
    // it.
    if (e.running()) {
        e.input().pushPointer({PointerEvent::Up, to});
        e.frame();
    }
    return true;
}

bool slide(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    Vec2 centre;
    if (!clickable(x, c, c.args[0], o, centre)) return false;
    auto* s = o->get<Slider>();
    if (!s) return x.fail(c, "a Slider on \"" + c.args[0] + "\"", "none");
    float v = number(c.args[1]);
    Rect r = ui::screenRect(*o);
    // Turns the value into a share of the width: 2.5 on a slider from 0 to 10 gives 0.25, which on
    // a rectangle at x 100 and 200 wide is a press at x 150. An empty range gives 0 instead of a
    // division by zero.
    float t = s->maximum > s->minimum ? (v - s->minimum) / (s->maximum - s->minimum) : 0;
    // A value outside the slider's range presses at the nearer end instead of missing the slider.
    t = std::clamp(t, 0.0f, 1.0f);
    // Success means the press was made; the value the slider ends up with is not compared, so a
    // script has to test that separately.
    press(x, {r.x + t * r.w, r.y + r.h / 2});
    return true;
}

bool choose(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    Vec2 centre;
    if (!clickable(x, c, c.args[0], o, centre)) return false;
    auto* d = o->get<Dropdown>();
    if (!d) return x.fail(c, "a Dropdown on \"" + c.args[0] + "\"", "none");
    int index = -1;
    // Options count from 0. With no options the upper limit is held at 0 to keep the range valid,
    // so "0" passes parseWhole and the second test, 0 >= 0, refuses it.
    if (parseWhole(c.args[1], 0, std::max(0, d->optionCount() - 1), index) != WholeNumber::Ok ||
        index >= d->optionCount())
        return x.fail(c, "option " + c.args[1], std::to_string(d->optionCount()) + " options");
    // A list that is already open is left alone, and the press on the dropdown itself is skipped.
    if (!d->expanded()) press(x, centre);
    Rect r = d->optionScreenRect(index);
    x.engine.frame();  // let the scrolled popup settle before the press
    press(x, {r.x + r.w / 2, r.y + r.h / 2});
    return true;
}

bool key(Context& x, const ScriptCommand& c) {
    const std::string& k = c.args[0];
    x.engine.input().pushKey(k == "escape" ? Key::Escape : k == "home" ? Key::Home : Key::Menu);
    x.engine.frame();
    return true;
}

bool scene(Context& x, const ScriptCommand& c) {
    x.engine.world().loadScene(c.args[0]);
    x.engine.frame();
    return true;
}

// --- expectations -----------------------------------------------------------------------------

bool expectScene(Context& x, const ScriptCommand& c) {
    const std::string& found = x.engine.world().sceneName();
    if (found != c.args[0]) return x.fail(c, "scene \"" + c.args[0] + "\"", "\"" + found + "\"");
    return true;
}

// A missing object fails either way: expect-inactive wants an object that exists but is inactive,
// not one that is gone.
bool expectActiveAs(Context& x, const ScriptCommand& c, bool want) {
    SceneObject* o;
    if (!object(x, c, c.args[0], o)) return false;
    if (o->activeInTree() != want)
        return x.fail(c, "\"" + c.args[0] + "\" " + (want ? "active" : "inactive"), want ? "inactive" : "active");
    return true;
}

bool expectSprite(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    if (!object(x, c, c.args[0], o)) return false;
    auto* img = o->get<Image>();
    if (!img) return x.fail(c, "an Image on \"" + c.args[0] + "\"", "none");
    // An Image without a sprite reads as "none", so a script can expect that word to state that no
    // sprite is set.
    std::string found = img->sprite() ? img->sprite()->path() : "none";
    if (found != c.args[1]) return x.fail(c, "sprite " + c.args[1], found);
    return true;
}

bool expectOutline(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    if (!object(x, c, c.args[0], o)) return false;
    // A missing Outline is a failure even when "off" is expected; "off" means the component is
    // there and disabled.
    auto* ol = o->get<Outline>();
    if (!ol) return x.fail(c, "an Outline on \"" + c.args[0] + "\"", "none");
    std::string found = ol->enabled() ? "on" : "off";
    if (found != c.args[1]) return x.fail(c, "outline " + c.args[1], found);
    return true;
}

bool expectText(Context& x, const ScriptCommand& c) {
    SceneObject* o;
    if (!object(x, c, c.args[0], o)) return false;
    auto* t = o->get<Text>();
    if (!t) return x.fail(c, "a Text on \"" + c.args[0] + "\"", "none");
    // The match is exact, case and spacing included. A script has to quote a text with double
    // spaces, since the parser joins bare words with single ones.
    if (t->text() != c.args[1]) return x.fail(c, "text \"" + c.args[1] + "\"", "\"" + t->text() + "\"");
    return true;
}

bool expectState(Context& x, const ScriptCommand& c) {
    const auto& a = c.args;
    std::string found;
    if (!Registry::instance().readClassField(a[0], found))
        return x.fail(c, "a class-wide field " + a[0], "none registered");
    // The field arrives as text, and sameValue lets an expected 3 match 3.0.
    if (!sameValue(a[1], found)) return x.fail(c, a[0] + " = " + a[1], found);
    return true;
}

bool expectSetting(Context& x, const ScriptCommand& c) {
    const auto& a = c.args;
    auto& vals = x.engine.settings().values();
    auto it = vals.find(a[0]);
    // "absent" is a reserved word here: it asks for the key to be missing, not for a stored text
    // that reads the same.
    if (a[1] == "absent") {
        if (it != vals.end()) return x.fail(c, a[0] + " absent", "it stored");
        return true;
    }
    if (it == vals.end()) return x.fail(c, a[0] + " = " + a[1], "it absent");
    // The stored value can have one of several types, so it is turned into text before comparing.
    // Strings are taken as they are, without passing through FieldTraits.
    std::string found = std::visit(
        [](auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) return v;
            else return FieldTraits<V>::show(v);
        },
        it->second);
    if (!sameValue(a[1], found)) return x.fail(c, a[0] + " = " + a[1], found);
    return true;
}

// Matches have to come in order. With the lines A, B, C and the cursor at 0, expecting B moves the
// cursor to 2; C can then still be found, but A cannot. A failed search leaves the cursor where it
// was.
bool expectLog(Context& x, const ScriptCommand& c) {
    std::string line = expand(x, c.args[0]);
    size_t n = logging::historySize();
    for (size_t i = x.logCursor; i < n; ++i)
        if (logging::historyAt(i) == line) {
            x.logCursor = i + 1;
            return true;
        }
    std::string last = n > x.logCursor ? "\"" + logging::historyAt(n - 1) + "\" as the last line" : "no line";
    return x.fail(c, "a log line \"" + line + "\"", last + " since the previous match");
}

// Looks from the last expect-log match to the present end of the log and does not move the cursor.
// Lines logged later are not covered, so its place in the script matters.
bool expectNoLog(Context& x, const ScriptCommand& c) {
    std::string line = expand(x, c.args[0]);
    size_t n = logging::historySize();
    for (size_t i = x.logCursor; i < n; ++i)
        if (logging::historyAt(i) == line) return x.fail(c, "no log line \"" + line + "\"", "one");
    return true;
}

bool expectFiles(Context& x, const ScriptCommand& c) {
    std::filesystem::path dir = expand(x, c.args[0]);
    long long want = std::atoll(c.args[1].c_str()), count = 0;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, so a missing folder counts as 0 files. Subfolders are neither counted nor
    // entered.
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file()) ++count;
    if (count != want) return x.fail(c, c.args[1] + " files in " + dir.string(), std::to_string(count));
    return true;
}

// --- the rest ---------------------------------------------------------------------------------

bool screenshot(Context& x, const ScriptCommand& c) {
    Size s = x.engine.backend().size();
    // Reads the whole surface without running a frame first, so the picture is what the commands
    // before it left there.
    PixelBuffer pb = x.engine.backend().readBack(0, 0, s.w, s.h);
    std::filesystem::path file = expand(x, c.args[0]);
    try {
        auto bytes = png::encode(pb);
        // A bare file name has no parent folder, and there is nothing to create for it.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return x.fail(c, "a screenshot written to " + file.string(), "a write error");
    } catch (const std::exception& e) {
        // Encoding or folder errors become an ordinary script failure with its line number instead
        // of leaving the runner as an exception.
        return x.fail(c, "a screenshot", e.what());
    }
    return true;
}

bool dumpTree(Context& x, const ScriptCommand&) {
    std::fputs(x.engine.dumpTree().c_str(), stdout);
    return true;
}

bool quit(Context& x, const ScriptCommand&) {
    x.engine.requestQuit();
    return true;
}

using enum Arg;

// Each row gives the name, argument kinds, check, run function and how many trailing arguments may
// be left out: swipe lists five with one optional, so it takes 4 or 5. Text has to come last,
// because maxArgs looks at the last kind alone. The using enum stands below the functions because
// expectText needs Text to mean the component, not the argument kind.
const std::vector<CommandDef>& commands() {
    static const std::vector<CommandDef> table = {
        {"frames", {Number}, frameCount, frames},
        {"wait", {Number}, waitSeconds, wait},
        {"click", {Path}, nullptr, click},
        {"tap", {Number, Number}, nullptr, tap},
        {"drag", {Number, Number, Number, Number, Number}, dragSteps, drag},
        {"touch", {Number, Number, Number, Number}, secondFinger, touch, 2},
        {"swipe", {Number, Number, Number, Number, Number}, swipeSeconds, swipe, 1},
        {"pinch", {Number, Number, Number, Number, Number, Number, Number, Number, Number}, pinchSteps, pinch},
        {"wheel", {Number, Number, Number, Word}, wheelTurn, wheel, 1},
        {"slide", {Path, Number}, nullptr, slide},
        {"choose", {Path, Number}, nullptr, choose},
        {"key", {Word}, backKey, key},
        {"scene", {Word}, nullptr, scene},
        {"expect-scene", {Word}, nullptr, expectScene},
        {"expect-active",
         {Path},
         nullptr,
         [](Context& x, const ScriptCommand& c) { return expectActiveAs(x, c, true); }},
        {"expect-inactive",
         {Path},
         nullptr,
         [](Context& x, const ScriptCommand& c) { return expectActiveAs(x, c, false); }},
        {"expect-sprite", {Path, Word}, nullptr, expectSprite},
        {"expect-outline", {Path, Word}, onOff, expectOutline},
        {"expect-text", {Path, Text}, nullptr, expectText},
        {"expect-state", {Word, Word}, nullptr, expectState},
        {"expect-setting", {Word, Word}, nullptr, expectSetting},
        {"expect-log", {Text}, nullptr, expectLog},
        {"expect-no-log", {Text}, nullptr, expectNoLog},
        {"expect-files", {Word, Number}, nullptr, expectFiles},
        {"screenshot", {Word}, nullptr, screenshot},
        {"dump-tree", {}, nullptr, dumpTree},
        {"quit", {}, nullptr, quit},
    };
    return table;
}

}  // namespace

// The table is a static that is not changed once built, so the pointer stays valid and callers may
// keep it. The first match wins, so a second row with the same name would not be reached.
const CommandDef* findCommand(std::string_view name) {
    for (auto& def : commands())
        if (def.name == name) return &def;
    return nullptr;
}

bool run(Context& x, const ScriptCommand& c) {
    const CommandDef* def = findCommand(c.name);
    if (!def) {
        x.failure = x.file + ":" + std::to_string(c.line) + ": unknown command \"" + c.name + "\"";
        return false;
    }
    // Guards the direct indexing in the run functions when a command was built by hand. Number
    // kinds and the table's checks are not repeated here; those belong to parseLine.
    if (static_cast<int>(c.args.size()) < def->minArgs())
        return x.fail(c, std::to_string(def->minArgs()) + " arguments", std::to_string(c.args.size()));
    return def->run(x, c);
}

}  // namespace rt::script
