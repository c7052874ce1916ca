#pragma once
// The endless run's night choice: home, the map, a pray for a property (+25), or, on every tenth
// day, the boss (then the only button). A choice is kept by WuJinManager, ends the night and
// closes the panel.
#include <cstdint>

#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/PanelBase.h"
#include "world/WuJinNextDayChooseType.h"

namespace world {

class WuJinChoosePanel : public ui::PanelBase {
 public:
  engine::Button* btn_home = nullptr;
  engine::Button* btn_map = nullptr;
  engine::Button* btn_addPro = nullptr;
  engine::Button* btn_boss = nullptr;
  engine::Text* txt_addPro = nullptr;
  int32_t addProId = 0;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;

 private:
  void Choose(WuJinNextDayChooseType type);
};

}  // namespace world
