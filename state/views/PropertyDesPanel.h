#pragma once
// The run's detail panel: the day, the weather and its description, and two pages: every
// current property with its description (BigPropertyView), and the chosen talents
// (DesTalentView, once that view exists). It needs a run in progress.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"

namespace state {

class PropertyDesPanel : public ui::PanelBase {
 public:
  engine::Text* txt_weather = nullptr;
  engine::Text* txt_weatherDes = nullptr;
  engine::Text* txt_day = nullptr;
  engine::Transform* grid = nullptr;
  engine::Button* btn_pro = nullptr;
  engine::Button* btn_talent = nullptr;
  engine::Transform* trans_property = nullptr;
  engine::Transform* trans_talent = nullptr;
  engine::Transform* grid_talent = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void ShowProperty();
  void ShowTalent();
  void Clear() override;

  // A colour of the constants' 8-bit form.
  static engine::Color ShadowColor();

 private:
  void SelectTab(engine::Button* on, engine::Button* off);
};

}  // namespace state
