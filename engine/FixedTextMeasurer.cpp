/*
 * Computes text advances from the font size alone, with no font data: a line break advances 0, and
 * at size 20 a narrow 'A' takes 10 while the wide U+4E00 takes 20.
 */
#include "engine/FixedTextMeasurer.h"

namespace engine {

bool IsWideCodePoint(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0x303E) || (cp >= 0x3041 && cp <= 0x33FF) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xA000 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) ||
         (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x2FFFD);
}

float FixedTextMeasurer::Advance(char32_t cp, int fontSize) {
  if (cp == '\n') return 0;
  return float(fontSize) * (IsWideCodePoint(cp) ? 1.f : 0.5f);
}

}  // namespace engine
