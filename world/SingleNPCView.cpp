/*
 * Keeps one scene figure in step with its NPC record. Init looks the record up by npcIDType and
 * subscribes to the NPC events, several of which lead straight to RefreshShow, where visibility,
 * name and icon are worked out again from the record. Clicks go to NPCManager, while contact with
 * the player's figure is broadcast through EventCenter with this view as the argument. Clear stops
 * the outline flash, so it has to run before the view is used again.
 */
#include "world/SingleNPCView.h"

#include <string>

#include "config/enums/NPCType.h"
#include "core/AudioClipType.h"
#include "core/AuditionManager.h"
#include "core/ConstantVal.h"
#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/TweenHelpers.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"
#include "world/GameSceneManager.h"
#include "world/NPCManager.h"
#include "world/RoleView.h"
#include "world/SingleScenePanel.h"

namespace world {

void SingleNPCView::Bind(engine::LayoutBinder& b) {
  b.Setting("npcIDType", npcIDType);
  b.Optional("btn", btn);
  b.Optional("txt_name", txt_name);
  b.Optional("trans_jiaoHu", trans_jiaoHu);
  b.Optional("img_jiaoHuIcon", img_jiaoHuIcon);
  b.Optional("img_baoXiangProcess", img_baoXiangProcess);
  b.Optional("buildingske", buildingske);
  b.Optional("outline", outline);
}

void SingleNPCView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  SingleScenePanel* const* panel = core::ArgAt<SingleScenePanel*>(args, 0);
  parentPanel = panel ? *panel : nullptr;
  const core::SceneType scene = parentPanel ? parentPanel->sceneType : core::SceneType::None;
  GameSceneManager& scenes = GameSceneManager::Instance();
  posData = scenes.FindPosData(scene);
  NPCManager& npcs = NPCManager::Instance();
  npcData = npcs.FindNPCData(npcIDType);
  if (npcData) {
    // Ties the record to the panel's scene; without a panel the scene becomes None.
    npcData->belongScene = scene;
  } else if (npcs.Run() && !loggedMissing_) {
    loggedMissing_ = true;
    engine::log::Warn("{}: NPC {} has no record in the run; the view stays hidden", gameObject().Path(), npcIDType);
  }
  if (btn)
    addBtnListener(btn, [this] {
      // npcData is read when the click comes, not when the listener is added, and a click without
      // a record does nothing.
      if (npcData) NPCManager::Instance().OnClickNPCView(npcData);
    });
  if (outline && buildingske) outline->source = buildingske;
  RegisterEvent(core::TheEventType::OnClickedNPC, this, &SingleNPCView::OnClickedNPC);
  RegisterEvent(core::TheEventType::OnShowNPC, this, &SingleNPCView::OnShowNPC);
  // This event and the next two refresh without checking whose record they concern, since
  // RefreshShow reads only this view's own record.
  RegisterEvent(core::TheEventType::OnDisappearNPC, core::EventListener(this, [this] { RefreshShow(); }));
  RegisterEvent(core::TheEventType::HideNPC, core::EventListener(this, [this] { RefreshShow(); }));
  RegisterEvent(core::TheEventType::NPCHaoGanChange, core::EventListener(this, [this] { RefreshShow(); }));
  RegisterEvent(core::TheEventType::OnStartOpenBaoXiangAnim, this, &SingleNPCView::OnStartOpenBaoXiangAnim);
}

void SingleNPCView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  RefreshShow();
  if (buildingske) {
    buildingske->Initialize();
    if (buildingske->HasAnimation("idle")) buildingske->SetAnimation(0, "idle", true);
  }
}

void SingleNPCView::RefreshShow() {
  NPCManager& npcs = NPCManager::Instance();
  const cfg::NPCSetting* row = npcData ? npcs.RowOf(*npcData) : nullptr;
  if (txt_name) ui::SetText(txt_name, row ? std::string(row->Name) : std::string());
  // Showing needs a record that is neither hidden nor gone and is within its show hours. The
  // marker below depends on the separate functional hours, so a figure can be visible without it.
  const bool shown = npcData && !npcData->hide && !npcData->disappeard && npcs.IfNPCShowTimeValid(*npcData);
  gameObject().SetActive(shown);
  if (trans_jiaoHu) trans_jiaoHu->gameObject().SetActive(npcData && npcs.IfNPCFunctionalTimeValid(*npcData));
  if (row && row->Type == int(cfg::NPCType::BaoXiang) && img_jiaoHuIcon && !row->JiaoHuIcon.empty())
    img_jiaoHuIcon->SetSpritePath("BaseUI/" + row->JiaoHuIcon);
  if (img_baoXiangProcess) {
    // A fill still running would write its next value over the 0, so it is killed before the
    // reset.
    engine::tween::Kill(*img_baoXiangProcess);
    img_baoXiangProcess->SetFillAmount(0);
  }
}

