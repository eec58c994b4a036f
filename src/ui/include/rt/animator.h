#pragma once
// Animators and clips. A clip is a JSON file of keyframes (position offset, scale, rotation,
// alpha, colour; linear or eased) with a length and a loop flag. An animator has named
// states, each playing one clip and optionally naming the state that follows when it ends.
// Playing the state that is current does nothing, finished or not; playing another state
// starts it from its beginning at once, so its length can be read right after.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"

namespace rt {

class Resources;

struct AnimClip;  // defined by the animation system
using AnimClipPtr = std::shared_ptr<const AnimClip>;

struct AnimState {
    std::string name;
    AnimClipPtr clip;
    std::string next;  // state to enter when a non-looping clip ends ("" = stay)
};

// In scene files: {"name": "Close", "clip": "Animations/MessageClose", "next": ""}.
template <>
struct FieldTraits<AnimState> {
    static void read(AnimState& v, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const AnimState& v) { return v.name; }
};

class Animator : public Component {
    RT_COMPONENT(Animator)
public:
    std::vector<AnimState> states;
    std::string defaultState;
    // Plays a state by name on layer 0; an unknown name is logged and changes nothing.
    void play(const std::string& state);
    // Like play, but restarts the state from its beginning when it is the current one.
    void playFromStart(const std::string& state);
    const std::string& currentState() const { return current_; }
    // Length in seconds of the current state's clip (0 when there is none).
    float currentStateLength() const;
    float currentStateTime() const { return time_; }
    bool hasState(const std::string& name) const;
    void onFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    static void reflect(ClassBuilder<Animator>& b);
    // Poses the animated objects at the current state's time (used after play and by onFrame).
    void applyPose();
    const AnimState* state(const std::string& name) const;

    std::string current_;
    float time_ = 0;
};

// Loads a clip file (by resource path, "Animations/PanelIn"); nullptr and a log line on error.
// Clips are cached by file.
AnimClipPtr loadAnimClip(const std::string& resourcePath);
AnimClipPtr loadAnimClip(const std::string& resourcePath, const Resources& resources);
// Parses clip JSON text; throws rt::Error naming what is wrong.
AnimClipPtr parseAnimClip(const std::string& jsonText, const std::string& name);
float clipLength(const AnimClip& clip);

}  // namespace rt
