// The PNG decoder's Paeth unfiltering written once over portable SIMD and compiled for each
// instruction set the CPU may have; the best one the running CPU has is chosen at the first
// call. The filter's dependency runs from pixel to pixel, so a pixel's bytes go side by side in
// 16-bit lanes, one pixel a step. paethPlain is the byte-at-a-time reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rt::png::kernels {

// raw (the filtered bytes of a row of n bytes, padded by 4) into out (n + 4 bytes: the last
// pixel's store may reach past the row), with the row above in prev (padded by 4); bpp is 3 or 4.
void paeth(const uint8_t* raw, uint8_t* out, const uint8_t* prev, size_t n, int bpp);
void paethPlain(const uint8_t* raw, uint8_t* out, const uint8_t* prev, size_t n, int bpp);

// For tests: the instruction sets compiled for that this CPU has, and a way to use one of them
// (its index in that list) or the best again (-1).
std::vector<std::string> targets();
void useTarget(int index);

}  // namespace rt::png::kernels
