#pragma once
// The dialog panel: [DialogType::Common, lines, end action, costStr, acquireStr] or
// [DialogType::Choose, lines, button texts, button actions (or bool-returning functions), costStr,
// acquireStr]. It types each line one character a frame at most (txtSpeed seconds a character),
// shows the speaker's name plate and the frame of a speaker or of narration, and tells the
// background which portrait to show. Next first completes a line being typed, then moves on; after
// the last line a plain dialog closes and runs its end action, a choice dialog shows its buttons
// (only the first shows the cost and gain). Skip works only during a story talk: a plain dialog
// closes at once, a choice dialog jumps to its choices. For a story NPC with long stories the bond
// bar shows the affection with a gift at each stage.
#include <functional>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/DialogP.h"
#include "ui/PanelBase.h"
#include "world/DialogData.h"
#include "world/DialogType.h"

namespace world {

class ChooseBtnView;

class DialogPanel : public ui::PanelBase {
 public:
  using Action = std::function<void()>;
  using Function = std::function<bool()>;
  static constexpr float kSlideSeconds = 0.5f;

  DialogType dialogType = DialogType::None;
  std::vector<DialogData> dialogList;
  int32_t curIndex = -1;
  state::Ptr<state::DialogP> curSpeekPeople;
  Action endCallBack;
  std::vector<Function> success;
  std::string costStr;
  std::string acquireStr;
  std::vector<ChooseBtnView*> chooseBtnViewList;
  std::string curContent;
  float txtSpeed = 0.04f;
  int32_t curTxtWordIndex = 0;
  float txtWordTimer = 0;
  bool startFlowTxt = false;
  bool left = false;
  bool portraitMove = true;
  int32_t curStoryTreeNPCId = 0;

  engine::Button* btn_next = nullptr;
  engine::Button* btn_tiaoGuo = nullptr;
  engine::Button* btn_jiBan = nullptr;
  engine::Button* btn_storyTree = nullptr;
  engine::Text* txt = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Transform* trans_name = nullptr;
  engine::Image* duiHuaKuangBg = nullptr;
  engine::GameObject* obj_me = nullptr;
  engine::Transform* trans_verticalDraw = nullptr;
  engine::Transform* trans_portraitParent = nullptr;
  engine::Transform* trans_leftPeopleStartPos = nullptr;
  engine::Transform* trans_imgLeftPeople = nullptr;
  engine::Transform* trans_rightPeopleStartPos = nullptr;
  engine::Transform* trans_imgRightPeople = nullptr;
  engine::Transform* trans_choose = nullptr;
  engine::Transform* trans_chooseBtnGrid = nullptr;
  engine::Transform* trans_haoGanBar = nullptr;
  engine::Image* img_haoGanBar = nullptr;
  engine::Transform* grid_haoGanGift = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void OnClose() override;
  void Update(float dt) override;

  // The buttons, as a player presses them.
  void OnNext();
  void OnSkip();
  // Closes this dialog without its end action (CloseCurDialog).
  void OnCloseCurDialog();

  // The line on screen is still being typed.
  bool Typing() const { return startFlowTxt; }

 private:
  void ShowLine();
  void ShowChoices();
  void ShowJiBan(int32_t npcId);
  // The bond button: the bond panel of the NPC on screen, when its row has bond tiers.
  void OnClickJiBan();
  // Closes the panel, then runs the end action.
  void Finish();
  bool HasSpeaker(std::size_t index) const;
};

}  // namespace world
