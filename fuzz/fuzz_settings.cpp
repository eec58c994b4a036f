// The stored-settings file: parse or throw, and whatever parses writes back to the same values;
// the keeping parse never throws, and agrees with the strict one on a file without a bad line.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "rt/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<rt::Settings::DroppedLine> dropped;
    auto kept = rt::Settings::parseKeeping(text, dropped);
    std::map<std::string, rt::Settings::Value> values;
    bool whole = true;
    try {
        values = rt::Settings::parse(text);
    } catch (const std::runtime_error&) {
        whole = false;
    }
    if (whole != dropped.empty()) std::abort();
    if (!whole) values = kept;  // what a load keeps must write back as well
    else if (kept.size() != values.size()) std::abort();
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
