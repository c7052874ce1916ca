#pragma once
// A UTF-8 text (Chinese included) laid out in the rectangle with wrapping and alignment.
// Preferred width is the widest unwrapped line; preferred height is for the current width.
#include "engine/Graphic.h"
#include "engine/LayoutController.h"
#include "engine/TextLayout.h"

#include <string>
#include <string_view>

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size);
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  // Wrap at the rectangle's width (otherwise lines overflow).
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap);
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);

  float PreferredWidth() const;
  float PreferredHeight() const;  // for the current width
  float PreferredHeightForWidth(float width) const;
  // Lines for the current rectangle.
  const TextLayoutResult& Layout() const;

  void Draw(const DrawCommand& base, DrawList& out) override;
  float PreferredSize(Axis axis) const override;
  ILayoutElement* AsLayoutElement() override { return this; }
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  void Changed();
  std::string text_;
  int fontSize_ = 24;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  float lineSpacing_ = 1;
  mutable TextLayoutResult layout_;
  mutable float layoutWidth_ = -1;
  mutable bool layoutValid_ = false;
  mutable TextLayoutResult scratch_;
};

}  // namespace engine
