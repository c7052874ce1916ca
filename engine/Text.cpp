/*
 * Keeps a UI string with its style and hands its broken lines to a draw list. Setters that affect
 * line breaking go through Changed, which drops the cached layout and asks the scene for a layout
 * pass. Layout rebuilds the cache when it is next needed, while the preferred-size queries measure
 * into a separate scratch result.
 */
#include "engine/Text.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

void Text::Changed() {
  layoutValid_ = false;
  GetScene().MarkLayoutDirty(gameObject());
}

void Text::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text);
  Changed();
}

void Text::SetFontSize(int size) {
  fontSize_ = size > 0 ? size : 1;
  Changed();
}

void Text::SetWrap(bool wrap) {
  wrap_ = wrap;
  Changed();
}

void Text::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Changed();
}

const TextLayoutResult& Text::Layout() const {
  float w = transform().Width();
  // The width is compared as well as the flag, because the rectangle can be resized without
  // Changed being called. A wrap width of 0 tells LayoutText not to wrap.
  if (!layoutValid_ || w != layoutWidth_) {
    LayoutText(GetEngine().TextMeasurer(), text_, fontSize_, wrap_ ? w : 0, lineSpacing_, layout_);
    layoutWidth_ = w;
    layoutValid_ = true;
  }
  return layout_;
}

float Text::PreferredWidth() const {
  // Measuring goes into scratch_ so that layout_, which a draw command may point to, is left
  // alone.
  LayoutText(GetEngine().TextMeasurer(), text_, fontSize_, 0, lineSpacing_, scratch_);
  return scratch_.width;
}

float Text::PreferredHeightForWidth(float width) const {
  LayoutText(GetEngine().TextMeasurer(), text_, fontSize_, wrap_ ? width : 0, lineSpacing_, scratch_);
  return scratch_.height;
}

float Text::PreferredHeight() const { return PreferredHeightForWidth(transform().Width()); }

float Text::PreferredSize(Axis axis) const { return axis == Axis::Horizontal ? PreferredWidth() : PreferredHeight(); }

void Text::Draw(const DrawCommand& base, DrawList& out) {
  if (text_.empty()) return;
  DrawCommand& c = out.commands.emplace_back(base);
  c.kind = DrawKind::Text;
  c.text = text_;
  c.fontSize = fontSize_;
  c.alignment = alignment_;
  // The command points into this object's cache, so it must be used before the text is laid out
  // again or destroyed.
  c.textLayout = &Layout();
}

void Text::Bind(LayoutBinder& b) {
  Graphic::Bind(b);
  std::string t;
  if (b.Setting("text", t)) SetText(t);
  int size = fontSize_;
  if (b.Setting("fontSize", size)) SetFontSize(size);
  bool wrap = wrap_;
  if (b.Setting("wrap", wrap)) SetWrap(wrap);
  float ls = lineSpacing_;
  if (b.Setting("lineSpacing", ls)) SetLineSpacing(ls);
  std::string a;
  if (b.Setting("alignment", a)) {
    // The order must match TextAnchor because the index is cast to it: "middleCenter" is index 4,
    // which is MiddleCenter.
    static const char* names[] = {"upperLeft",   "upperCenter", "upperRight",  "middleLeft", "middleCenter",
                                  "middleRight", "lowerLeft",   "lowerCenter", "lowerRight"};
    bool found = false;
    for (int i = 0; i < 9; ++i)
      if (a == names[i]) {
        alignment_ = TextAnchor(i);
        found = true;
      }
    if (!found) b.Fail("unknown text alignment '" + a + "'");
  }
}

void Text::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  out["text"] = text_;
  out["fontSize"] = fontSize_;
}

}  // namespace engine
