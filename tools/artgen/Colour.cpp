/*
 * Parses colour text and does the small colour arithmetic used by the drawing code. Parsing
 * reports bad text as an empty optional, and the shading helpers build on Mix.
 */
#include "tools/artgen/Colour.h"

#include <algorithm>

namespace artgen {

std::optional<Rgba> ParseHex(std::string_view text) {
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  double v[4] = {0, 0, 0, 1};
  // Reads one pair of digits per channel; alpha stays 1 when there is no fourth pair. "#804000"
  // gives 128/255, 64/255, 0 and 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = nibble(text[i + 1]), lo = i + 2 < text.size() ? nibble(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i / 2] = double(hi * 16 + lo) / 255.0;
  }
  return Rgba{v[0], v[1], v[2], v[3]};
}

std::optional<Rgba> ParseColour(std::string_view text, const Palette& palette) {
  // A leading '#' settles it: a malformed hex colour is never looked up in the palette.
  if (!text.empty() && text[0] == '#') return ParseHex(text);
  if (!text.empty() && text[0] == '@') text.remove_prefix(1);
  auto it = palette.find(text);
  if (it == palette.end()) return std::nullopt;
  return it->second;
}

Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  // Amounts outside 0 to 1 give one of the end colours.
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The target carries the alpha of c, so only the colour channels move.
Rgba Lighten(const Rgba& c, double amount) { return Mix(c, Rgba{1, 1, 1, c.a}, amount); }
Rgba Darken(const Rgba& c, double amount) { return Mix(c, Rgba{0, 0, 0, c.a}, amount); }
Rgba WithAlpha(const Rgba& c, double alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace artgen
