#pragma once
// The judging of an ended run: [RunEnd]. The ending's title, and its text typed out at 0.1 s per
// character (the first step shows nothing; at most one step a frame). The skip button comes 3 s
// after the opening; it alone shows the whole text, stops the music and shows the confirm, which
// goes on to the result screen.
#include <string>

#include "engine/Button.h"
#include "engine/Text.h"
#include "run/RunEnd.h"
#include "ui/PanelBase.h"

namespace run {

class JudgePanel : public ui::PanelBase {
 public:
  RunEnd end;
  engine::Text* txt_label = nullptr;
  engine::Text* txt = nullptr;
  engine::Button* btn_confirm = nullptr;
  engine::Button* btn_jump = nullptr;
  engine::Text* txt_jump = nullptr;

  std::string curContent;
  int curTxtWordIndex = 0;
  float txtWordTimer = 0;
  float txtSpeed = 0.1f;
  bool startFlowTxt = false;

  bool waitShowJump = false;
  float waitShowJumpTimer = 0;
  float waitShowJumpTime = 3.0f;

  // The first `count` characters (code points) of the text.
  static std::string FirstCharacters(const std::string& text, int count);

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  void Update(float dt) override;

 private:
  void OnJump();
  void OnConfirm();
  int contentLength = 0;
};

}  // namespace run
