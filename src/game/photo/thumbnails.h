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
// - The destructor drops what is queued and waits for the decodes under way, so an album
//   that closes mid-decode leaves no thread behind.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "rt/resources.h"

namespace game {

class ThumbnailMaker {
public:
    struct Job {
        std::string name;  // the caller's key (the photo's file name)
        std::filesystem::path file;
        int maxW = 0, maxH = 0;  // fitted inside, keeping the photo's shape
        bool urgent = false;
    };
    struct Done {
        std::string name;
        bool urgent = false;
        rt::PixelBuffer pixels;  // RGBA; empty when the photo could not be read
        std::string problem;  // what was wrong with the file ("" when it was read)
    };

    explicit ThumbnailMaker(int workers);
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
    static rt::PixelBuffer shrink(const rt::PixelBuffer& src, int maxW, int maxH);

private:
    void run();

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> queue_;
    std::deque<Done> done_;
    uint64_t generation_ = 0;  // bumped by forget(): results of older requests are dropped
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace game
