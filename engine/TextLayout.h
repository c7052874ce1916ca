#pragma once
// Line breaking and measuring of UI text: breaks at spaces between Latin words and between any
// two wide (Chinese) characters, and at '\n'.
#include "engine/TextMeasurer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLine {
  uint32_t begin = 0;  // byte offsets into the text
  uint32_t end = 0;
  float width = 0;
};

struct TextLayoutResult {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // lines x line height
  float lineHeight = 0;
};

// wrapWidth <= 0: no wrapping. Reuses `out`'s storage.
void LayoutText(ITextMeasurer& m, std::string_view text, int fontSize, float wrapWidth, float lineSpacing,
                TextLayoutResult& out);

}  // namespace engine
