#pragma once
// Image files made in memory for the online tests.

#include <cstdint>
#include <string>

namespace online_test {

// A width x height JPEG whose left half is `left` and right half `right` (0xRRGGBB).
std::string make_two_colour_jpeg(int width, int height, uint32_t left, uint32_t right);
// A lossless RGBA PNG filled with `rgba` (0xRRGGBBAA).
std::string make_png(int width, int height, uint32_t rgba);

// True when each channel of two 0xRRGGBBAA pixels differs by at most `tolerance`.
bool close_colour(uint32_t a, uint32_t b, int tolerance);

}  // namespace online_test
