#pragma once
// The figure of one NPC or building in a walkable scene, bound to the run record of `npcIDType`.
// A click (or the name button of the main in-run screen) starts the NPC's services; the view
// refreshes after any NPC click and hides while its record is hidden, gone or out of its hours.
// Its trigger area posts OnTriggerNPC / OnLeaveNPC [this view] as the player's figure enters and
// leaves it; a building with a "kaimeng" animation opens its door once then (with the door sound).
// A record id with no record in the run hides the view, logged once.
#include "engine/Button.h"
#include "engine/Collider2D.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Outline.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/NPCData.h"
#include "state/records/PosData.h"
#include "ui/SingleViewBase.h"

namespace world {

class SingleScenePanel;

class SingleNPCView : public ui::SingleViewBase,
                      public engine::TriggerHandler2D,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler {
 public:
  static constexpr int kOutlineFlashFrom = 20;
  static constexpr float kOutlineFlashSeconds = 1.0f;
  static constexpr int kOutlineFlashLoops = 5;

  int32_t npcIDType = 0;
  state::Ptr<state::NPCData> npcData;
  state::PosData* posData = nullptr;
  SingleScenePanel* parentPanel = nullptr;
  engine::Button* btn = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Transform* trans_jiaoHu = nullptr;
  engine::Image* img_jiaoHuIcon = nullptr;
  engine::Image* img_baoXiangProcess = nullptr;
  engine::SkeletonAnimation* buildingske = nullptr;
  engine::Outline* outline = nullptr;

  state::PosData* PosData() const { return posData; }

  void Bind(engine::LayoutBinder& b) override;
  // [SingleScenePanel].
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  virtual void OnClickedNPC(const core::BoxedArray& args);
  virtual void RefreshShow();
  void OnShowNPC(const core::BoxedArray& args);
  void OnStartOpenBaoXiangAnim(const core::BoxedArray& args);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;
  void OnPointerEnter(const engine::PointerEventData&) override;
  void OnPointerExit(const engine::PointerEventData&) override;

 protected:
  // Whether the argument is this view's record.
  bool IsMine(const core::BoxedArray& args) const;
  void SetOutlineWidth(int width);

 private:
  bool loggedMissing_ = false;
};

}  // namespace world
