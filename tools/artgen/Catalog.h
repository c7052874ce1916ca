#pragma once
// What ruincity-artgen draws, read from the content folder:
//
//   UIPanel/Styles.json       "palette": the game's named colours (shared with the layouts)
//   art/icons/icons.json      "plates": plate name -> {"shape", "color", "size", "glyph"}
//                             "sprites": sprite path -> {"icon", "tint", "plate", "scale"}
//   art/icons/<icon>.svg      the vendored icons (game-icons.net), one file per icon named
//   art/backgrounds.json      "sprites": sprite path -> {"scene", "time", "weather", "seed",
//                             "size", "portrait"}
//   art/skin.json             "aliases": sprite path -> skin piece ("Skin/button"), for the
//                             pictures the game's code names by path
//
// Every sprite path is written as "<path>.png" (and "<path>@2x.png" for icons and the skin, or
// for backgrounds "<path>.jpg" and "<path>@portrait.jpg", a 1080x1920 crop) under the output
// folder.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/Colour.h"

namespace artgen {

enum class PlateShape { Square, Circle, Hexagon, Portrait, None };

struct PlateSpec {
  std::string name;
  PlateShape shape = PlateShape::Square;
  Rgba color;
  int size = 128;      // pixels of the 1x picture (the 2x one is twice as large)
  double glyph = 0.7;  // icon size as a share of the picture
};

struct IconSpec {
  std::string sprite;  // "icon/item/money"
  std::string icon;    // "coins": art/icons/coins.svg
  Rgba tint;
  std::string plate;
  double scale = 1;  // on top of the plate's glyph share
};

struct BackdropSpec {
  std::string sprite;   // "Pos/bg_home"
  std::string scene;    // what stands in it: "city", "home", "farm", "water", ...
  std::string time;     // "day", "dawn", "dusk", "night"
  std::string weather;  // "clear", "cloudy", "fog", "rain", "snow", "haze", "dream"
  std::uint64_t seed = 0;
  int width = 1920;
  int height = 1080;
  bool portrait = true;  // also write a 1080x1920 crop
};

struct ArtCatalog {
  Palette palette;
  std::map<std::string, PlateSpec> plates;
  std::vector<IconSpec> icons;
  std::vector<BackdropSpec> backdrops;
  std::map<std::string, std::string> skinAliases;  // sprite path -> skin piece path
  std::map<std::string, std::string> svgs;         // icon name -> SVG text, every vendored file
};

// Reads the catalog; each problem goes to `errors` naming the file and the entry.
ArtCatalog LoadCatalog(const std::string& contentDir, std::vector<std::string>& errors);

// Vendored icons no sprite uses.
std::vector<std::string> UnusedIcons(const ArtCatalog& catalog);

}  // namespace artgen
