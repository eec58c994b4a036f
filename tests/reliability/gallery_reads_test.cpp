// Pictures that are not ours: the album reads photos from a folder any app may write to.
// A name checked while listing can become a FIFO or a link before it is opened, and a
// file's header can declare far more pixels than it holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "game/photo/thumbnails.h"
#include "rt/errors.h"
#include "rt/log.h"
#include "rt/photo_gallery.h"
#include "rt/screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/dressup-gallery-reads-XXXXXX";
        path = ::mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void writePng(const fs::path& file, uint8_t r, uint8_t g, uint8_t b) {
    rt::PixelBuffer pb;
    pb.width = 48, pb.height = 27, pb.channels = 3;
    pb.data.resize(size_t(48) * 27 * 3);
    for (size_t i = 0; i < pb.data.size(); i += 3) pb.data[i] = r, pb.data[i + 1] = g, pb.data[i + 2] = b;
    auto bytes = rt::png::encode(pb);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

constexpr const char* kPhoto = "photo-20261201-120000-001.png";

// A photo swapped, over and over, with something else under the same name (renameat2's
// exchange: at every instant the name is one or the other) while the album's workers read
// it. Neither may hang a worker nor show what lies outside the gallery.
TEST(GalleryReads, ANameSwappedAfterTheListingIsNeitherWaitedOnNorFollowed) {
    struct Case {
        const char* what;
        void (*plant)(const fs::path& other, const fs::path& outside);
    };
    const Case cases[] = {
        {"a FIFO", [](const fs::path& other, const fs::path&) { ASSERT_EQ(::mkfifo(other.c_str(), 0600), 0); }},
        {"a link out of the gallery",
         [](const fs::path& other, const fs::path& outside) { fs::create_symlink(outside, other); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir work;
        fs::path gallery = work.path / "DressUp", outside = work.path / "secret.png";
        fs::create_directories(gallery);
        writePng(gallery / kPhoto, 0, 0, 255);  // ours: blue
        writePng(outside, 255, 0, 0);  // not ours: red
        fs::path other = gallery / ".swap";
        c.plant(other, outside);
        rt::FolderGallery folder(gallery);
        rt::GalleryListing listing = folder.list();
        ASSERT_EQ(listing.photos.size(), 1u);

        std::atomic<bool> stop{false};
        std::thread swapper([&] {
            int dir = ::open(gallery.c_str(), O_RDONLY | O_DIRECTORY);
            while (!stop) ::renameat2(dir, kPhoto, dir, ".swap", RENAME_EXCHANGE);
            ::close(dir);
        });
        int read = 0, refused = 0, outsideShown = 0;
        bool stuck = false;
        {
            game::ThumbnailMaker maker(2);
            const auto until = Clock::now() + std::chrono::seconds(2);
            while (Clock::now() < until && !stuck) {
                for (int i = 0; i < 8; ++i) maker.request({kPhoto, gallery / kPhoto, 16, 16, false, listing.folder});
                // A hang is a read that has not come back in seconds, not a slow one.
                const auto patience = Clock::now() + std::chrono::seconds(10);
                for (int got = 0; got < 8 && !stuck;) {
                    for (auto& d : maker.take(8)) {
                        ++got;
                        if (!d.problem.empty()) ++refused;
                        else if (++read, d.pixels.data[0] > 200) ++outsideShown;
                    }
                    if (Clock::now() > patience) stuck = true;
                    std::this_thread::yield();
                }
            }
            stop = true;
            swapper.join();
            // A worker stuck in open() on the FIFO is let go by a writer, so the test ends.
            if (stuck)
                for (auto& name : {gallery / kPhoto, other})
                    if (int w = ::open(name.c_str(), O_WRONLY | O_NONBLOCK); w >= 0) ::close(w);
        }
        EXPECT_FALSE(stuck) << "a worker waits for ever in open()";
        EXPECT_EQ(outsideShown, 0) << "a file outside the gallery was read (" << read << " reads)";
        EXPECT_GT(read, 0);
        EXPECT_GT(refused, 0);
    }
}

// The listing holds the folder open: a folder put at the gallery's path afterwards, with a
// "photo" in it, is not where the listed photos are read from.
TEST(GalleryReads, PhotosAreReadFromTheFolderThatWasListed) {
    TempDir work;
    fs::path gallery = work.path / "DressUp";
    fs::create_directories(gallery);
    writePng(gallery / kPhoto, 0, 0, 255);
    rt::FolderGallery folder(gallery);
    rt::GalleryListing listing = folder.list();
    ASSERT_TRUE(listing.folder);
    fs::rename(gallery, work.path / "moved");
    fs::create_directories(gallery);
    writePng(gallery / kPhoto, 255, 0, 0);
    rt::PixelBuffer px = game::ThumbnailMaker::make(listing.folder->read(kPhoto), kPhoto, 16, 16);
    EXPECT_EQ(px.data[2], 255);
    EXPECT_EQ(px.data[0], 0);
}

// A read the system never answers (a stalled disk): leaving the album does not wait for it.
TEST(GalleryReads, LeavingDoesNotWaitForAReadThatDoesNotReturn) {
    auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    std::atomic<int> started{0};
    rt::LogCapture log;
    {
        game::ThumbnailMaker maker(2, [released, &started](const game::ThumbnailMaker::Job&) -> std::vector<uint8_t> {
            ++started;
            released.wait();
            throw rt::Error("released");
        });
        maker.request({kPhoto, kPhoto, 16, 16, false, nullptr});
        while (started == 0) std::this_thread::yield();
    }  // returns with the read still blocked
    EXPECT_TRUE(log.contains("Album: a photo read did not finish; leaving without waiting for it."))
        << log.lines().size();
    release->set_value();  // the worker left behind ends on its own
}

// --- pictures whose header declares more than they hold ----------------------------------

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(v >> s));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, uint32_t(data.size()));
    size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, libdeflate_crc32(0, out.data() + at, data.size() + 4));
}

