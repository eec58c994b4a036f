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
//
// A listing holds the folder open (GalleryFolder): its photos are read through that
// descriptor, checked by what is opened, so a FIFO, a device or a link put at a photo's name
// after the listing (or another folder put at the gallery's path) is refused, never waited
// on nor followed out of the gallery.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class GalleryFolder {
public:
    // The largest file taken for a photo: a photo is a screen of pixels, far smaller.
    static constexpr size_t kMaxPhotoBytes = size_t(64) << 20;

    GalleryFolder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    ~GalleryFolder();
    GalleryFolder(const GalleryFolder&) = delete;
    GalleryFolder& operator=(const GalleryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The bytes of one of the game's own photos in this folder, read without following a link
    // or waiting on a FIFO; throws rt::Error naming the file and what was wrong.
    std::vector<uint8_t> read(const std::string& name) const;

private:
    int fd_;
    std::filesystem::path path_;
};

struct GalleryPhoto {
    std::string name;  // the file name, inside folder()
    std::filesystem::path file;
    std::filesystem::file_time_type written{};
};

struct GalleryListing {
    std::vector<GalleryPhoto> photos;  // newest first (by the file's time, then by name)
    std::string problem;  // why the folder could not be read; "" when it was
    std::shared_ptr<const GalleryFolder> folder;  // the folder listed, held open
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