bool SingleNPCView::IsMine(const core::BoxedArray& args) const {
  const auto* npc = core::ArgAt<state::Ptr<state::NPCData>>(args, 0);
  // The null tests keep a view without a record from matching an event that carries none.
  return npc && *npc && npcData && *npc == npcData;
}

void SingleNPCView::OnClickedNPC(const core::BoxedArray& /*args*/) { RefreshShow(); }

void SingleNPCView::SetOutlineWidth(int width) {
  if (!outline) return;
  outline->OutlineWidth = width;
}

void SingleNPCView::OnShowNPC(const core::BoxedArray& args) {
  if (!IsMine(args)) return;
  if (outline) {
    // An earlier flash is killed first, since two tweens would write the same width in turn.
    engine::tween::Kill(*outline);
    // The width is set before the tween is built, because the tween takes its current value from
    // the getter and so starts at 20.
    SetOutlineWidth(kOutlineFlashFrom);
    if (engine::TweenManager* tweens = engine::TweenManager::Current()) {
      engine::Outline* o = outline;
      // The width runs from 20 to 0 and back, one second each way, and the fifth pass ends at 0.
      // Widths are whole numbers, so int(v) cuts 19.6 to 19. The outline is the tween's target so
      // that tween::Kill(*outline), here and in Clear, can find it.
      tweens
          ->To<float>([o] { return float(o->OutlineWidth); }, [o](float v) { o->OutlineWidth = int(v); }, 0.0f,
                      kOutlineFlashSeconds)
          .SetLoops(kOutlineFlashLoops, engine::LoopType::Yoyo)
          .SetTarget(*outline)
          .OnComplete([o] { o->OutlineWidth = 0; });
    }
  }
  // This shows the object directly, without the hidden and hours tests of RefreshShow; the next
  // refresh applies them again.
  gameObject().SetActive(true);
}

void SingleNPCView::OnStartOpenBaoXiangAnim(const core::BoxedArray& args) {
  if (!IsMine(args) || !img_baoXiangProcess) return;
  // The callback keeps its own pointer to the record, so the one named by the event is opened even
  // if npcData is set anew before the fill ends.
  auto npc = npcData;
  engine::tween::Fill(*img_baoXiangProcess, 1.0f, 1.0f).OnComplete([this, npc] {
    ui::PanelManager::Instance().StopWaitAnim();
    NPCManager::Instance().OnReallyOpenBaoXiang(npc);
    // The refresh comes last so that it shows the record as it is after the opening; it also
    // empties the progress image.
    RefreshShow();
  });
}

void SingleNPCView::OnTriggerEnter2D(engine::Collider2D& other) {
  // Colliders whose object has no RoleView are ignored, here and on exit.
  if (!other.gameObject().GetComponent<RoleView>()) return;
  core::EventCenter::Broadcast(core::TheEventType::OnTriggerNPC, {core::BoxedValue(this)});
  if (buildingske && buildingske->HasAnimation("kaimeng")) {
    // This plays without looping; the looping idle animation is set again when the player's figure
    // leaves.
    buildingske->SetAnimation(0, "kaimeng", false);
    if (core::AuditionManager* audio = core::AuditionManager::Instance())
      audio->PlayVoice(core::AudioClipType::OpenDoor);
  }
}

void SingleNPCView::OnTriggerExit2D(engine::Collider2D* other) {
  if (!other || !other->gameObject().GetComponent<RoleView>()) return;
  core::EventCenter::Broadcast(core::TheEventType::OnLeaveNPC, {core::BoxedValue(this)});
  if (buildingske && buildingske->HasAnimation("idle")) buildingske->SetAnimation(0, "idle", true);
}

void SingleNPCView::OnPointerEnter(const engine::PointerEventData&) {
  SetOutlineWidth(int(core::ConstantVal::pointerNPCOutlineWidth));
}

void SingleNPCView::OnPointerExit(const engine::PointerEventData&) { SetOutlineWidth(0); }

void SingleNPCView::Clear() {
  SingleViewBase::Clear();
  if (outline) {
    // A running flash would raise the width again after the reset, so it is killed first.
    engine::tween::Kill(*outline);
    outline->OutlineWidth = 0;
  }
}

namespace {
const bool kSingleNPCViewRegistered = (engine::ComponentFactory::Register<SingleNPCView>("SingleNPCView"), true);
}

}  // namespace world
