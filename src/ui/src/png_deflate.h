#pragma once
// The PNG encoder's compressor: DEFLATE for unfiltered image rows that looks for one kind of
// repeat only, the pixel to the left or the one above (what flat game art is made of), and
// Huffman-codes the rest. No hashing and no search: several times faster than a general
// compressor at its fastest level, and about as small on game frames.
#include <cstdint>
#include <vector>

#include "rt/resources.h"

namespace rt::png::detail {

// Rows [y0, y1) of px, each led by its filter byte (0: none), as raw DEFLATE blocks appended
// to out. Matches may reach into the rows before y0, which the stream holds already. With
// `last`, the final block ends the stream; otherwise the data ends byte-aligned (an empty
// stored block), so that the next rows' blocks can follow it directly.
void deflateRows(const PixelBuffer& px, int y0, int y1, bool last, std::vector<uint8_t>& out);

// The Adler-32 of those rows as the stream holds them, continuing from `adler`.
uint32_t adlerOfRows(const PixelBuffer& px, int y0, int y1, uint32_t adler);

}  // namespace rt::png::detail
