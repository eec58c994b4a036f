#pragma once
// Photos decoded and shrunk on worker threads, for the album: the main thread asks for a
// picture of a file at a size, and takes the finished ones a few at a time, so no frame
// waits for a decode.
//
//   ThumbnailMaker maker(2);
//   maker.request({"photo-...png", file, 320, 180, false});
//   for (auto& done : maker.take(4)) ...   // done.pixels, or done.problem
//
// - Urgent requests (the photo shown full screen) go before the others.
// - forget() drops everything queued and every result not taken yet; a decode under way
//   finishes and its result is dropped.
// - A photo is read through the gallery folder the album listed (rt::GalleryFolder): never
//   through a link, never waiting on a FIFO.
// - The destructor drops what is queued and waits a little for the decodes under way (a
//   screen-sized photo takes some milliseconds); a read that does not finish by then (a
//   stalled disk) is left to end on its own, so leaving the album never hangs on it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rt/photo_gallery.h"
#include "rt/resources.h"

namespace game {

class ThumbnailMaker {
public:
    struct Job {
        std::string name;  // the caller's key (the photo's file name)
        std::filesystem::path file;
        int maxW = 0, maxH = 0;  // fitted inside, keeping the photo's shape
        bool urgent = false;
        std::shared_ptr<const rt::GalleryFolder> folder;  // read by name in it; none: `file`
    };
    struct Done {
        std::string name;
        bool urgent = false;
        rt::PixelBuffer pixels;  // RGBA; empty when the photo could not be read
        std::string problem;  // what was wrong with the file ("" when it was read)
    };

    // The bytes of a job's photo; throws rt::Error naming what was wrong.
    using Reader = std::function<std::vector<uint8_t>(const Job&)>;
    static constexpr std::chrono::milliseconds kStopWait{1000};

    explicit ThumbnailMaker(int workers, Reader reader = read);
    ~ThumbnailMaker();
    ThumbnailMaker(const ThumbnailMaker&) = delete;
    ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

    void request(Job job);
    // At most `max` finished pictures, urgent ones first.
    std::vector<Done> take(size_t max);
    void forget();
    size_t waiting() const;  // queued, under way or finished and not taken

    // Reads and decodes a PNG file and fits it inside maxW x maxH (box-averaged, never
    // enlarged), as RGBA. Throws rt::Error naming what was wrong.
    static rt::PixelBuffer make(const std::filesystem::path& file, int maxW, int maxH);
    static rt::PixelBuffer make(const std::vector<uint8_t>& png, const std::string& file, int maxW, int maxH);
    static std::vector<uint8_t> read(const Job& job);
    static rt::PixelBuffer shrink(const rt::PixelBuffer& src, int maxW, int maxH);

private:
    // Shared with the workers, so one left running after the maker is gone still has it.
    struct State {
        std::mutex m;
        std::condition_variable cv;
        std::deque<Job> queue;
        std::deque<Done> done;
        uint64_t generation = 0;  // bumped by forget(): results of older requests are dropped
        int busy = 0;
        bool stopping = false;
    };
    static void run(const std::shared_ptr<State>& state, const Reader& reader);

    std::shared_ptr<State> state_;
    std::vector<std::thread> workers_;
};

}  // namespace game
