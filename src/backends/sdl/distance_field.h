#pragma once
// Distance fields, behind the glow the canvas draws around a sprite's outline. No SDL.
#include <cstdint>
#include <vector>

namespace rt {

// For a w x h grid with `inside` nonzero at the marked pixels (w * h of them, rows top to
// bottom): the exact Euclidean distance, in pixels, from each pixel's centre to the nearest
// marked one's, 0 on the marked pixels themselves. With nothing marked every distance is
// about 1e10.
std::vector<float> distanceField(const std::vector<uint8_t>& inside, int w, int h);

}  // namespace rt
