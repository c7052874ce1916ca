#pragma once
// The choice before a new run: the tutorial or the story, each through the talent choice. The
// scene switch closes it.
#include "engine/Button.h"
#include "ui/PanelBase.h"

namespace run {

class GuideToXinShouPanel : public ui::PanelBase {
 public:
  engine::Button* btn_enterXinShou = nullptr;
  engine::Button* btn_enterJuQing = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
};

}  // namespace run
