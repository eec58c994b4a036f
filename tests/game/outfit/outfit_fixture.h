#pragma once
// Dress-up fixture scenes built from the real item-button prefabs, so that clicks run the
// wiring a scene author writes. Sprites come from the small asset folder next to the tests:
//   hairstyles 0-4 (extensions 1-4), makeup 1-3, skirts 1-4 and 12, overlays 1-6 (back parts
//   1, 2, 3, 4, 6), blouses, corsets, jackets and dresses 1-3, necklaces 1-6, earrings 1-4.
//
// "Dress1" (main character):
//   Canvas/Outfit                  PersonajID, PersonajID2
//   Canvas/Character               UpdateHaine; children 0 ExtensiiS, 1 HusaE (overlay back
//                                  part), 2 Body, 3 Makeup, 4 Bluza, 5 Fusta, 6 Husa, 7 Corset,
//                                  8 Colier, 9 Jacheta, 10 Coafura, 11 Cercei, 12 ExtensiiF
//   Canvas/PanelCoafuri/Item1..5   SelectItemCoafuri, toggling (SetSelectedId2)
//   Canvas/Extensions/FrontOn, FrontOff, BackOn, BackOff
//   Canvas/PanelMakeup/Item1..3, PanelFuste/Item1..4, PanelHuse/Item1..6, PanelBluze/Item1..3,
//   PanelCorset/Item1..3, PanelJachete/Item1..3
//   Canvas/PanelAccesorii/Necklace1..6, Earrings1..4
// "Dress2" (second character):
//   Canvas/Character2              UpdateHaine2; children 0 ExtensiiS, 1 Body, 2 Coafura,
//                                  3 Makeup, 4 Rochie, 5 Colier, 6 Spare, 7 ExtensiiF, 8 Cercei
//   Canvas/PanelCoafuri2/Item1..4, Canvas/Extensions2/FrontOn, FrontOff, BackOn, BackOff
//   Canvas/PanelMakeup/Item1..3 and Canvas/PanelJachete/Item1..3 (Efusta),
//   Canvas/PanelAccesorii2/Necklace1..6, Earrings1..4 (Fusta)
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/outfit/personaj_id.h"
#include "game/outfit/personaj_id2.h"
#include "rt/registry.h"
#include "rt/visual.h"
#include "support/test_game.h"

