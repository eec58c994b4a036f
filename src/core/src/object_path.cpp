#include "object_path.h"

#include <algorithm>
#include <unordered_set>

namespace rt {
namespace {

std::vector<std::string_view> partsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Every object the path can reach is kept, in the tree order of the choices that reach it,
// instead of trying one duplicate after another: the first that survives to the end is the
// one a depth-first search would find, but ".." after a duplicate costs nothing extra, so a
// hostile path cannot make the search grow with the number of ways through it.
SceneObject* follow(std::vector<SceneObject*> reach, const std::vector<std::string_view>& parts, size_t from) {
    std::vector<SceneObject*> next;
    std::unordered_set<SceneObject*> seen;
    for (size_t i = from; i < parts.size() && !reach.empty(); ++i) {
        next.clear();
        if (parts[i] == "..") {
            seen.clear();
            for (auto* o : reach)
                if (auto* p = o->parent(); p && !p->destroyed() && seen.insert(p).second) next.push_back(p);
        } else {
            for (auto* o : reach)
                for (auto& c : o->children())
                    if (!c->destroyed() && c->name() == parts[i]) next.push_back(c.get());
        }
        reach.swap(next);
    }
    return reach.empty() ? nullptr : reach.front();
}

}  // namespace

SceneObject* followPath(SceneObject& start, std::string_view path) {
    if (start.destroyed()) return nullptr;
    return follow({&start}, partsOf(path), 0);
}

SceneObject* followPathFromRoots(std::initializer_list<const ObjectList*> roots, std::string_view path) {
    auto parts = partsOf(path);
    if (parts.empty()) return nullptr;
    std::vector<SceneObject*> reach;
    for (auto* list : roots)
        for (auto& r : *list)
            if (!r->destroyed() && r->name() == parts[0]) reach.push_back(r.get());
    return follow(std::move(reach), parts, 1);
}

}  // namespace rt
