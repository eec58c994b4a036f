/*
 * Produces small RGBA pictures from PNG photos on background threads. A job passes from the queue
 * to a worker in run, which reads, decodes and shrinks it with the mutex released, then files the
 * outcome in the done list that take empties. One mutex guards both lists, the counters and the
 * stop flag. One condition variable serves two kinds of waiter: workers waiting for jobs and the
 * destructor waiting for busy to reach zero.
 */
#include "game/photo/thumbnails.h"

#include <fcntl.h>

#include <algorithm>
#include <cmath>

#include "rt/errors.h"
#include "rt/file_read.h"
#include "rt/log.h"
#include "rt/screen.h"

namespace game {

namespace fs = std::filesystem;

ThumbnailMaker::ThumbnailMaker(int workers, Reader reader) : state_(std::make_shared<State>()) {
    // Each thread holds its own copy of the state pointer and the reader, not this, so it can
    // outlive the maker.
    for (int i = 0; i < std::max(1, workers); ++i)
        workers_.emplace_back([state = state_, reader] { run(state, reader); });
}

ThumbnailMaker::~ThumbnailMaker() {
    bool stuck = false;
    {
        std::unique_lock lock(state_->m);
        state_->stopping = true;
        state_->queue.clear();
        state_->cv.notify_all();
        // The wait releases the mutex, which a busy worker needs in order to count itself out.
        stuck = !state_->cv.wait_for(lock, kStopWait, [&] { return state_->busy == 0; });
    }
    if (!stuck) {
        // Joined only after the lock's scope has ended: a worker must take the mutex to see
        // stopping and return.
        for (auto& t : workers_) t.join();
        return;
    }
    // A read the system does not answer: its worker keeps the shared state and ends when it
    // returns; the idle ones end at once.
    rt::log("Album: a photo read did not finish; leaving without waiting for it.");
    // Destroying a std::thread that is still joinable would end the program.
    for (auto& t : workers_) t.detach();
}

void ThumbnailMaker::request(Job job) {
    {
        std::lock_guard lock(state_->m);
        // Urgent jobs go to the front one by one, so of two waiting ones the later request is
        // served first.
        if (job.urgent) state_->queue.push_front(std::move(job));
        else state_->queue.push_back(std::move(job));
    }
    state_->cv.notify_all();
}

std::vector<ThumbnailMaker::Done> ThumbnailMaker::take(size_t max) {
    std::vector<Done> out;
    std::lock_guard lock(state_->m);
    auto& done = state_->done;
    // Stable, so each group keeps its finishing order: a, B (urgent), c becomes B, a, c, and with
    // max 2 the c stays for the next call.
    std::stable_partition(done.begin(), done.end(), [](const Done& d) { return d.urgent; });
    while (!done.empty() && out.size() < max) {
        out.push_back(std::move(done.front()));
        done.pop_front();
    }
    return out;
}

void ThumbnailMaker::forget() {
    std::lock_guard lock(state_->m);
    // A worker that took its job at generation 4 finds 5 when it finishes and drops the result;
    // until then busy still counts it.
    ++state_->generation;
    state_->queue.clear();
    state_->done.clear();
}

size_t ThumbnailMaker::waiting() const {
    std::lock_guard lock(state_->m);
    return state_->queue.size() + size_t(state_->busy) + state_->done.size();
}

void ThumbnailMaker::run(const std::shared_ptr<State>& state, const Reader& reader) {
    State& s = *state;
    for (;;) {
        Job job;
        uint64_t generation;
        {
            std::unique_lock lock(s.m);
            s.cv.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
            // Tested before the queue is touched, since a stop wakes the worker with an empty
            // queue.
            if (s.stopping) return;
            job = std::move(s.queue.front());
            s.queue.pop_front();
            // Read under the same lock as the pop, so forget() cannot fall between the two.
            generation = s.generation;
            ++s.busy;
        }
        Done d{job.name, job.urgent, {}, {}};
        // An exception leaving a thread's function would end the program, so a failed photo
        // becomes a Done with a problem text.
        try {
            d.pixels = make(reader(job), job.file.string(), job.maxW, job.maxH);
        } catch (const std::exception& e) {
            d.pixels = {};
            d.problem = e.what();
        }
        {
            std::lock_guard lock(s.m);
            --s.busy;
            if (generation == s.generation && !s.stopping) s.done.push_back(std::move(d));
        }
        // Wakes all, because a single wake could reach an idle worker instead of the destructor.
        s.cv.notify_all();
    }
}

std::vector<uint8_t> ThumbnailMaker::read(const Job& job) {
    if (job.folder) return job.folder->read(job.name);
    rt::FileBytes f =
        rt::readRegularFile(AT_FDCWD, job.file.string(), rt::GalleryFolder::kMaxPhotoBytes, rt::Links::Refuse);
    if (!f.problem.empty()) throw rt::Error(job.file.string() + " " + f.problem);
    return std::move(f.bytes);
}

rt::PixelBuffer ThumbnailMaker::make(const fs::path& file, int maxW, int maxH) {
    return make(read({file.filename().string(), file, maxW, maxH, false, nullptr}), file.string(), maxW, maxH);
}

rt::PixelBuffer ThumbnailMaker::make(const std::vector<uint8_t>& bytes, const std::string& file, int maxW, int maxH) {
    rt::PixelBuffer full;
    try {
        full = rt::png::decode(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        throw rt::Error(file + " is not a readable PNG: " + e.what());
    }
    // shrink divides by these sizes and walks rows by the stride without checks of its own.
    if (full.width <= 0 || full.height <= 0 || full.data.size() < full.stride() * size_t(full.height))
        throw rt::Error(file + " holds no picture");
    return shrink(full, maxW, maxH);
}

rt::PixelBuffer ThumbnailMaker::shrink(const rt::PixelBuffer& src, int maxW, int maxH) {
    maxW = std::max(1, maxW);
    maxH = std::max(1, maxH);
    // The 1.0 prevents enlarging. A 1080x1920 photo in 320x180 gives k = 0.09375, hence 101x180.
    double k = std::min({1.0, double(maxW) / src.width, double(maxH) / src.height});
    rt::PixelBuffer out;
    // A very flat or narrow photo could round to 0 on one side; one pixel is kept.
    out.width = std::max(1, int(std::lround(src.width * k)));
    out.height = std::max(1, int(std::lround(src.height * k)));
    out.channels = 4;
    out.data.resize(size_t(out.width) * out.height * 4);
    const int ch = src.channels;
    // Each output pixel averages the block of source pixels it covers.
    for (int y = 0; y < out.height; ++y) {
        // Blocks meet without gaps: 10 rows into 4 split at 0, 2, 5, 7 and 10. The product is
        // 64-bit so it cannot overflow an int.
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
            // Adding n / 2 rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 4; ++c) o[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace game
