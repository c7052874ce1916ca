#pragma once
// The cell of one weapon: icon, name and, for a knapsack weapon, its durability. The base of the
// weapon list's cells and the battle page's chosen weapon.
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"
#include "world/WeaponData.h"

namespace world {

class WeaponView : public ui::SingleViewBase {
 public:
  WeaponData weaponData;
  engine::Image* icon = nullptr;
  engine::GameObject* trans_naiJiu = nullptr;
  engine::Image* img_naiJiuBar = nullptr;
  engine::Text* txt_naiJiu = nullptr;  // a cell may lack it
  engine::Text* txt_name = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  // [WeaponData]; anything else leaves the cell without a weapon.
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace world
