// The stored-settings file: parse or throw, and whatever parses writes back to the same values.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "rt/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, rt::Settings::Value> values;
    try {
        values = rt::Settings::parse(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    auto again = rt::Settings::parse(rt::Settings::serialize(values));
    if (again.size() != values.size()) std::abort();
    for (auto& [k, v] : values) {
        auto it = again.find(k);
        if (it == again.end() || it->second.index() != v.index()) std::abort();
        if (std::holds_alternative<float>(v)) {
            float a = std::get<float>(v), b = std::get<float>(it->second);
            if (a == a && a != b) std::abort();  // NaN aside, a float comes back exactly
        } else if (it->second != v) {
            std::abort();
        }
    }
    return 0;
}
