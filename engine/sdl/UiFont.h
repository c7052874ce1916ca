#pragma once
// The one UI font, opened once per pixel size. Text is shaped by SDL2_ttf (HarfBuzz in Debian's
// build). Also the text measurer the engine lays text out with, so wrapping matches the glyphs.
#include "engine/TextMeasurer.h"
#include "engine/sdl/FontLocator.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class UiFont : public ITextMeasurer {
 public:
  // Opens the font FindUiFont picks for `request`. Without a usable font, Valid() is false and
  // the measurer falls back to fixed metrics (texts then draw nothing).
  explicit UiFont(const std::string& request = {});
  ~UiFont() override;
  UiFont(const UiFont&) = delete;
  UiFont& operator=(const UiFont&) = delete;

  bool Valid() const { return valid_; }
  const FontFile& File() const { return file_; }
  // Identity of the face for cache keys.
  int Id() const { return id_; }

  // The face at this pixel size (1..512), opened on first use; null when the font is unusable.
  TTF_Font* At(int pixelSize);

  float Advance(char32_t codePoint, int fontSize) override;
  float LineHeight(int fontSize) override;
  bool HasGlyph(char32_t codePoint);

 private:
  FontFile file_;
  bool valid_ = false;
  int id_ = 0;
  std::map<int, TTF_Font*> sizes_;
  std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine::sdl
