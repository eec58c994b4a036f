/*
 * Checks a scene's wardrobe buttons without running them, by reading the calls wired to each
 * Button and Toggle. For each button it compares the order of the outfit, panel and dresser calls,
 * the item numbers they pass and the button's place in its panel. Along the way it collects the
 * sprites those items need; these are looked up at the end, once the whole scene has been seen.
 * Findings are appended to problems as text, and the scene itself is not changed.
 */
#include "game/outfit/wardrobe_check.h"

#include <functional>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <variant>

#include "game/outfit/sprite_names.h"
#include "rt/controls.h"
#include "rt/event.h"
#include "rt/ui_services.h"
#include "rt/visual.h"

namespace game {

namespace {

// One wired call reduced to what the checks compare. arg points into the wired list and target is
// not owned, so a Call must not outlive the list or the scene.
struct Call {
    std::string type;  // component class of the target
    std::string op;
    const rt::Arg* arg;
    rt::SceneObject* target;
};

std::vector<Call> callsOf(std::vector<rt::WiredCall>& wired) {
    std::vector<Call> out;
    for (auto& w : wired) {
        auto target = w.target.lock();
        // Calls whose target is gone or whose operation is unresolved are dropped; the rest keep
        // their order, which the order checks rely on.
        if (!target || !w.op) continue;
        out.push_back({std::string(target->typeName()), w.op->name, &w.arg, &target->object()});
    }
    return out;
}

// Null when the argument is not an int, as with the bool of the extension operations.
const int* intArg(const Call& c) { return std::get_if<int>(c.arg); }

bool isOutfit(const Call& c) { return c.type == "PersonajID" || c.type == "PersonajID2"; }
bool isPanel(const Call& c) {
    return (c.type == "SelectIteme" || c.type == "SelectItemCoafuri" || c.type == "SelectItemsCuafuri2" ||
            c.type == "SelectedItemsAccesorii") &&
           (c.op == "SetSelectedId1" || c.op == "SetSelectedId2");
}
// UpdateCoafura belongs to the hair panels but draws, so it counts as a dresser call.
bool isDresser(const Call& c) {
    return c.type == "UpdateHaine" || c.type == "UpdateHaine2" ||
           ((c.type == "SelectItemCoafuri" || c.type == "SelectItemsCuafuri2") && c.op == "UpdateCoafura");
}

// The sprite prefix of a change operation; empty for the hairstyle and the extensions,
// which are handled apart.
std::string_view slotPrefix(const std::string& type, const std::string& op) {
    // The same operation can mean different sprites: ChanngeJachetaID is a jacket for PersonajID
    // and a dress for PersonajID2. A change operation absent from this table gets no sprite check.
    static const std::map<std::pair<std::string_view, std::string_view>, std::string_view> table = {
        {{"PersonajID", "ChangeMakeupID"}, sprites::kMakeup},
        {{"PersonajID", "ChangeFustaID"}, sprites::kFusta},
        {{"PersonajID", "ChangeBluzaID"}, sprites::kBluza},
        {{"PersonajID", "ChanngeCorsetID"}, sprites::kCorset},
        {{"PersonajID", "ChanngeJachetaID"}, sprites::kJacheta},
        {{"PersonajID", "HusaID"}, sprites::kHusa},
        {{"PersonajID", "ColierID"}, sprites::kColier},
        {{"PersonajID", "CerceiID"}, sprites::kCercei},
        {{"PersonajID2", "ChangeMakeupID"}, sprites::kMakeup},
        {{"PersonajID2", "ChanngeJachetaID"}, sprites::kRochie},
        {{"PersonajID2", "ColierID"}, sprites::kColier},
        {{"PersonajID2", "CerceiID"}, sprites::kCercei},
    };
    auto it = table.find({type, op});
    return it == table.end() ? std::string_view{} : it->second;
}

void walk(const std::shared_ptr<rt::SceneObject>& o, const std::function<void(rt::SceneObject&)>& fn) {
    fn(*o);
    for (auto& c : o->children()) walk(c, fn);
}

}  // namespace

void checkWardrobe(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                   rt::Resources& resources, std::vector<std::string>& problems) {
    const std::string file = "scenes/" + scene + ".json: ";
    // sprite path -> the first button that needs it
    std::map<std::string, std::string> needed;
    std::map<std::string, std::map<int, std::string>> hairstyles;  // outfit class -> number -> button
    std::set<std::string> front, back;  // outfit classes with extension buttons
    bool drawsHair = false;

    // emplace keeps the first entry, so a sprite shared by several buttons is reported once, under
    // the first one met.
    auto need = [&](const std::string& path, const std::string& by) { needed.emplace(path, by); };

    auto checkButton = [&](rt::SceneObject& button, std::vector<rt::WiredCall>& wired) {
        const std::string where = button.path();
        auto calls = callsOf(wired);
        // Positions of the first call of each kind; -1 means the button has none.
        int change = -1, panel = -1, dresser = -1;
        for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
            const Call& c = calls[static_cast<size_t>(i)];
            if (isOutfit(c) && change < 0) change = i;
            else if (isPanel(c) && panel < 0) panel = i;
            else if (isDresser(c) && dresser < 0) dresser = i;
            if (!isOutfit(c)) continue;
            // Noted before the number test below, since these operations carry a bool and would
            // not get past it.
            if (c.op == "ChangeCoafuraEFId") front.insert(c.type);
            if (c.op == "ChangeCoafuraESId") back.insert(c.type);
            const int* n = intArg(c);
            // 0 means nothing chosen, so it asks for no item sprite.
            if (!n || *n <= 0) continue;
            if (c.op == "ChangeCuafuraID") {
                // Held back until the walk is over, because a button met later may still add an
                // extension for this class.
                hairstyles[c.type].emplace(*n, where);
                continue;
            }
            std::string_view prefix = slotPrefix(c.type, c.op);
            if (prefix.empty()) continue;
            need(sprites::path(prefix, *n), where);
            // Overlay 3 needs E-husa3, E-extensie_husa3 and E-fusta1; overlay 5 has no back part
            // and needs only the first and the last.
            if (prefix == sprites::kHusa) {
                if (sprites::hasHusaBack(*n)) need(sprites::path(sprites::kHusaBack, *n), where);
                need(sprites::path(sprites::kFusta, 1), where);  // the overlay panel's default skirt
            }
        }
        // With hairstyle 4 worn and clicked again, SetSelectedId2 run first would clear the
        // outfit, and ChangeCuafuraID(4) would then put the hairstyle back on.
        if (change >= 0 && panel >= 0 && panel < change)
            problems.push_back(
                file + where +
                ": the panel call runs before the outfit change; a second click could not take the item off");
        if (change >= 0 && dresser >= 0 && dresser < change)
            problems.push_back(file + where +
                               ": the dresser call runs before the outfit change and draws the old item");
        // What follows concerns the button's place in a panel, so buttons without a panel call are
        // done here.
        if (panel < 0) return;
        const Call& p = calls[static_cast<size_t>(panel)];
        const int* n = intArg(p);
        if (!n) return;
        if (change >= 0) {
            const int* m = intArg(calls[static_cast<size_t>(change)]);
            if (m && *m != *n)
                problems.push_back(file + where + ": the outfit change is for item " + std::to_string(*m) +
                                   " but the panel is told item " + std::to_string(*n));
        }
        // Necklaces fill children 0 to 5 and earrings follow: earrings 3 must be child 8, while
        // necklace 3 or hairstyle 3 must be child 2.
        int expected = (p.type == "SelectedItemsAccesorii" && p.op == "SetSelectedId2") ? *n + 5 : *n - 1;
        // The panel finds its buttons by child index, so a misplaced button would light the
        // outline of another item.
        if (button.parent() != p.target || button.indexInParent() != expected)
            problems.push_back(file + where + ": item " + std::to_string(*n) + " must be child " +
                               std::to_string(expected) + " of \"" + p.target->path() + "\"");
    };

