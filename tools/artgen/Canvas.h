#pragma once
// A cairo drawing surface for one picture, and the small drawing helpers the generators share.
#include <cairo.h>

#include <cstdint>
#include <string_view>

#include "tools/artgen/Colour.h"
#include "tools/artgen/Png.h"

namespace artgen {

class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The picture as straight RGBA.
  Pixels ToPixels();

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

void SetSource(cairo_t* cr, const Rgba& c);
// A vertical gradient source from `top` at y0 to `bottom` at y1.
void SetVerticalGradient(cairo_t* cr, double y0, const Rgba& top, double y1, const Rgba& bottom);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Deterministic random numbers (splitmix64), seeded from a name.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }  // [lo, hi]
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

// FNV-1a of the text: the seed of a picture named by it.
std::uint64_t SeedOf(std::string_view text);

}  // namespace artgen
