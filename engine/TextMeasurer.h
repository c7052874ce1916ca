#pragma once
// Seam: glyph metrics of the one UI font. The engine lays text out (wrapping, alignment) with
// these numbers, so every backend wraps the same way.
namespace engine {

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Horizontal advance of one code point at this font size, in canvas units.
  virtual float Advance(char32_t codePoint, int fontSize) = 0;
  // Distance between two baselines at line spacing 1.
  virtual float LineHeight(int fontSize) = 0;
};

}  // namespace engine
