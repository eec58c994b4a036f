#pragma once
// The closet's saved looks on disk: twelve slots per character, kept in "looks.txt" in the
// data folder (the stored-settings file format, one record a line: `Look1.03 =
// string:"coafura=3/2 fusta=4 front=0 back=0"`) and a thumbnail per slot in
// "looks/look1-03.png". Both are written whole or not at all; a damaged line or record loses
// only that slot (logged, naming the file and the slot). The outfits' main-menu reset never
// touches them.
// - A record is stored only once its picture is written: a look whose picture cannot be
//   written is not saved (logged), rather than shown as saved without one.
// - A record that cannot be written (a full disk) stays in memory, shown as saved, and is
//   written with the next change, when the closet goes, when the game loses the focus or
//   quits, until a write goes through (the file is an rt::openStoredFile one).
// - Saves merge with what another game process over the same folder stored meanwhile.
// - A file over kMaxFileBytes is set aside unread; keys that are no look are dropped.
#include <filesystem>
#include <map>
#include <memory>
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
    // 24 records take some 2 KiB.
    static constexpr size_t kMaxFileBytes = 64 << 10;

    // Reads the records in `dataDir` (empty: kept in memory only, as in tests of one world).
    explicit LookStore(std::filesystem::path dataDir);

    // Slots count from 1.
    std::optional<Look> at(int character, int slot) const;
    std::filesystem::path thumbnail(int character, int slot) const;
    // True when it is on disk. False when it is not saved (its picture could not be written)
    // or waits to be written (at() has it); both are logged.
    bool save(int character, int slot, const Look& look, const rt::PixelBuffer& thumb);
    bool remove(int character, int slot);
    // Writes what waits from a failed write; true when nothing waits any more.
    bool saveWaiting();
    bool waiting() const { return records_->unsaved(); }

    static std::string key(int character, int slot);
    static bool isKey(const std::string& key);
    const std::filesystem::path& file() const { return records_->file(); }

private:
    // The looks of the records (another process's too, after a save), damaged ones logged
    // when `report`.
    void readLooks(bool report);
    bool write(int character, int slot);
    std::filesystem::path dir_;
    std::shared_ptr<rt::Settings> records_;
    std::map<std::string, Look> looks_;
};

// The character's picture as the player sees it, layer over layer from the sprites of the
// shown layers of `character` (every layer fills the character's rectangle), scaled down to
// w x h, RGBA with clear around her.
rt::PixelBuffer characterThumbnail(const rt::SceneObject& character, int w, int h);

}  // namespace game
