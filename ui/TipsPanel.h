#pragma once
// A tip bubble: [text, 2D point in world units]. Sized to its text, placed at the point and kept
// inside the view; closes on a release outside its box.
#include "engine/Text.h"
#include "ui/EmptyClosePanel.h"
#include "ui/TipBox.h"

#include <string>

namespace ui {

class TipsPanel : public EmptyClosePanel, public TipBox {
 public:
  std::string str;
  engine::Text* txt_des = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  virtual void SetHeight();
  void ShowDetail();
  void ShowPos();
};

}  // namespace ui