    for (auto& root : roots) {
        walk(root, [&](rt::SceneObject& o) {
            // These components can draw the default hairstyle even in a scene that offers no
            // hairstyle buttons.
            if (o.componentNamed("UpdateHaine") || o.componentNamed("UpdateHaine2") ||
                o.componentNamed("SelectItemCoafuri") || o.componentNamed("SelectItemsCuafuri2"))
                drawsHair = true;
            if (auto* b = o.get<rt::Button>()) checkButton(o, b->clicked.wired());
            if (auto* t = o.get<rt::Toggle>()) checkButton(o, t->valueChanged.wired());
        });
    }

    // Extensions follow the hairstyle's number, so with extension buttons in the scene every
    // offered hairstyle needs both extension sprites.
    for (auto& [cls, numbers] : hairstyles) {
        // With a front extension button for its class, hairstyle 4 needs E-coafura4 and
        // E-extensii-fata_coafura4. A missing hairstyle sprite is reported even though drawHair
        // would fall back to the default.
        for (auto& [n, by] : numbers) {
            need(sprites::path(sprites::kCoafura, n), by);
            if (front.count(cls)) need(sprites::path(sprites::kExtensiiFata, n), by + " (front extension)");
            if (back.count(cls)) need(sprites::path(sprites::kExtensiiSpate, n), by + " (back extension)");
        }
    }
    if (drawsHair || !hairstyles.empty()) need(std::string(sprites::kDefaultCoafura), "the default hairstyle");

    for (auto& [path, by] : needed)
        if (!resources.hasSprite(path)) problems.push_back(file + by + ": missing sprite \"" + path + "\"");
}

// Picks the resources to check against, then hands over to checkWardrobe: the installed ones if
// there are some, otherwise ones opened on a folder worked out from the scene.
void checkWardrobeScene(const std::vector<std::shared_ptr<rt::SceneObject>>& roots, const std::string& scene,
                        std::vector<std::string>& problems) {
    if (rt::Resources* installed = rt::uiServices().resources) {
        checkWardrobe(roots, scene, *installed, problems);
        return;
    }
    // A bare --check installs no services: take the assets folder that the scene's own
    // sprites were loaded from, else the default one.
    std::filesystem::path root;
    // The first image whose file ends in its sprite path decides: file "assets/Sprites/A/b.png"
    // with path "Sprites/A/b" gives "assets". walk() cannot be stopped early, so the callback
    // returns at once when the root is known.
    for (auto& r : roots) {
        if (!root.empty()) break;
        walk(r, [&](rt::SceneObject& o) {
            if (!root.empty()) return;
            auto* img = o.get<rt::Image>();
            if (!img || !img->sprite()) return;
            std::string file = img->sprite()->file().generic_string();
            std::string tail = "/" + img->sprite()->path() + ".png";
            if (file.size() > tail.size() && file.compare(file.size() - tail.size(), tail.size(), tail) == 0)
                root = file.substr(0, file.size() - tail.size());
        });
    }
    // Kept for the life of the process, so later scenes with the same root reuse one Resources.
    static std::map<std::filesystem::path, std::unique_ptr<rt::Resources>> cache;
    if (root.empty()) root = rt::defaultAssetsRoot();
    auto& res = cache[root];
    if (!res) res = std::make_unique<rt::Resources>(root);
    checkWardrobe(roots, scene, *res, problems);
}

}  // namespace game
