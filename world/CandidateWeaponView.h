#pragma once
// A weapon cell of the battle page's weapon list: [WeaponData, chooser]. A click hands the cell to
// the chooser (the page's OnChoosedWeapon); the mark shows the chosen cell.
#include <functional>

#include "engine/Button.h"
#include "world/WeaponView.h"

namespace world {

class CandidateWeaponView : public WeaponView {
 public:
  using Chooser = std::function<void(CandidateWeaponView&)>;

  engine::GameObject* obj_choose = nullptr;
  Chooser parentPanel;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { WeaponView::OnOpenIng(); }
  void OnChoose(bool choose);
  // A pooled cell never keeps a stale mark.
  void Clear() override;
};

}  // namespace world
