// PNG decoding of files that are not ours (the album's photos, look pictures): decode or throw
// rt::Error, never more than the picture limit allocated (a bad_alloc or a crash fails), and a
// picture that decodes is as large as its header says and no larger than the limit.
#include <cstdint>
#include <cstdlib>

#include "rt/errors.h"
#include "rt/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        rt::PixelBuffer px = rt::png::decode(data, size);
        if (px.width <= 0 || px.height <= 0 || px.width > rt::png::kMaxSide || px.height > rt::png::kMaxSide ||
            int64_t(px.width) * px.height > rt::png::kMaxPixels)
            std::abort();
        if (px.data.size() != px.stride() * size_t(px.height)) std::abort();
    } catch (const rt::Error&) {}
    return 0;
}
