#pragma once
// A scratch card of the talent draw: [talents won, YangChengPanel]. The card only presents a
// draw already made: it deals its winning numbers and twelve cover numbers, of which the first
// `awardNum` are the winners and the others never equal a winning number (they may repeat each
// other). Once the picked card has arrived at its place its numbers can be scratched; 1 s after
// the last one the won talents are shown. A five-talent card has a fifth winning number.
#include <vector>

#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "run/views/CaiPiaoNumberView.h"
#include "ui/SingleViewBase.h"

namespace run {

class YangChengPanel;

class CaiPiaoView : public ui::SingleViewBase {
 public:
  static constexpr int kCoverNumbers = 12;
  static constexpr int kWinningNumbers = 4;
  static constexpr float kShowResTime = 1.0f;

  // The numbers of a card: max(4, awardNum) distinct winning numbers from 1 to 100, and the
  // twelve cover numbers (the first awardNum are the winners).
  struct Numbers {
    std::vector<int> award;
    std::vector<int> down;
  };
  static Numbers Deal(int awardNum);

  int awardNum = 0;
  YangChengPanel* parentPanel = nullptr;
  engine::Button* btn_choose = nullptr;
  engine::Button* btn_mask = nullptr;
  // The veil over a card not yet picked.
  engine::GameObject* obj_chooseMask = nullptr;
  std::vector<int> awardNumberList;
  std::vector<int> downNumberList;
  std::vector<CaiPiaoNumberView*> numberViewList;
  engine::Transform* grid_downNumber = nullptr;
  std::vector<engine::Text*> awardTxtList;
  bool canScratch = false;
  bool startShowRes = false;
  float showResTimer = 0;
  float showResTime = kShowResTime;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void Update(float dt) override;

  void OnChoosed();
  void CanScratch() { canScratch = true; }
  void OnRevealDownNum(CaiPiaoNumberView* view);

 private:
  bool IsWinning(int number) const;
  void CloseNumberViews();
};

}  // namespace run
