#pragma once
// The talents a draw won: [talent rows], one card per press of next, in the order won; after the
// last, next closes the panel and posts CloseChouRes.
#include <vector>

#include "config/rows/TalentSetting.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"

namespace run {

class TalentChouResPanel : public ui::PanelBase {
 public:
  std::vector<const cfg::TalentSetting*> settingList;
  int curShowIndex = 0;
  engine::Transform* grid = nullptr;
  engine::Button* btn_next = nullptr;
  engine::Text* txt_index = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void ShowNextSetting();

 private:
  void OnNext();
};

}  // namespace run
