/*
 * Owns a cairo image surface with its context, and supplies shared helpers for colours, gradients,
 * rounded paths and seeds. Drawing goes through the context, then ToPixels copies the surface out
 * with colours no longer multiplied by alpha.
 */
#include "tools/artgen/Canvas.h"

#include <cmath>
#include <stdexcept>

namespace artgen {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
  // Cairo reports failure through a status, not a null pointer. The destructor does not run when a
  // constructor throws, so the surface is released here.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    throw std::runtime_error("cannot make a drawing surface");
  }
  cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Pixels Canvas::ToPixels() {
  cairo_surface_flush(surface_);
  Pixels out(width_, height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
    for (int x = 0; x < width_; ++x) {
      std::uint32_t p = row[x];  // premultiplied ARGB in native order
      std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      std::uint8_t* q = out.At(x, y);
      if (a == 0) {
        q[0] = q[1] = q[2] = q[3] = 0;
        continue;
      }
      // Undoes the alpha multiplication, rounding to nearest: r 64 at a 128 gives (16320 + 64) /
      // 128 = 128.
      q[0] = std::uint8_t(std::min<std::uint32_t>(255, (r * 255 + a / 2) / a));
      q[1] = std::uint8_t(std::min<std::uint32_t>(255, (g * 255 + a / 2) / a));
      q[2] = std::uint8_t(std::min<std::uint32_t>(255, (b * 255 + a / 2) / a));
      q[3] = std::uint8_t(a);
    }
  }
  return out;
}

void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void SetVerticalGradient(cairo_t* cr, double y0, const Rgba& top, double y1, const Rgba& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  // The context holds its own reference to the pattern, so this drops only the local one.
  cairo_pattern_destroy(p);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  radius = std::min(radius, std::min(w, h) / 2);
  const double pi = 3.14159265358979323846;
  // Stops cairo joining an earlier current point to the first arc; the straight sides come from
  // cairo linking successive arcs.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

std::uint64_t SeedOf(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  // Unsigned bytes keep the seed the same whether plain char is signed or not.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace artgen
