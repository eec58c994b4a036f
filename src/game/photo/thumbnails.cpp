/*
 * Worker threads take jobs from one queue, read, decode and shrink the files, and leave the
 * results in a second queue for the caller to collect. One mutex guards both queues, the busy
 * count, the generation counter and the stop flag, and it is not held while a picture is being
 * made. A decode that fails still yields a result, carrying the problem text instead of pixels.
 * The reading and shrinking steps use no member state, so they can also be called without a maker.
 */
#include "game/photo/thumbnails.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "rt/errors.h"
#include "rt/screen.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// A photo is a screen of pixels; anything far larger is not one of ours.
constexpr uintmax_t kMaxFileBytes = uintmax_t(64) << 20;

// The status is taken without following links, so a symbolic link is refused as not regular. The
// size is checked before the buffer is allocated, which keeps a huge file from claiming memory.
std::vector<uint8_t> readWhole(const fs::path& file) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(file, ec);
    if (ec || !fs::exists(st)) throw rt::Error(file.string() + " is gone");
    if (!fs::is_regular_file(st)) throw rt::Error(file.string() + " is not a regular file");
    uintmax_t size = fs::file_size(file, ec);
    if (ec) throw rt::Error(file.string() + " cannot be read: " + ec.message());
    if (size > kMaxFileBytes)
        throw rt::Error(file.string() + " is " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(kMaxFileBytes) + " a photo may be");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw rt::Error(file.string() + " cannot be opened");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank since its size was taken gives a short read and throws; one that grew is
    // cut at the earlier size.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        throw rt::Error(file.string() + " ends before its " + std::to_string(size) + " bytes");
    return bytes;
}

}  // namespace

ThumbnailMaker::ThumbnailMaker(int workers) {
    // Zero or a negative count still starts one thread, or requests would wait for ever.
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { run(); });
}

ThumbnailMaker::~ThumbnailMaker() {
    {
        std::lock_guard lock(m_);
        // Set under the lock, so a worker about to sleep cannot miss it between its test and its
        // wait.
        stopping_ = true;
        queue_.clear();
    }
    cv_.notify_all();
    // Joined after the lock is released, because a worker needs the mutex to finish its job and
    // see the flag.
    for (auto& t : workers_) t.join();
}

void ThumbnailMaker::request(Job job) {
    {
        std::lock_guard lock(m_);
        // Several urgent jobs run newest first, since each goes in front of the last.
        if (job.urgent) queue_.push_front(std::move(job));
        else queue_.push_back(std::move(job));
    }
    cv_.notify_one();
}

std::vector<ThumbnailMaker::Done> ThumbnailMaker::take(size_t max) {
    std::vector<Done> out;
    std::lock_guard lock(m_);
    // Urgent results move to the front and both groups keep the order in which they finished.
    std::stable_partition(done_.begin(), done_.end(), [](const Done& d) { return d.urgent; });
    while (!done_.empty() && out.size() < max) {
        out.push_back(std::move(done_.front()));
        done_.pop_front();
    }
    return out;
}

void ThumbnailMaker::forget() {
    std::lock_guard lock(m_);
    ++generation_;
    queue_.clear();
    done_.clear();
}

size_t ThumbnailMaker::waiting() const {
    std::lock_guard lock(m_);
    // A job leaves the queue and raises busy_ under one lock, so it is not lost from this sum. A
    // decode that forget() has outdated still counts until it ends.
    return queue_.size() + size_t(busy_) + done_.size();
}

void ThumbnailMaker::run() {
    for (;;) {
        Job job;
        uint64_t generation;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // Noted together with the job: if forget() raises the counter from 0 to 1 during the
            // decode, the 0 kept here no longer matches and the result is dropped.
            generation = generation_;
            ++busy_;
        }
        Done d{job.name, job.urgent, {}, {}};
        // An exception leaving a thread's function would end the program, so a bad photo becomes a
        // result with a problem.
        try {
            d.pixels = make(job.file, job.maxW, job.maxH);
        } catch (const std::exception& e) {
            d.pixels = {};
            d.problem = e.what();
        }
        {
            std::lock_guard lock(m_);
            --busy_;
            if (generation == generation_ && !stopping_) done_.push_back(std::move(d));
        }
    }
}

rt::PixelBuffer ThumbnailMaker::make(const fs::path& file, int maxW, int maxH) {
    std::vector<uint8_t> bytes = readWhole(file);
    rt::PixelBuffer full;
    try {
        full = rt::png::decode(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        throw rt::Error(file.string() + " is not a readable PNG: " + e.what());
    }
    // shrink() divides by these sizes and reads the rows without bounds checks, so it relies on
    // this test.
    if (full.width <= 0 || full.height <= 0 || full.data.size() < full.stride() * size_t(full.height))
        throw rt::Error(file.string() + " holds no picture");
    return shrink(full, maxW, maxH);
}

rt::PixelBuffer ThumbnailMaker::shrink(const rt::PixelBuffer& src, int maxW, int maxH) {
    maxW = std::max(1, maxW);
    maxH = std::max(1, maxH);
    // The tighter side decides and 1.0 prevents enlarging: 1080x1920 into 320x180 gives min(1,
    // 0.296, 0.094), so the result is 101x180.
    double k = std::min({1.0, double(maxW) / src.width, double(maxH) / src.height});
    rt::PixelBuffer out;
    out.width = std::max(1, int(std::lround(src.width * k)));
    out.height = std::max(1, int(std::lround(src.height * k)));
    out.channels = 4;
    out.data.resize(size_t(out.width) * out.height * 4);
    const int ch = src.channels;
    // Each output pixel averages the block of source pixels it covers.
    for (int y = 0; y < out.height; ++y) {
        // Blocks meet without gaps: 5 source rows into 2 give rows 0-1 and 2-4. The 64-bit product
        // keeps large sizes from overflowing.
        int y0 = int(int64_t(y) * src.height / out.height);
        int y1 = std::max(y0 + 1, int(int64_t(y + 1) * src.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            int x0 = int(int64_t(x) * src.width / out.width);
            int x1 = std::max(x0 + 1, int(int64_t(x + 1) * src.width / out.width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src.data.data() + size_t(sy) * src.stride() + size_t(x0) * ch;
                for (int sx = x0; sx < x1; ++sx, p += ch) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    sum[3] += ch == 4 ? p[3] : 255;
                }
            }
            uint32_t n = uint32_t(y1 - y0) * uint32_t(x1 - x0);
            uint8_t* o = out.data.data() + (size_t(y) * out.width + x) * 4;
            // Adding half of n rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace game