// A PNG of that header and `raw` bytes of zeros compressed as its image data.
std::vector<uint8_t> declared(uint32_t w, uint32_t h, uint8_t depth, uint8_t type, uint8_t interlace, size_t raw) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    ihdr.insert(ihdr.end(), {depth, type, 0, 0, interlace});
    chunk(png, "IHDR", ihdr);
    if (type == 3) chunk(png, "PLTE", {0, 0, 0});
    std::vector<uint8_t> zeros(raw, 0), z(raw + 1024);
    libdeflate_compressor* c = libdeflate_alloc_compressor(12);
    z.resize(libdeflate_zlib_compress(c, zeros.data(), zeros.size(), z.data(), z.size()));
    libdeflate_free_compressor(c);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", {});
    return png;
}

TEST(GalleryReads, APictureDeclaringMoreThanItHoldsIsRefusedBeforeItsPixelsAreAllocated) {
    struct Case {
        const char* what;
        std::vector<uint8_t> png;
        const char* reason;
    };
    const Case cases[] = {
        {"16384x16384 RGBA in 69 bytes' worth", declared(16384, 16384, 8, 6, 0, 1),
         "more than a picture may have (16384 a side, 33177600 in all)"},
        {"65536x65536 RGBA", declared(65536, 65536, 8, 6, 0, 1),
         "more than a picture may have (16384 a side, 33177600 in all)"},
        {"16384x16384 palette (the general decoder's)", declared(16384, 16384, 8, 3, 0, 1),
         "more than a picture may have"},
        {"16384x16384 16-bit grey, interlaced", declared(16384, 16384, 16, 0, 1, 1), "more than a picture may have"},
        {"a long strip of too many pixels", declared(16384, 4096, 8, 2, 0, 1), "more than a picture may have"},
        // Within the limit, but a few hundred bytes cannot inflate to 64 MiB.
        {"4000x4000 RGBA in 1 KiB", declared(4000, 4000, 8, 6, 0, 1024), "bytes of image data can hold"},
        {"4000x4000 1-bit grey in 1 KiB", declared(4000, 4000, 1, 0, 0, 1024), "bytes of image data can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string what;
        try {
            rt::png::decode(c.png.data(), c.png.size());
        } catch (const rt::Error& e) {
            what = e.what();
        }  // anything else (bad_alloc) fails the test
        EXPECT_NE(what.find(c.reason), std::string::npos) << what;
    }
    // What the art build and the photo export write still decodes, up to the limit's edge.
    rt::PixelBuffer pb;
    pb.width = 7680, pb.height = 4320, pb.channels = 3;
    pb.data.assign(size_t(pb.width) * pb.height * 3, 90);
    auto bytes = rt::png::encode(pb);
    rt::PixelBuffer back = rt::png::decode(bytes.data(), bytes.size());
    EXPECT_EQ(back.width, 7680);
    EXPECT_EQ(back.height, 4320);
}

// The album leaves such a photo out with a line naming it, as any photo it cannot read.
TEST(GalleryReads, TheAlbumNamesABombPhotoAndGoesOn) {
    TempDir work;
    std::vector<uint8_t> bomb = declared(16384, 16384, 8, 6, 0, 1);
    std::ofstream(work.path / kPhoto, std::ios::binary)
        .write(reinterpret_cast<const char*>(bomb.data()), std::streamsize(bomb.size()));
    rt::FolderGallery folder(work.path);
    rt::GalleryListing listing = folder.list();
    ASSERT_EQ(listing.photos.size(), 1u);
    game::ThumbnailMaker maker(1);
    maker.request({kPhoto, work.path / kPhoto, 16, 16, false, listing.folder});
    std::vector<game::ThumbnailMaker::Done> done;
    while (done.empty()) done = maker.take(1);
    EXPECT_EQ(done[0].problem.rfind((work.path / kPhoto).string() + " is not a readable PNG: PNG decode: the picture "
                                                                    "declares 16384x16384 pixels",
                                    0),
              0u)
        << done[0].problem;
}

}  // namespace
