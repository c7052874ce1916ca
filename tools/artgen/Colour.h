#pragma once
// Colours of the generated art: straight RGBA in [0, 1], read from "#RRGGBB", "#RRGGBBAA" or a
// palette name ("accent" or "@accent").
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace artgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

using Palette = std::map<std::string, Rgba, std::less<>>;

std::optional<Rgba> ParseHex(std::string_view text);
// A hex colour, or a name of the palette (with or without a leading '@').
std::optional<Rgba> ParseColour(std::string_view text, const Palette& palette);

Rgba Mix(const Rgba& a, const Rgba& b, double t);  // a at t = 0, b at t = 1
Rgba Lighten(const Rgba& c, double amount);        // towards white
Rgba Darken(const Rgba& c, double amount);         // towards black
Rgba WithAlpha(const Rgba& c, double alpha);

}  // namespace artgen
