#pragma once
// The first top-up gift of talent 10040: one cell per item of the talent's Param1 ('$' groups of
// id|count), listed once per opening. Its button takes the gift (the talent is the price); the
// grant's ShouChong event closes the panel.
#include "engine/Button.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

namespace run {

class ShouChongPanel : public ui::PanelBase {
 public:
  state::List<state::Ptr<state::ItemData>> itemList;
  engine::Transform* grid = nullptr;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void OnShouChong();
};

}  // namespace run
