#pragma once
// Finds the UI font file: a Chinese-capable font ("Noto Sans CJK SC" from Debian's fonts-noto-cjk
// by default) through fontconfig, or the one a setting names.
#include <string>

namespace engine::sdl {

struct FontFile {
  std::string path;
  int index = 0;  // face inside a collection (.ttc)
  std::string family;
  bool found() const { return !path.empty(); }
};

// `request` may be empty (the default Chinese UI font), a font file path ("x.ttf", or "x.ttc:2"
// for a face of a collection) or a fontconfig family name ("Noto Serif CJK SC"). A family that
// fontconfig cannot match well falls back to any font that covers Chinese. Not found: empty path.
FontFile FindUiFont(const std::string& request);

}  // namespace engine::sdl
