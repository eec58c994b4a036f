/*
 * Lists and deletes the game's photos in a folder supplied by a subclass, and holds the pointer to
 * the installed gallery. Listing and removal share two tests, one on the file name and one on the
 * file itself, so that both act on the same set of files. Problems come back as text, with an
 * empty string meaning success. Nothing is cached: the folder is asked for and the files are
 * examined on each call.
 */
#include "rt/photo_gallery.h"

#include <algorithm>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

namespace {

PhotoGallery* g_gallery = nullptr;

bool digits(const std::string& s, size_t from, size_t count) {
    // Checking the length first keeps the loop inside the string.
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Not a regular file of its own: a link (to anything), a folder, a device, or gone.
std::string notOwnFile(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and report a linked photo as
    // a regular file.
    fs::file_status st = fs::symlink_status(file, ec);
    if (ec) return ec.message();
    if (fs::is_symlink(st)) return "it is a link";
    if (!fs::is_regular_file(st)) return "it is not a regular file";
    return {};
}

}  // namespace

bool PhotoGallery::isOwnName(const std::string& n) {
    // photo-YYYYMMDD-HHMMSS-NNN.png, the counter three digits or more (at most ten).
    const std::string head = "photo-", tail = ".png";
    // The minimum is 6+8+1+6+1+3+4 = 29 characters. It keeps the fixed indexes below in range and
    // the counter subtraction from wrapping.
    if (n.size() < head.size() + 8 + 1 + 6 + 1 + 3 + tail.size()) return false;
    if (n.compare(0, head.size(), head) != 0 || n.compare(n.size() - tail.size(), tail.size(), tail) != 0) return false;
    size_t p = head.size();
    // Only digits are checked, not the calendar, so "photo-00000000-000000-001.png" passes.
    if (!digits(n, p, 8) || n[p + 8] != '-') return false;
    p += 9;
    if (!digits(n, p, 6) || n[p + 6] != '-') return false;
    p += 7;
    // What lies between the second dash and ".png": for a 29-character name p is 22, so 29 - 4 -
    // 22 = 3 digits.
    size_t counter = n.size() - tail.size() - p;
    return counter >= 3 && counter <= 10 && digits(n, p, counter);
}

GalleryListing PhotoGallery::list() const {
    GalleryListing out;
    fs::path dir = folder();
    if (dir.empty()) {
        out.problem = noFolderReason();
        return out;
    }
    std::error_code ec;
    // Unlike the check on each photo, this follows links, so the gallery folder may itself be a
    // link.
    fs::file_status st = fs::status(dir, ec);
    if (ec || !fs::exists(st)) {
        out.problem = "it does not exist";
        return out;
    }
    if (!fs::is_directory(st)) {
        out.problem = "it is not a folder";
        return out;
    }
    fs::directory_iterator it(dir, ec);
    if (ec) {
        out.problem = "it cannot be read: " + ec.message();
        return out;
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops and the error
    // is picked up after it.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (!isOwnName(name) || !notOwnFile(it->path()).empty()) continue;
        // A separate error code lets one unreadable file be skipped without failing the whole
        // listing.
        std::error_code tec;
        auto written = fs::last_write_time(it->path(), tec);
        if (tec) continue;  // gone since the folder was read
        out.photos.push_back({name, it->path(), written});
    }
    if (ec) {
        // A partial list is dropped, so a reported problem always comes with no photos.
        out.photos.clear();
        out.problem = "it cannot be read: " + ec.message();
        return out;
    }
    std::sort(out.photos.begin(), out.photos.end(), [](const GalleryPhoto& a, const GalleryPhoto& b) {
        return a.written != b.written ? a.written > b.written : a.name > b.name;
    });
    return out;
}

std::string PhotoGallery::remove(const std::string& name) const {
    fs::path dir = folder();
    if (dir.empty()) return noFolderReason();
    // The name rule also keeps the file directly in the folder: it has no '/' nor "..".
    if (!isOwnName(name)) return "it is not a name the game gives its photos";
    fs::path file = dir / name;
    if (std::string why = notOwnFile(file); !why.empty()) return why;
    std::error_code ec;
    // remove() returns false without an error when the file vanished after the check above.
    if (!fs::remove(file, ec)) return ec ? ec.message() : "it is gone";
    return {};
}

PhotoGallery::~PhotoGallery() {
    // Clears the pointer only if it is still this gallery, so destroying a replaced one leaves its
    // successor installed.
    if (g_gallery == this) g_gallery = nullptr;
}

PhotoGallery* installedPhotoGallery() { return g_gallery; }
void installPhotoGallery(PhotoGallery* gallery) { g_gallery = gallery; }

}  // namespace rt
