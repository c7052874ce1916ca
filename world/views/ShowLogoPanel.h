#pragma once
// The game's logo after the first night story, 3 s of frame time; then the morning story of day 0.
#include "ui/PanelBase.h"

namespace world {

class ShowLogoPanel : public ui::PanelBase {
 public:
  float sustainTime = 3.f;
  float sustainTimer = 0;

  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  // Starts the timer again (every opening passes here).
  void Clear() override;
  void OnClose() override;
  void Update(float dt) override;
};

}  // namespace world