namespace outfit_test {

using Json = nlohmann::json;

inline std::string assetsDir() { return std::string(DRESSUP_SOURCE_DIR) + "/tests/game/outfit/assets"; }

inline Json placed(Json o, float x, float y, float w, float h) {
    o["rect"] = {{"anchor", {0, 0}}, {"pivot", {0, 0}}, {"pos", {x, y}}, {"size", {w, h}}};
    return o;
}

inline Json layer(const std::string& name) {
    return {{"name", name}, {"stretch", true}, {"components", Json::array({{{"type", "Image"}}})}};
}

// Item buttons in a row, 110 units apart.
inline Json items(const std::string& prefab, int count, Json args = Json::object(), int first = 1, int slot0 = 0) {
    Json out = Json::array();
    for (int n = first; n < first + count; ++n) {
        Json a = args;
        a["n"] = n;
        a["size"] = {100, 100};
        out.push_back({{"prefab", prefab},
                       {"args", a},
                       {"rect", {{"anchor", {0, 0}}, {"pivot", {0, 0}}, {"pos", {(slot0 + n - first) * 110, 0}}}}});
    }
    return out;
}

inline Json concat(Json a, const Json& b) {
    for (auto& e : b) a.push_back(e);
    return a;
}

inline Json panel(const std::string& name, float y, Json component, Json children) {
    Json p = placed({{"name", name}}, 0, y, 1400, 100);
    p["components"] = Json::array({component});
    p["children"] = children;
    return p;
}

inline Json itemPanel(const std::string& name, float y, const std::string& layerName, const std::string& prefab,
                      int count, Json extra = Json::object(), const std::string& character = "Character") {
    Json c = {{"type", "SelectIteme"}, {"Obiect", "../" + character + "/" + layerName}};
    for (auto& [k, v] : extra.items()) c[k] = v;
    return panel(name, y, c, items(prefab, count));
}

inline Json extensionButtons(const std::string& name, float y, const std::string& suffix) {
    Json children = Json::array();
    int i = 0;
    for (auto [label, front, on] : std::vector<std::tuple<const char*, bool, bool>>{
             {"FrontOn", true, true}, {"FrontOff", true, false}, {"BackOn", false, true}, {"BackOff", false, false}}) {
        Json b = {{"prefab", std::string(front ? "FrontExtensionButton" : "BackExtensionButton") + suffix},
                  {"args", {{"on", on}, {"name", label}, {"size", {100, 100}}}},
                  {"rect", {{"anchor", {0, 0}}, {"pivot", {0, 0}}, {"pos", {i++ * 110, 0}}}}};
        children.push_back(b);
    }
    Json p = placed({{"name", name}}, 0, y, 1400, 100);
    p["children"] = children;
    return p;
}

inline Json outfitObject() {
    return placed(
        {{"name", "Outfit"}, {"components", Json::array({{{"type", "PersonajID"}}, {{"type", "PersonajID2"}}})}}, 1900,
        1060, 10, 10);
}

inline std::string dress1Scene() {
    Json character = placed({{"name", "Character"}}, 1500, 100, 300, 800);
    character["components"] = Json::array({{{"type", "UpdateHaine"},
                                            {"Coafura", "./Coafura"},
                                            {"ExtensiiS", "./ExtensiiS"},
                                            {"ExtensiiF", "./ExtensiiF"},
                                            {"Makeup", "./Makeup"},
                                            {"Fusta", "./Fusta"},
                                            {"Bluza", "./Bluza"},
                                            {"Corset", "./Corset"},
                                            {"Jacheta", "./Jacheta"},
                                            {"Husa", "./Husa"},
                                            {"Cercei", "./Cercei"},
                                            {"Colier", "./Colier"},
                                            {"HusaBack", "./HusaE"}}});
    for (const char* l : {"ExtensiiS", "HusaE", "Body", "Makeup", "Bluza", "Fusta", "Husa", "Corset", "Colier",
                          "Jacheta", "Coafura", "Cercei", "ExtensiiF"})
        character["children"].push_back(layer(l));

    Json canvas = {{"name", "Canvas"}, {"stretch", true}};
    canvas["children"] = Json::array({
        outfitObject(),
        character,
        panel("PanelCoafuri", 0,
              {{"type", "SelectItemCoafuri"},
               {"Coafura", "../Character/Coafura"},
               {"ExtensiiS", "../Character/ExtensiiS"},
               {"ExtensiiF", "../Character/ExtensiiF"}},
              items("HairItem", 5)),
        extensionButtons("Extensions", 110, ""),
        itemPanel("PanelMakeup", 220, "Makeup", "MakeupItem", 3),
        itemPanel("PanelFuste", 330, "Fusta", "SkirtItem", 4,
                  {{"Husa", "../Character/Husa"}, {"HusaS", "../Character/HusaE"}}),
        itemPanel("PanelHuse", 440, "Husa", "OverlayItem", 6, {{"Fusta", "../Character/Fusta"}}),
        itemPanel("PanelBluze", 550, "Bluza", "BlouseItem", 3),
        itemPanel("PanelCorset", 660, "Corset", "CorsetItem", 3),
        itemPanel("PanelJachete", 770, "Jacheta", "JacketItem", 3),
        panel(
            "PanelAccesorii", 880,
            {{"type", "SelectedItemsAccesorii"}, {"Colier", "../Character/Colier"}, {"Cercei", "../Character/Cercei"}},
            concat(items("NecklaceItem", 6), items("EarringsItem", 4, Json::object(), 1, 6))),
    });
    return Json{{"objects", Json::array({canvas})}}.dump();
}

inline std::string dress2Scene() {
    Json character = placed({{"name", "Character2"}}, 1500, 100, 300, 800);
    character["components"] = Json::array({{{"type", "UpdateHaine2"},
                                            {"Coafura", "./Coafura"},
                                            {"ExtensiiS", "./ExtensiiS"},
                                            {"ExtensiiF", "./ExtensiiF"},
                                            {"Makeup", "./Makeup"},
                                            {"Jacheta", "./Rochie"},
                                            {"Cercei", "./Cercei"},
                                            {"Colier", "./Colier"}}});
    for (const char* l : {"ExtensiiS", "Body", "Coafura", "Makeup", "Rochie", "Colier", "Spare", "ExtensiiF", "Cercei"})
        character["children"].push_back(layer(l));

    Json canvas = {{"name", "Canvas"}, {"stretch", true}};
    canvas["children"] = Json::array({
        outfitObject(),
        character,
        panel("PanelCoafuri2", 0,
              {{"type", "SelectItemsCuafuri2"},
               {"Coafura", "../Character2/Coafura"},
               {"ExtensiiS", "../Character2/ExtensiiS"},
               {"ExtensiiF", "../Character2/ExtensiiF"}},
              items("HairItem2", 4)),
        extensionButtons("Extensions2", 110, "2"),
        itemPanel("PanelMakeup", 220, "Makeup", "MakeupItem2", 3, {{"Efusta", true}}, "Character2"),
        itemPanel("PanelJachete", 330, "Rochie", "DressItem2", 3, {{"Efusta", true}}, "Character2"),
        panel("PanelAccesorii2", 440,
              {{"type", "SelectedItemsAccesorii"},
               {"Colier", "../Character2/Colier"},
               {"Cercei", "../Character2/Cercei"},
               {"Fusta", true}},
              concat(items("NecklaceItem2", 6), items("EarringsItem2", 4, Json::object(), 1, 6))),
    });
    return Json{{"objects", Json::array({canvas})}}.dump();
}

// A test world with both fixture scenes and the fixture sprites. Scenes are loaded by
// open(), which runs the starts in a first frame and then clears the log.
class OutfitTest : public ::testing::Test {
protected:
    testsupport::TestGame g;

