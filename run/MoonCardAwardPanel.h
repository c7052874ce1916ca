#pragma once
// The daily card of talent 10004: shows today's award (item 20015 times the second number of the
// talent's Param1) and claims it; the claim gives it once a day, then the panel closes.
#include "engine/Button.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace run {

class MoonCardAwardPanel : public ui::PanelBase {
 public:
  engine::Button* btn = nullptr;
  engine::Transform* grid = nullptr;
  state::Ptr<state::ItemData> item;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace run
