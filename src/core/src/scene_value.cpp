#include "rt/scene_value.h"

#include "scene_json.h"

namespace rt {

namespace {
const Json kNull;
}

// The readings go through the parser's own conversions, so a value of the wrong type fails
// with the same words a scene author has always seen.
SceneValue::SceneValue() : node_(&kNull) {}

bool SceneValue::isNull() const { return SceneJson::of(*this).is_null(); }
bool SceneValue::isBool() const { return SceneJson::of(*this).is_boolean(); }
bool SceneValue::isNumber() const { return SceneJson::of(*this).is_number(); }
bool SceneValue::isInteger() const { return SceneJson::of(*this).is_number_integer(); }
bool SceneValue::isString() const { return SceneJson::of(*this).is_string(); }
bool SceneValue::isArray() const { return SceneJson::of(*this).is_array(); }
bool SceneValue::isObject() const { return SceneJson::of(*this).is_object(); }

int SceneValue::asInt() const { return SceneJson::of(*this).get<int>(); }
float SceneValue::asFloat() const { return SceneJson::of(*this).get<float>(); }
bool SceneValue::asBool() const { return SceneJson::of(*this).get<bool>(); }
std::string SceneValue::asString() const { return SceneJson::of(*this).get<std::string>(); }

size_t SceneValue::size() const { return SceneJson::of(*this).size(); }

SceneValue SceneValue::operator[](size_t i) const {
    const Json& j = SceneJson::of(*this);
    // Past the end of a list: at() says so; indexing a non-list throws from operator[].
    if (j.is_array() && i >= j.size()) return SceneJson::inside(*this, j.at(i));
    return SceneJson::inside(*this, j[i]);
}

bool SceneValue::contains(std::string_view key) const { return SceneJson::of(*this).contains(key); }

SceneValue SceneValue::operator[](std::string_view key) const {
    const Json& j = SceneJson::of(*this);
    if (j.is_object() && !j.contains(key)) return SceneJson::inside(*this, j.at(key));
    return SceneJson::inside(*this, j[key]);
}

std::string SceneValue::dump() const { return SceneJson::of(*this).dump(); }

SceneValue SceneValue::keep() const { return owner_ ? *this : SceneJson::own(SceneJson::of(*this)); }

}  // namespace rt
