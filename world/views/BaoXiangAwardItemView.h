#pragma once
// An award cell of the chest result screen while taking: [award entry, the panel, chosen]; a kept
// entry is highlighted.
#include "engine/Image.h"
#include "state/views/AwardItemView.h"

namespace world {

class BaoXiangResPanel;

class BaoXiangAwardItemView : public state::AwardItemView {
 public:
  BaoXiangAwardItemView() { animTime = 0.783f; }

  bool choosed = false;
  engine::Image* img_choosed = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace world
