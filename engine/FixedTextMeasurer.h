#pragma once
// Deterministic metrics for tests and the headless backend: narrow (Latin) code points advance
// half the font size, wide (CJK, full-width) code points the whole font size; lines are 1.2 x size.
#include "engine/TextMeasurer.h"

namespace engine {

class FixedTextMeasurer : public ITextMeasurer {
 public:
  float Advance(char32_t cp, int fontSize) override;
  float LineHeight(int fontSize) override { return float(fontSize) * 1.2f; }
};

// East Asian wide or full-width code point.
bool IsWideCodePoint(char32_t cp);

}  // namespace engine
