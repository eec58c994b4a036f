#pragma once
// Events of controls (a button's click, a slider's value change).
//
// - Calls wired in the scene file run first, in their listed order, then listeners added by
//   code, in the order added.
// - invoke() lets an error escape: the UI event system catches it around the whole list, so
//   the listeners after a failing one do not run for that event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rt/object.h"
#include "rt/registry.h"

namespace rt {

// One call wired in a scene file: an operation of a component with a fixed argument, or,
// when it has none and the operation takes the event's value type, with the event's value.
struct WiredCall {
    std::weak_ptr<Component> target;
    const OpInfo* op = nullptr;
    Arg arg;
    bool passEventValue = false;
    std::string description;  // "Path/To/Object:Class.Operation" for messages
};

using ListenerId = int;

template <class... A>
class Event {
public:
    ListenerId addListener(std::function<void(A...)> fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }  // code-added ones only
    std::vector<WiredCall>& wired() { return wired_; }
    size_t listenerCount() const { return listeners_.size(); }

    void invoke(A... args) {
        auto wired = wired_;  // snapshot: a call may change the lists
        for (auto& w : wired) callWired(w, args...);
        auto listeners = listeners_;
        for (auto& l : listeners) l.second(args...);
    }

private:
    static void callWired(WiredCall& w, A... args) {
        auto target = w.target.lock();
        if (!target) throw MissingObjectError("The target of the wired call " + w.description + " is gone.");
        Arg a = w.arg;
        if constexpr (sizeof...(A) == 1) {
            if (w.passEventValue) a = toArg(args...);
        }
        w.op->call(*target, a);
    }
    template <class V>
    static Arg toArg(V v) {
        if constexpr (std::is_same_v<V, float>) return v;
        else if constexpr (std::is_same_v<V, int>) return v;
        else if constexpr (std::is_same_v<V, bool>) return v;
        else return std::monostate{};
    }

    std::vector<WiredCall> wired_;
    std::vector<std::pair<ListenerId, std::function<void(A...)>>> listeners_;
    ListenerId nextId_ = 0;
};

template <class... A>
struct FieldTraits<Event<A...>> {
    // A list of {"target": PATH, "component": CLASS, "op": NAME, "arg": VALUE}.
    static void read(Event<A...>& ev, const SceneValue& j, SceneObject& at, LoadContext& ctx);
    static std::string show(const Event<A...>& ev) {
        return std::to_string(const_cast<Event<A...>&>(ev).wired().size()) + " wired";
    }
};

// Resolves one wired call, once the tree is built.
void resolveWiredCall(WiredCall& out, const SceneValue& j, SceneObject& at, LoadContext& ctx, ArgKind eventValue);

template <class... A>
void FieldTraits<Event<A...>>::read(Event<A...>& ev, const SceneValue& j, SceneObject& at, LoadContext& ctx) {
    ArgKind kind = ArgKind::None;
    if constexpr (sizeof...(A) == 1) {
        using V = std::tuple_element_t<0, std::tuple<A...>>;
        if constexpr (std::is_same_v<V, float>) kind = ArgKind::Float;
        else if constexpr (std::is_same_v<V, int>) kind = ArgKind::Int;
        else if constexpr (std::is_same_v<V, bool>) kind = ArgKind::Bool;
    }
    auto& list = ev.wired();
    list.clear();
    list.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        WiredCall* slot = &list[i];
        SceneValue call = j[i].keep();  // the object it came from is gone when it resolves
        SceneObject* from = &at;
        ctx.defer([slot, call, from, &ctx, kind] { resolveWiredCall(*slot, call, *from, ctx, kind); });
    }
}

}  // namespace rt
