#pragma once
// A button that runs one action when the pointer enters it and another when it leaves (the
// in-run menus show and hide their tips with it).
#include "engine/Button.h"

#include <functional>

namespace ui {

class OnExitBtnView : public engine::Button {
 public:
  std::function<void()> onAction;
  std::function<void()> exitAction;
  void OnPointerEnter(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;
};

}  // namespace ui
