#pragma once
// The city map on layer 3, opened by the in-run screen's map button. A click on an unlocked place
// shows its detail (exposure, danger stars) and its NPC list; "go" travels there (travel is
// free); "back" enters the current place again, which closes the map.
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/PanelBase.h"
#include "world/SinglePosView.h"

namespace world {

class MapPanel : public ui::PanelBase {
 public:
  engine::Transform* trans_rolePos = nullptr;
  engine::SkeletonAnimation* ske_bg = nullptr;
  engine::SkeletonAnimation* ske_targetPos = nullptr;
  std::vector<SinglePosView*> posViewList;
  SinglePosView* choosedPosView = nullptr;
  engine::Transform* trans_PosContent = nullptr;
  engine::Text* txt_posName = nullptr;
  engine::Text* txt_des = nullptr;
  engine::Image* img_baoLuZhi = nullptr;
  engine::Text* txt_baoLuZhi = nullptr;
  std::vector<engine::GameObject*> weiXianDuStarList;
  engine::Button* btn_go = nullptr;
  engine::Button* btn_back = nullptr;
  engine::Transform* grid_posInfoGrid = nullptr;
  // The screen's fixed labels, shown in the player's language.
  engine::Text* txt_dangerTitle = nullptr;
  engine::Text* txt_npcTitle = nullptr;
  engine::Text* txt_go = nullptr;
  engine::Text* txt_back = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void OnClose() override;

  // Picks the place and goes there.
  void OnChoosedPos(SinglePosView* view);
  void OnReallyGoToMap();
  // ClickedPos [scene]: the place's NPC lines, its name and description.
  void ShowPosInfo(const core::BoxedArray& args);
  // The place detail: exposure bar and text, danger stars; the target marker on the place.
  void ShowPosContent(SinglePosView* view);
  void RefreshRolePos();
  // Enters the current place again, unless the player escaped from it today.
  void OnBack();
  // A click on a place button: an unlocked place shows its detail and list; a locked one says so.
  void OnClickPos(SinglePosView* view);
};

}  // namespace world
