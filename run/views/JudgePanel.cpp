/*
 * Types out the ending's text over time and then leads on to the result screen. Init resolves the
 * title and text from the ending type, OnOpenIng resets both timers, and Update drives the typing
 * and the delayed skip button independently. OnJump ends both at once and reveals the confirm
 * button, which OnConfirm answers.
 */
#include "run/views/JudgePanel.h"

#include "core/AuditionManager.h"
#include "engine/LayoutBinder.h"
#include "engine/Utf8.h"
#include "run/JudgeManager.h"
#include "run/SingleGameManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace run {

std::string JudgePanel::FirstCharacters(const std::string& text, int count) {
  size_t pos = 0;
  // Steps over whole code points, so the cut cannot split a multi-byte character; a count beyond
  // the end gives the whole text.
  for (int i = 0; i < count && pos < text.size(); ++i) engine::utf8::Next(text, pos);
  return text.substr(0, pos);
}

void JudgePanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("txt_label", txt_label);
  b.Required("txt", txt);
  b.Required("btn_confirm", btn_confirm);
  b.Required("btn_jump", btn_jump);
  b.Optional("txt_jump", txt_jump);
  b.Setting("txtSpeed", txtSpeed);
  b.Setting("waitShowJumpTime", waitShowJumpTime);
}

void JudgePanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const RunEnd* given = core::ArgAt<RunEnd>(args, 0);
  end = given ? *given : RunEnd{};
  auto& judge = JudgeManager::Instance();
  ui::SetText(txt_label, judge.ResLabel(end.type));
  curContent = ui::GetLanguageStr(judge.ResContent(end.type));
  contentLength = static_cast<int>(engine::utf8::Length(curContent));
  addBtnListener(btn_confirm, [this] { OnConfirm(); });
  addBtnListener(btn_jump, [this] { OnJump(); });
}

void JudgePanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  waitShowJumpTimer = 0;
  waitShowJump = true;
  txtWordTimer = 0;
  curTxtWordIndex = 0;
  startFlowTxt = true;
}

void JudgePanel::Update(float dt) {
  if (closed) return;
  if (startFlowTxt) {
    // The index runs from 0 through contentLength inclusive: a text of 3 characters shows 0, 1, 2
    // and 3 of them, and typing ends at index 4.
    if (curTxtWordIndex > contentLength) {
      startFlowTxt = false;
      return;
    }
    txtWordTimer += dt;
    if (txtWordTimer >= txtSpeed) {
      txt->SetText(FirstCharacters(curContent, curTxtWordIndex));
      // The timer restarts from zero and drops the excess: at 0.1 s per step and 0.04 s frames, a
      // step comes every third frame.
      txtWordTimer = 0;
      curTxtWordIndex += 1;
    }
  }
  if (waitShowJump) {
    waitShowJumpTimer += dt;
    if (waitShowJumpTimer >= waitShowJumpTime) {
      waitShowJump = false;
      btn_jump->gameObject().SetActive(true);
      if (txt_jump) txt_jump->gameObject().SetActive(true);
    }
  }
}

void JudgePanel::OnJump() {
  // Stops the pending reveal too, so Update cannot bring the skip button back after it is hidden
  // here.
  waitShowJump = false;
  btn_jump->gameObject().SetActive(false);
  if (txt_jump) txt_jump->gameObject().SetActive(false);
  txt->SetText(curContent);
  startFlowTxt = false;
  btn_confirm->gameObject().SetActive(true);
  if (auto* audio = core::AuditionManager::Instance()) audio->StopBGM();
}

void JudgePanel::OnConfirm() {
  // The ending is copied first, so the result screen does not depend on the panel's state after
  // closing.
  const RunEnd ended = end;
  ui::PanelManager::Instance().ClosePanel(this);
  SingleGameManager::Instance().OpenResultPanel(ended);
}

void JudgePanel::Clear() {
  PanelBase::Clear();
  startFlowTxt = false;
  curTxtWordIndex = 0;
  txtWordTimer = 0;
  waitShowJump = false;
  waitShowJumpTimer = 0;
  if (btn_jump) btn_jump->gameObject().SetActive(false);
  if (txt_jump) txt_jump->gameObject().SetActive(false);
  if (btn_confirm) btn_confirm->gameObject().SetActive(false);
  if (txt) txt->SetText("");
}

RUINCITY_PANEL(JudgePanel)

}  // namespace run
