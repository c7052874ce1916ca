/*
 * Backs a dialog with a backdrop and a large portrait, and starts the dialog through the action
 * handed to Init. OnOpenIng either slides a portrait in and leaves the start to OnTap, or starts
 * at once; both paths set finishMove, which lets Update close the panel once DialogManager reports
 * no open dialog panel. In between, the event handlers swap the pictures as the lines change.
 * OnClose also ends the story flags in NPCManager.
 */
#include "world/views/DialogBgPanel.h"

#include "config/readers/CfgCells.h"
#include "core/EventCenter.h"
#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"
#include "ui/PanelManager.h"
#include "world/DialogManager.h"
#include "world/NPCManager.h"

namespace world {

namespace {

bool NoText(const state::Text& text) { return !text || cfg::readers::IsBlank(*text); }

void SetShown(engine::Transform* t, bool active) {
  if (t) t->gameObject().SetActive(active);
}

}  // namespace

bool HasPortrait(const state::DialogP* speaker) {
  return speaker && (!NoText(speaker->portrait) || !NoText(speaker->skePath));
}

void DialogBgPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("trans_verticalDraw", trans_verticalDraw);
  b.Required("trans_portraitParent", trans_portraitParent);
  b.Required("img_specialPortrait", img_specialPortrait);
  b.Required("ske", ske);
  b.Required("trans_leftPeopleStartPos", trans_leftPeopleStartPos);
  b.Required("trans_imgLeftPeople", trans_imgLeftPeople);
  b.Required("img_specialBG", img_specialBG);
  b.Required("btn_next", btn_next);
}

void DialogBgPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* speaker = core::ArgAt<state::Ptr<state::DialogP>>(args, 0);
  // A missing or null speaker leaves p null, and OnOpenIng then takes the path without a slide.
  p = speaker ? *speaker : nullptr;
  const auto* action = core::ArgAt<Action>(args, 1);
  FinishMoveAction = action ? *action : Action();
  portraitMove = true;
  RegisterEvent(core::TheEventType::ChangeDialogPortrait, this, &DialogBgPanel::OnChangeDialogPortrait);
  RegisterEvent(core::TheEventType::ChangeDialogBG, this, &DialogBgPanel::OnChangeDialogBG);
  RegisterEvent(core::TheEventType::HideDialogPortrait, this, &DialogBgPanel::OnHideDialogPortrait);
  addBtnListener(btn_next, [this] { OnTap(); });
  DialogManager::Instance().OnBgPanelOpen(this);
}

void DialogBgPanel::OnTap() {
  // Once finishMove is set, further taps cannot start the dialog a second time.
  if (!finishMove && FinishMoveAction) {
    Action open = FinishMoveAction;  // the opening may close this panel
    open();
  }
  finishMove = true;
}

void DialogBgPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  if (HasPortrait(p.get())) {
    SetShown(trans_verticalDraw, true);
    ShowPortrait(*p);
    trans_portraitParent->SetLocalEulerAngles({0, 180, 0});
    engine::GameObject& holder = trans_verticalDraw->gameObject();
    // A slide still running on the holder would fight the new start position, so it is stopped
    // first.
    engine::tween::Kill(holder);
    trans_verticalDraw->SetPosition(trans_leftPeopleStartPos->Position());
    // Only x comes from the resting marker; y and z stay those of the start marker, so the slide
    // changes x alone.
    engine::Vec3 rest = trans_verticalDraw->Position();
    rest.x = trans_imgLeftPeople->Position().x;
    engine::tween::Move(holder, rest, kSlideSeconds);
    return;  // the player's tap opens the dialog
  }
  SetShown(trans_verticalDraw, false);
  // No tap is awaited on this path: with finishMove set, OnTap does not run the action again.
  finishMove = true;
  if (FinishMoveAction) {
    Action open = FinishMoveAction;
    open();
  }
}

void DialogBgPanel::ShowPortrait(const state::DialogP& speaker) {
  // The image wins when a speaker has both pictures; the skeleton is used only when the image path
  // is missing or blank.
  if (NoText(speaker.portrait)) {
    img_specialPortrait->gameObject().SetActive(false);
    ske->gameObject().SetActive(true);
    ske->SetSkeletonData(speaker.skePath.value_or(""));
    ske->Initialize();
    ske->SetAnimation(0, "idle", true);
  } else {
    img_specialPortrait->SetSpritePath(*speaker.portrait);
    img_specialPortrait->gameObject().SetActive(true);
    ske->gameObject().SetActive(false);
  }
}

void DialogBgPanel::OnChangeDialogPortrait(const core::BoxedArray& args) {
  const auto* speaker = core::ArgAt<state::Ptr<state::DialogP>>(args, 0);
  if (!speaker || !*speaker) return;
  SetShown(trans_verticalDraw, true);
  ShowPortrait(**speaker);
}

void DialogBgPanel::OnHideDialogPortrait() { SetShown(trans_verticalDraw, false); }

void DialogBgPanel::OnChangeDialogBG(const core::BoxedArray& args) {
  const auto* path = core::ArgAt<std::string>(args, 0);
  if (!path) return;
  img_specialBG->SetSpritePath(*path);
  img_specialBG->gameObject().SetActive(true);
}

void DialogBgPanel::Update(float) {
  // Before finishMove is set the portrait may still be waiting for a tap with no dialog panel
  // open, so that state must not close the screen.
  if (closed || !finishMove || DialogManager::Instance().AnyDialogPanelOpen()) return;
  ui::PanelManager::Instance().ClosePanel(this);
}

void DialogBgPanel::Clear() {
  PanelBase::Clear();
  portraitMove = true;
  finishMove = false;
  DialogManager::Instance().curDialogNPCId = 0;
  if (img_specialBG) img_specialBG->gameObject().SetActive(false);
}

void DialogBgPanel::OnClose() {
  // Read before the base call, which may change it, so the story flags below are reset only when
  // an open panel closes.
  const bool wasOpen = !closed;
  PanelBase::OnClose();
  DialogManager::Instance().OnBgPanelClose(this);
  p = nullptr;
  FinishMoveAction = nullptr;
  if (wasOpen) {
    // A story talk and its skip end with the dialog screen.
    auto& npcs = NPCManager::Instance();
    npcs.storyProcessing = false;
    npcs.jumpStory = false;
  }
}

RUINCITY_PANEL(DialogBgPanel)

}  // namespace world
