#pragma once
// The photos the game saved into the phone's gallery, as the album lists and removes them.
//
//   rt::PhotoGallery* g = rt::installedPhotoGallery();      // nullptr: none installed
//   rt::GalleryListing l = g->list();                      // newest first, or the problem
//   std::string why = g->remove(l.photos[0].name);         // "" when it went
//
// Only the game's own photos are seen and removed: a regular file (not a link, not a
// folder) directly in the gallery folder whose name is one the photo export gives
// ("photo-YYYYMMDD-HHMMSS-NNN.png"). Anything else in the folder is left alone.
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

struct GalleryPhoto {
    std::string name;  // the file name, inside folder()
    std::filesystem::path file;
    std::filesystem::file_time_type written{};
};

struct GalleryListing {
    std::vector<GalleryPhoto> photos;  // newest first (by the file's time, then by name)
    std::string problem;  // why the folder could not be read; "" when it was
};

class PhotoGallery {
public:
    virtual ~PhotoGallery();  // uninstalls itself when it is the installed one
    // The folder the photo export writes into; empty when there is none.
    virtual std::filesystem::path folder() const = 0;
    // Why there is no folder, when folder() is empty.
    virtual std::string noFolderReason() const { return "no gallery folder is set"; }

    GalleryListing list() const;
    // Removes one of the game's own photos, checked again at the moment of removal; returns
    // what stood in the way ("" when the file went).
    std::string remove(const std::string& name) const;

    // Whether a file name is one the photo export gives.
    static bool isOwnName(const std::string& name);
};

// A gallery over a folder given outright (tests, benchmarks).
class FolderGallery : public PhotoGallery {
public:
    explicit FolderGallery(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path folder() const override { return dir_; }

private:
    std::filesystem::path dir_;
};

// The process's gallery, installed by the platform's wiring (or a test); not owned.
PhotoGallery* installedPhotoGallery();
void installPhotoGallery(PhotoGallery* gallery);

}  // namespace rt