    OutfitTest() {
        g.resources.setRoot(assetsDir());
        g.addScene("Dress1", dress1Scene());
        g.addScene("Dress2", dress2Scene());
    }

    // Loads a scene and runs its first frame (the starts). The log keeps what the starts
    // wrote, not the loader's notes about thumbnails the fixture does not have.
    void open(const std::string& scene) {
        g.load(scene);
        g.log.clear();
        g.frame();
    }

    rt::SceneObject& obj(const std::string& path) { return g.obj(path); }
    bool active(const std::string& path) { return obj(path).activeInTree(); }
    bool outlined(const std::string& path) { return obj(path).require<rt::Outline>().enabled(); }
    // The resource path the layer's image holds, or "none".
    std::string sprite(const std::string& path) {
        auto s = obj(path).require<rt::Image>().sprite();
        return s ? s->path() : "none";
    }
    // Which children of a panel are highlighted, by child index.
    std::vector<int> highlighted(const std::string& panelPath) {
        std::vector<int> out;
        auto& p = obj(panelPath);
        for (int i = 0; i < p.childCount(); ++i)
            if (auto* o = p.child(i).get<rt::Outline>(); o && o->enabled()) out.push_back(i);
        return out;
    }
    // Log lines that are runtime errors (their text starts with the error's kind).
    size_t errorLines() {
        size_t n = 0;
        for (auto& l : g.log.lines())
            for (const char* kind : {rt::MissingObjectError::kKind, rt::IndexError::kKind, rt::TypeError::kKind})
                if (l.find(std::string(kind) + ": ") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace outfit_test
