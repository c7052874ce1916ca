#pragma once
// The talent choice before a run (scene ChooseTalent, layer 2): ten cards drawn from the owned
// talents, of which exactly three are chosen before entering. The same talent may stand on two
// cards and be chosen twice. With nothing to offer the player enters with no talents.
#include <vector>

#include "engine/Button.h"
#include "engine/Transform.h"
#include "run/views/SingleChooseTalentView.h"
#include "ui/PanelBase.h"

namespace run {

class ChooseTalentPanel : public ui::PanelBase {
 public:
  static constexpr int kOfferSize = 10;

  engine::Transform* grid = nullptr;
  std::vector<SingleChooseTalentView*> viewList;
  std::vector<SingleChooseTalentView*> choosedViewList;
  int maxChooseNum = 3;
  engine::Button* btn_enterGame = nullptr;
  engine::Button* btn_back = nullptr;
  engine::Button* btn_regenerate = nullptr;
  engine::Button* btn_chooseAll = nullptr;
  engine::Text* txt_choosedNum = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;

  void ShowCandidate();
  void OnChoosed(SingleChooseTalentView* view);
  void OnEnterGame();
  void OnGMInsertTalent(const core::BoxedArray& args);

 private:
  void RefreshChoosedNum();
};

}  // namespace run
