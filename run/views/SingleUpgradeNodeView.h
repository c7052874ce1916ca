#pragma once
// One permanent upgrade on the growth screen: [upgrade row, YangChengPanel]. Grey until unlocked;
// the level shown (1 before the unlock), the description with the level's value, and the price
// of the next level (empty at the top). Unlock and upgrade both buy the next level; every node
// refreshes after any purchase.
#include "config/rows/UpgradeSetting.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/records/SingleUpgradeData.h"
#include "ui/SingleViewBase.h"

namespace run {

class YangChengPanel;

class SingleUpgradeNodeView : public ui::SingleViewBase {
 public:
  // The icon's colour before the unlock.
  static constexpr float kLockedGrey = 96.0f / 255.0f;

  state::Ptr<state::SingleUpgradeData> data;
  const cfg::UpgradeSetting* setting = nullptr;
  YangChengPanel* parentPanel = nullptr;
  engine::Image* img = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Text* txt_des = nullptr;
  engine::Text* txt_lv = nullptr;
  engine::Text* txt_consume = nullptr;
  engine::Button* btn_unlock = nullptr;
  engine::Button* btn_upgrade = nullptr;
  engine::GameObject* obj_choose = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void RefreshShow();
  void OnChoose(bool chosen);
};

}  // namespace run
