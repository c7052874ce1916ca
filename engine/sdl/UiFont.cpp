/*
 * Opens one font file at many pixel sizes and measures text with it. The constructor starts
 * SDL_ttf, locates the file and opens it at 24 px as a test; if that fails, Advance and LineHeight
 * use fixed figures instead. Opened faces and measured advances stay cached for the object's
 * lifetime.
 */
#include "engine/sdl/UiFont.h"

#include "engine/FixedTextMeasurer.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>

namespace engine::sdl {
namespace {
std::atomic<int> nextFontId{1};
int ClampSize(int px) { return std::clamp(px, 1, 512); }
}  // namespace

UiFont::UiFont(const std::string& request) : id_(nextFontId++) {
  if (TTF_Init() != 0) {
    log::Error("SDL_ttf: {}", TTF_GetError());
    return;
  }
  file_ = FindUiFont(request);
  if (!file_.found()) {
    log::Error("no UI font with Chinese glyphs found (install fonts-noto-cjk or pass --font FILE)");
    return;
  }
  valid_ = At(24) != nullptr;
  if (valid_) log::Info("UI font: {} ({}, face {})", file_.family, file_.path, file_.index);
}

UiFont::~UiFont() {
  // Faces are closed before TTF_Quit, which shuts down the library they depend on. Sizes that
  // failed to open are stored as null and skipped.
  for (auto& [size, font] : sizes_)
    if (font) TTF_CloseFont(font);
  sizes_.clear();
  TTF_Quit();
}

TTF_Font* UiFont::At(int pixelSize) {
  if (!file_.found()) return nullptr;
  pixelSize = ClampSize(pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  // Through SDL's file reader, which also reads a font packed in an Android APK's assets.
  SDL_RWops* rw = SDL_RWFromFile(file_.path.c_str(), "rb");
  // The 1 hands rw over to SDL_ttf, which closes it with the font, or at once when opening fails.
  TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, file_.index) : nullptr;
  if (!f)
    log::Error("cannot open font '{}' at {} px: {}", file_.path, pixelSize, TTF_GetError());
  else
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // A null is stored too, so a size that failed is neither tried nor logged again.
  sizes_[pixelSize] = f;
  return f;
}

float UiFont::Advance(char32_t cp, int fontSize) {
  fontSize = ClampSize(fontSize);
  // Size in the high 32 bits, code point in the low: 24 px and U+4E2D give 0x1800004E2D.
  uint64_t key = (uint64_t(uint32_t(fontSize)) << 32) | uint32_t(cp);
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  float adv;
  int minx, maxx, miny, maxy, advance = 0;
  TTF_Font* f = valid_ ? At(fontSize) : nullptr;
  if (f && TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &advance) == 0) {
    adv = float(advance);
  } else {
    FixedTextMeasurer fixed;
    adv = fixed.Advance(cp, fontSize);
  }
  advances_.emplace(key, adv);
  return adv;
}

float UiFont::LineHeight(int fontSize) {
  TTF_Font* f = valid_ ? At(fontSize) : nullptr;
  // Without a face, 24 px gives 28.8.
  if (!f) return float(ClampSize(fontSize)) * 1.2f;
  return float(TTF_FontLineSkip(f));
}

bool UiFont::HasGlyph(char32_t cp) {
  TTF_Font* f = valid_ ? At(24) : nullptr;
  return f && TTF_GlyphIsProvided32(f, Uint32(cp)) != 0;
}

}  // namespace engine::sdl
