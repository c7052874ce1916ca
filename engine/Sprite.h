#pragma once
// A sprite asset. The engine knows its size and slicing border; backends decode the pixels from
// `file` (read through the resource file source) and cache their textures by file.
//
// Files beside the sprite's own give variants a backend may draw instead:
//   "<path>@2x.<ext>"       the same picture at twice the pixels, for rectangles drawn larger
//                           than the sprite's size on screen (size and border stay those of 1x);
//   "<path>@portrait.<ext>" a tall crop of a background, for rectangles taller than wide.
// A PNG's text chunk "ruincity.slice" = "left bottom right top" gives the slicing border.
#include "engine/Math.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool operator==(const SpriteBorder&) const = default;
};

struct Sprite {
  std::string path;  // resource path without extension, "icon/item/10001"
  std::string file;  // file inside the asset source, "icon/item/10001.png"; empty for placeholders
  int width = 0;     // pixels
  int height = 0;
  SpriteBorder border;       // for sliced drawing, pixels of the 1x picture
  std::string file2x;        // "icon/item/10001@2x.png", or empty
  std::string portraitFile;  // "Pos/bg_home@portrait.jpg", or empty
  int portraitWidth = 0, portraitHeight = 0;
  bool placeholder = false;
  Color tint{1, 1, 1, 1};  // placeholders: a colour derived from the path
  std::string shortName;   // last path segment, drawn on placeholders

  // The generated stand-in for a sprite that is missing: a tinted 64x64 tile with the short name.
  static std::shared_ptr<Sprite> Placeholder(std::string_view path);
};

// Pixel size from the header of a PNG or JPEG file; false when the bytes are neither.
bool ReadImageSize(std::string_view bytes, int& width, int& height);
// The slicing border of a PNG file's "ruincity.slice" text chunk; false when there is none or it
// does not hold four numbers.
bool ReadSliceBorder(std::string_view bytes, SpriteBorder& border);

}  // namespace engine
