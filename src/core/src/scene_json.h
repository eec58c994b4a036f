#pragma once
// The parsed form behind rt::SceneValue, for the core's own .cpp files only: the scene
// loader builds values from what it parsed and reads them back.
#include <nlohmann/json.hpp>

#include "rt/scene_value.h"

namespace rt {

using Json = nlohmann::json;

struct SceneJson {
    // A view of j; j must outlive it.
    static SceneValue view(const Json& j) {
        SceneValue v;
        v.node_ = &j;
        return v;
    }
    // A value owning j.
    static SceneValue own(Json j) {
        auto held = std::make_shared<const Json>(std::move(j));
        SceneValue v;
        v.node_ = held.get();
        v.owner_ = std::move(held);
        return v;
    }
    static const Json& of(const SceneValue& v) { return *static_cast<const Json*>(v.node_); }
    // A value inside v, kept alive by whatever keeps v.
    static SceneValue inside(const SceneValue& v, const Json& j) {
        SceneValue out;
        out.node_ = &j;
        out.owner_ = v.owner_;
        return out;
    }
};

}  // namespace rt
