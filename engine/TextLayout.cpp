/*
 * Breaks UTF-8 text into lines in one pass over its code points, adding up advances as it goes. It
 * remembers the latest allowed break and returns to it when a character overflows the wrap width.
 * Whatever is open at the end becomes the last line, so even empty text yields one line and the
 * height of one.
 */
#include "engine/TextLayout.h"

#include "engine/FixedTextMeasurer.h"
#include "engine/Utf8.h"

#include <algorithm>

namespace engine {

void LayoutText(ITextMeasurer& m, std::string_view text, int fontSize, float wrapWidth, float lineSpacing,
                TextLayoutResult& out) {
  out.lines.clear();
  out.lineHeight = m.LineHeight(fontSize) * (lineSpacing > 0 ? lineSpacing : 1.f);
  out.width = 0;
  const bool wrap = wrapWidth > 0;
  TextLine line{0, 0, 0};
  // Last place the line may break: after a space or between wide characters.
  uint32_t breakAt = 0;
  float widthAtBreak = 0;
  bool haveBreak = false;
  auto finish = [&](uint32_t end, float width, uint32_t nextBegin) {
    line.end = end;
    line.width = width;
    out.lines.push_back(line);
    out.width = std::max(out.width, width);
    line = {nextBegin, nextBegin, 0};
    haveBreak = false;
  };
  size_t pos = 0;
  bool prevWide = false;
  while (pos < text.size()) {
    uint32_t start = uint32_t(pos);
    char32_t cp = utf8::Next(text, pos);
    if (cp == '\n') {
      finish(start, line.width, uint32_t(pos));
      prevWide = false;
      continue;
    }
    bool wide = IsWideCodePoint(cp);
    if (wrap && start > line.begin && (wide || prevWide)) {
      breakAt = start;
      widthAtBreak = line.width;
      haveBreak = true;
    }
    float adv = m.Advance(cp, fontSize);
    // The 0.01 absorbs float rounding. Requiring a character already on the line means that one
    // wider than the wrap width still gets placed.
    if (wrap && line.width + adv > wrapWidth + 0.01f && start > line.begin) {
      if (cp == ' ') {
        finish(start, line.width, uint32_t(pos));  // the space itself is swallowed by the break
        prevWide = false;
        continue;
      }
      // With advances of 10 and a wrap width of 40, "ab cd" overflows at 'd': the first line
      // becomes bytes 0 to 2 with width 20, 'c' is measured again for the second line, and 'd'
      // brings that one to 20.
      if (haveBreak) {
        uint32_t b = breakAt;
        float w = widthAtBreak;
        // Drop trailing spaces from the finished line.
        uint32_t end = b;
        while (end > line.begin && text[end - 1] == ' ') {
          --end;
          w -= m.Advance(' ', fontSize);
        }
        uint32_t nextBegin = b;
        finish(end, w, nextBegin);
        // Re-measure what moved to the new line.
        size_t p = nextBegin;
        while (p < start) line.width += m.Advance(utf8::Next(text, p), fontSize);
      } else {
        // The line has no break to return to, so the word is split right before this character.
        finish(start, line.width, start);
      }
    }
    line.width += adv;
    if (wrap && cp == ' ') {
      breakAt = uint32_t(pos);
      widthAtBreak = line.width;
      haveBreak = true;
    }
    prevWide = wide;
  }
  line.end = uint32_t(text.size());
  out.lines.push_back(line);
  out.width = std::max(out.width, line.width);
  out.height = out.lineHeight * float(out.lines.size());
  if (text.empty()) {
    out.width = 0;
  }
}

}  // namespace engine
