#pragma once
// A talent line of the property detail panel's talent tab: [talent row]. Name, short description
// and effect are always shown; the stars show the rarity as on the cards.
#include <vector>

#include "config/rows/TalentSetting.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace run {

class DesTalentView : public ui::SingleViewBase {
 public:
  std::vector<engine::GameObject*> starList;
  const cfg::TalentSetting* talentSetting = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Text* txt_des = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
};

}  // namespace run
