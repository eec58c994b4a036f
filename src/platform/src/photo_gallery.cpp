/*
 * Lists, reads and removes the game's photos, with isOwnName() deciding which names each operation
 * accepts. list() opens the folder once and hands that descriptor on in the GalleryFolder it
 * returns, so later reads stay with the folder that was listed. A listing with a problem carries
 * no photos and no folder. remove() works by path instead and asks folder() again each time.
 */
#include "rt/photo_gallery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "rt/errors.h"
#include "rt/file_read.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

PhotoGallery* g_gallery = nullptr;

bool digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Not a regular file of its own: a link (to anything), a folder, a device, or gone.
std::string notOwnFile(const fs::path& file) {
    std::error_code ec;
    // Does not follow links, so a link to a regular file is still seen as a link.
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
    // The shortest name is 6 + 8 + 1 + 6 + 1 + 3 + 4 = 29 characters. Checking this first keeps
    // the indexes and subtractions below in range.
    if (n.size() < head.size() + 8 + 1 + 6 + 1 + 3 + tail.size()) return false;
    if (n.compare(0, head.size(), head) != 0 || n.compare(n.size() - tail.size(), tail.size(), tail) != 0) return false;
    size_t p = head.size();
    if (!digits(n, p, 8) || n[p + 8] != '-') return false;
    p += 9;
    if (!digits(n, p, 6) || n[p + 6] != '-') return false;
    p += 7;
    // For "photo-00000000-000000-001.png" p is now 22, so the counter has 29 - 4 - 22 = 3 digits.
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
    // This status follows links, so the gallery folder itself may be a link even though a photo
    // may not.
    fs::file_status st = fs::status(dir, ec);
    if (ec || !fs::exists(st)) {
        out.problem = "it does not exist";
        return out;
    }
    if (!fs::is_directory(st)) {
        out.problem = "it is not a folder";
        return out;
    }
    // Listed through the descriptor it is read through later: one folder for both.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        out.problem = std::string("it cannot be read: ") + std::strerror(errno);
        return out;
    }
    // Owns fd from here on, so every later return closes it unless the listing keeps the folder.
    auto folder = std::make_shared<const GalleryFolder>(fd, dir);
    // fdopendir() takes over its descriptor and closedir() closes it; scanning a duplicate leaves
    // fd open for later reads.
    int listFd = ::dup(fd);
    DIR* d = listFd >= 0 ? ::fdopendir(listFd) : nullptr;
    if (!d) {
        if (listFd >= 0) ::close(listFd);
        out.problem = std::string("it cannot be read: ") + std::strerror(errno);
        return out;
    }
    int readError = 0;
    for (;;) {
        // readdir() returns null both at the end and on failure, and only errno tells them apart,
        // so it is cleared before each call.
        errno = 0;
        dirent* e = ::readdir(d);
        if (!e) {
            readError = errno;
            break;
        }
        std::string name = e->d_name;
        if (!isOwnName(name)) continue;
        struct stat info {};
        // Gone since the folder was read, a link, a folder, a device: not a photo of ours.
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        auto since = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
        // The file clock may count from another epoch than the system clock, so the time is
        // converted rather than copied.
        auto written = fs::file_time_type::clock::from_sys(std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(since)));
        out.photos.push_back({name, dir / name, written});
    }
    ::closedir(d);
    if (readError) {
        // A partial list is dropped so that it cannot pass for the whole folder.
        out.photos.clear();
        out.problem = std::string("it cannot be read: ") + std::strerror(readError);
        return out;
    }
    out.folder = std::move(folder);
    std::sort(out.photos.begin(), out.photos.end(), [](const GalleryPhoto& a, const GalleryPhoto& b) {
        // Equal times fall back to the name, descending: counter 002 comes before 001 when the
        // rest matches.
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
    // fs::remove returns false without an error when there was nothing to remove, hence "it is
    // gone".
    if (!fs::remove(file, ec)) return ec ? ec.message() : "it is gone";
    return {};
}

// Runs when the last listing sharing this folder lets go of it.
GalleryFolder::~GalleryFolder() { ::close(fd_); }

std::vector<uint8_t> GalleryFolder::read(const std::string& name) const {
    std::string file = (path_ / name).string();
    if (!PhotoGallery::isOwnName(name)) throw Error(file + " is not a name the game gives its photos");
    FileBytes f = readRegularFile(fd_, name, kMaxPhotoBytes, Links::Refuse);
    if (!f.problem.empty()) throw Error(file + " " + f.problem);
    return std::move(f.bytes);
}

PhotoGallery::~PhotoGallery() {
    // The comparison keeps a gallery that is not installed from uninstalling another.
    if (g_gallery == this) g_gallery = nullptr;
}

PhotoGallery* installedPhotoGallery() { return g_gallery; }
void installPhotoGallery(PhotoGallery* gallery) { g_gallery = gallery; }

}  // namespace rt
