#include "game/shell/back_panels.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game::back_panels {

namespace {
std::vector<std::pair<const void*, Closer>>& owners() {
    static std::vector<std::pair<const void*, Closer>> list;
    return list;
}
}  // namespace

void add(const void* owner, Closer close) {
    remove(owner);
    owners().emplace_back(owner, std::move(close));
}

void remove(const void* owner) {
    std::erase_if(owners(), [owner](const auto& o) { return o.first == owner; });
}

bool closeTop() {
    // A closer may remove owners while it runs: walk a copy.
    auto list = owners();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->second()) return true;
    return false;
}

}  // namespace game::back_panels
