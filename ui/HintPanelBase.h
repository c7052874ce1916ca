#pragma once
// What the message and confirmation panels share: [HintData], the message text, the OK button
// (its callback runs, then the panel closes) and its caption. The panels differ in what counts
// as no OK caption (then "确定" shows): only an empty one, or also one of white space only.
#include "engine/Button.h"
#include "engine/Text.h"
#include "ui/HintData.h"
#include "ui/PanelBase.h"

#include <string>

namespace ui {

class HintPanelBase : public PanelBase {
 public:
  enum class CaptionRule { DefaultWhenEmpty, DefaultWhenBlank };

  HintData hintData;
  engine::Button* btn_ok = nullptr;
  engine::Text* txt_content = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  // Base opening, then RegisterBtnClick and ShowDetail.
  void OnOpenIng() override;

  // Wires btn_ok to OnOkClick.
  virtual void RegisterBtnClick();
  // The message and the OK caption, through the language lookup.
  virtual void ShowDetail();
  void OnOkClick();

 protected:
  explicit HintPanelBase(CaptionRule okRule) : okRule_(okRule) {}
  // The caption, or `fallback` when it counts as none under `rule`.
  static std::string CaptionOr(const std::string& caption, const char* fallback, CaptionRule rule);

 private:
  CaptionRule okRule_;
};

}  // namespace ui
