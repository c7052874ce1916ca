#pragma once
// PNG writing for the generated art. The same pixels give the same bytes: rows are filtered by a
// fixed rule and compressed at a fixed zlib level. An image of at most 256 distinct colours is
// written with a palette, an opaque one without alpha.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Pixels() = default;
  Pixels(int w, int h) : width(w), height(h), rgba(std::size_t(w) * std::size_t(h) * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4]; }
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
  }
};

// Text chunks (keyword, value) written before the image data.
using PngText = std::vector<std::pair<std::string, std::string>>;

std::string EncodePng(const Pixels& image, const PngText& text = {});

// The image reduced to at most 256 colours (median cut, no dithering; fully transparent pixels
// stay one colour), so that EncodePng writes it with a palette. Deterministic.
Pixels ReduceColours(const Pixels& image);

// The keyword of the nine-slice border chunk: "left bottom right top" in pixels of the 1x image.
inline constexpr const char* kSliceKeyword = "ruincity.slice";

}  // namespace artgen
