/*
 * Runs one walkable scene and sets the order in which its views start. Init stores the scene
 * before it starts the NPC views, because they read sceneType from the panel passed to them;
 * OnOpenIng then sets the backdrop and starts the figure, the input and the ambient sound. Update
 * hands the horizontal value to core::InputCheck while ectCtrl is set, and RoleView reads it from
 * there.
 */
#include "world/SingleScenePanel.h"

#include <string>

#include "config/Tables.h"
#include "core/AuditionManager.h"
#include "core/GameLinks.h"
#include "core/InputCheck.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"
#include "state/AccountHolder.h"
#include "ui/PanelManager.h"
#include "world/RoleView.h"
#include "world/SingleNPCView.h"

namespace world {

void SingleScenePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Optional("joystick", joystick);
  b.Required("roleView", roleView);
  b.List("npcViewList", npcViewList);
  b.Optional("img_bg", img_bg);
  b.Required("trans_effectParent", trans_effectParent);
  b.Required("trans_leftBound", trans_leftBound);
  b.Required("trans_rightBound", trans_rightBound);
  b.Optional("audio", audio);
}

void SingleScenePanel::ResetPosition() {
  // A tween still moving the panel would override the reset, so it is killed first.
  engine::tween::Kill(gameObject());
  transform().SetLocalPosition({0, 0, 0});
}

void SingleScenePanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* scene = core::ArgAt<core::SceneType>(args, 0);
  const auto* before = core::ArgAt<core::SceneType>(args, 1);
  sceneType = scene ? *scene : core::SceneType::None;
  beforeScene = before ? *before : core::SceneType::None;
  for (SingleNPCView* view : npcViewList) {
    // Clear before Init stops an outline flash left over from an earlier opening.
    view->Clear();
    view->Init({core::BoxedValue(this)});
    view->OnOpenIng();
  }
  ResetPosition();
  RegisterEvent(core::TheEventType::SetBGMVolume, core::EventListener(this, [this] { RefreshAudioVolume(); }));
}

void SingleScenePanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  const cfg::Tables* tables = state::AccountHolder::Tables();
  const cfg::SceneSetting* row = tables ? tables->TbScene().GetOrDefault(int(sceneType)) : nullptr;
  if (row && img_bg) {
    const std::string bg = row->Bg;
    // Only the first of the names separated by '|' is used: "a|b" gives "Pos/a". Without a bar,
    // find returns npos and substr takes the whole text.
    const std::string first = bg.substr(0, bg.find('|'));
    if (!first.empty()) img_bg->SetSpritePath("Pos/" + first);
  }
  roleView->Init({});
  roleView->OnOpenIng();
  core::InputCheck::Instance().Init();
  RefreshAudioVolume();
  if (audio && !audio->IsPlaying()) audio->Play();
}

void SingleScenePanel::RefreshAudioVolume() {
  if (!audio) return;
  const core::AuditionManager* music = core::AuditionManager::Instance();
  audio->SetVolume(music ? music->curBGMVoice : 1.0f);
}

float SingleScenePanel::ReadHorizontal() const {
  const engine::Input& in = GetEngine().GetInput();
  const float stick = in.Joystick().x;
  // The stick is returned even while the game time stands still; the time check shuts off only the
  // keys.
  if (stick != 0 || !core::GameLinks::TimeMoving()) return stick;
  using engine::Key;
  const bool left = in.GetKey(Key::A) || in.GetKey(Key::Left);
  const bool right = in.GetKey(Key::D) || in.GetKey(Key::Right);
  // Both directions held together cancel out to 0, just as no key does.
  return left == right ? 0.0f : (left ? -1.0f : 1.0f);
}

void SingleScenePanel::Update(float /*dt*/) {
  core::InputCheck& input = core::InputCheck::Instance();
  if (input.ectCtrl) input.SetJoyStickVal(ReadHorizontal());
}

void SingleScenePanel::Clear() {
  PanelBase::Clear();
  for (SingleNPCView* view : npcViewList) view->Clear();
  ResetPosition();
  if (roleView) roleView->Clear();
  if (trans_effectParent) {
    ui::PanelManager& pm = ui::PanelManager::Instance();
    // The children are collected first and closed afterwards, because closing one may change the
    // child list while it is being walked. Inactive children are left alone.
    std::vector<ui::SingleViewBase*> children;
    trans_effectParent->gameObject().ForEachChildFromLast([&](engine::GameObject& child) {
      if (auto* v = child.GetComponent<ui::SingleViewBase>(); v && child.ActiveSelf()) children.push_back(v);
    });
    for (ui::SingleViewBase* v : children) pm.CloseSingle(v);
  }
}

}  // namespace world
