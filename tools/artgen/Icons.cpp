/*
 * Renders one icon picture: an optional plate, then the SVG used as a stencil and filled with the
 * tint. RenderIcon draws the plate, has GlyphMask turn the SVG into a mask of the same size, and
 * paints through that mask several times for outline, shadow and icon. Offsets and line widths are
 * in 1/128 of the picture size, so the 1x and 2x pictures have the same proportions. An SVG that
 * cannot be read or drawn ends the rendering with an exception.
 */
#include "tools/artgen/Icons.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "tools/artgen/Canvas.h"

namespace artgen {

namespace {

constexpr double kIconPi = 3.14159265358979323846;

// The plate's outline as the current path.
void PlatePath(cairo_t* cr, PlateShape shape, double x, double y, double w, double h) {
  switch (shape) {
    case PlateShape::Circle: cairo_arc(cr, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * kIconPi); break;
    case PlateShape::Hexagon: {
      const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
      for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom and upright sides at left and
        // right.
        const double a = kIconPi / 6 + i * kIconPi / 3;
        const double px = cx + r * std::cos(a), py = cy + r * std::sin(a);
        if (i == 0)
          cairo_move_to(cr, px, py);
        else
          cairo_line_to(cr, px, py);
      }
      cairo_close_path(cr);
      break;
    }
    case PlateShape::Portrait: RoundedRect(cr, x, y, w, h, w * 0.1); break;
    default: RoundedRect(cr, x, y, w, h, w * 0.18); break;
  }
}

void DrawPlate(cairo_t* cr, const PlateSpec& plate, double size) {
  const double u = size / 128.0;  // one pixel of the 1x picture
  // The margin leaves room for the rim and the shadow: at 128 pixels the plate spans 3 to 125 and
  // its shadow reaches 127.
  const double m = 3 * u;
  const double x = m, y = m, w = size - 2 * m, h = size - 2 * m;
  // Drop shadow.
  cairo_save(cr);
  cairo_translate(cr, 0, 2 * u);
  PlatePath(cr, plate.shape, x, y, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  // Body: lighter at the top.
  PlatePath(cr, plate.shape, x, y, w, h);
  SetVerticalGradient(cr, y, Lighten(plate.color, 0.16), y + h, Darken(plate.color, 0.24));
  // Keeps the outline for the rim stroke that follows.
  cairo_fill_preserve(cr);
  // Dark rim.
  cairo_set_line_width(cr, 2.5 * u);
  SetSource(cr, Darken(plate.color, 0.55));
  cairo_stroke(cr);
  // Inner light edge, fading downwards.
  PlatePath(cr, plate.shape, x + 3 * u, y + 3 * u, w - 6 * u, h - 6 * u);
  cairo_set_line_width(cr, 1.5 * u);
  SetVerticalGradient(cr, y, WithAlpha(Lighten(plate.color, 0.5), 0.55), y + h * 0.6,
                      WithAlpha(Lighten(plate.color, 0.5), 0));
  cairo_stroke(cr);
}

// Lets unique_ptr release the GObject reference, also when GlyphMask throws.
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};

// The SVG drawn in opaque black over a transparent square of `size` pixels, `glyph` of it wide.
std::unique_ptr<Canvas> GlyphMask(const std::string& svg, double size, double glyph) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error));
  if (!handle) {
    // The text is copied before the GError is freed, because the message belongs to it.
    std::string why = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw std::runtime_error("the SVG cannot be read: " + why);
  }
  const int px = int(std::lround(size));
  auto mask = std::make_unique<Canvas>(px, px);
  const double g = size * glyph;
  // Centres the glyph: with size 256 and a share of 0.7 it is 179.2 wide and starts at 38.4.
  RsvgRectangle viewport{(size - g) / 2, (size - g) / 2, g, g};
  if (!rsvg_handle_render_document(handle.get(), mask->cr(), &viewport, &error)) {
    std::string why = error ? error->message : "unknown error";
    if (error) g_error_free(error);
    throw std::runtime_error("the SVG cannot be drawn: " + why);
  }
  return mask;
}

}  // namespace

Pixels RenderIcon(const IconSpec& icon, const PlateSpec& plate, const std::string& svg, int scale) {
  const double size = double(plate.size * scale);
  const double u = size / 128.0;
  Canvas canvas{int(size), int(size)};
  cairo_t* cr = canvas.cr();
  if (plate.shape != PlateShape::None) DrawPlate(cr, plate, size);
  // The mask canvas owns the surface behind m, so it has to live until the last cairo_mask_surface
  // call. Masking uses only the alpha, so the SVG's own colours do not matter.
  auto mask = GlyphMask(svg, size, plate.glyph * icon.scale);
  cairo_surface_t* m = mask->surface();
  if (plate.shape == PlateShape::None) {
    // No plate: a dark outline keeps the icon readable on any ground.
    cairo_set_source_rgba(cr, 0.08, 0.09, 0.1, 0.85);
    const double o = 3 * u;
    // Twelve copies, one every 30 degrees and shifted by 3 units, merge into an outline around the
    // glyph. They must come before the icon, which covers their middle.
    for (int i = 0; i < 12; ++i) {
      const double a = i * kIconPi / 6;
      cairo_mask_surface(cr, m, o * std::cos(a), o * std::sin(a));
    }
  }
  // Shadow below the icon, then the icon lit from above.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_mask_surface(cr, m, 0, 3 * u);
  // The gradient runs from 15% to 85% of the picture height, whatever the glyph's size, so a small
  // glyph shows only the middle of it.
  SetVerticalGradient(cr, size * 0.15, Lighten(icon.tint, 0.25), size * 0.85, Darken(icon.tint, 0.12));
  cairo_mask_surface(cr, m, 0, 0);
  return canvas.ToPixels();
}

}  // namespace artgen
