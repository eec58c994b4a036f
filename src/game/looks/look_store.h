#pragma once
// The closet's saved looks on disk: twelve slots per character, kept in "looks.txt" in the
// data folder (the stored-settings file format, one record a line: `Look1.03 =
// string:"coafura=3/2 fusta=4 front=0 back=0"`) and a thumbnail per slot in
// "looks/look1-03.png". Both are written whole or not at all; a damaged line or record loses
// only that slot (logged, naming the file and the slot); a failed write is logged and keeps
// what was there. The outfits' main-menu reset never touches them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "game/looks/look.h"
#include "rt/resources.h"
#include "rt/settings.h"

namespace game {

class LookStore {
public:
    static constexpr int kSlots = 12;
    static constexpr int kThumbWidth = 140, kThumbHeight = 200;

    // Reads the records in `dataDir` (empty: kept in memory only, as in tests of one world).
    explicit LookStore(std::filesystem::path dataDir);

    // Slots count from 1.
    std::optional<Look> at(int character, int slot) const;
    std::filesystem::path thumbnail(int character, int slot) const;
    bool save(int character, int slot, const Look& look, const rt::PixelBuffer& thumb);
    bool remove(int character, int slot);

    static std::string key(int character, int slot);
    const std::filesystem::path& file() const { return records_.file(); }

private:
    std::filesystem::path dir_;
    rt::Settings records_;
    std::map<std::string, Look> looks_;
};

// The character's picture as the player sees it, layer over layer from the sprites of the
// shown layers of `character` (every layer fills the character's rectangle), scaled down to
// w x h, RGBA with clear around her.
rt::PixelBuffer characterThumbnail(const rt::SceneObject& character, int w, int h);

}  // namespace game
