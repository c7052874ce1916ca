#pragma once
// A tip bubble without a closing rule of its own: [text, 2D point]; its opener closes it.
#include "engine/Text.h"
#include "ui/PanelBase.h"
#include "ui/TipBox.h"

#include <string>

namespace ui {

class NoMaskTipsPanel : public PanelBase, public TipBox {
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
