#pragma once
// One value of a scene file, as a field reader sees it. The parser stays inside the core's
// .cpp files, so a header that describes a component does not pull it into every unit.
//
// A reading of the wrong type (asInt of a string, operator[] of a number) throws a
// std::exception whose text says what was expected; the loader puts the file and object
// path in front of it.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

class SceneValue {
public:
    SceneValue();  // null

    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInteger() const;  // a number written without fraction or exponent
    bool isString() const;
    bool isArray() const;
    bool isObject() const;

    int asInt() const;  // a fraction is cut off
    float asFloat() const;
    bool asBool() const;
    std::string asString() const;

    // Elements of a list, keys of an object, 0 for null, 1 for any other single value.
    size_t size() const;
    // An element of a list.
    SceneValue operator[](size_t i) const;
    bool contains(std::string_view key) const;
    // A key of an object.
    SceneValue operator[](std::string_view key) const;
    // As it would be written in the file.
    std::string dump() const;

    // A value is a view into the file being loaded and lives only as long as the read that
    // got it; keep() gives a copy that may be held past it (a call resolved once the whole
    // tree exists). Values taken from a kept one keep it alive.
    SceneValue keep() const;

private:
    friend struct SceneJson;
    const void* node_;  // the parsed value (see src/core/src/scene_json.h)
    std::shared_ptr<const void> owner_;  // set when this is, or lies inside, a kept copy
};

}  // namespace rt
