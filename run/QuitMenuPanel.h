#pragma once
// The in-run menu (layer 3, at most one, never on the title or the talent choice): back to the
// title, settings, give up the run, quit the game, close. It saves nothing itself: the title can
// continue the run left in memory, and each day's progress is saved by the day end.
#include "engine/Button.h"
#include "ui/PanelBase.h"

namespace run {

class QuitMenuPanel : public ui::PanelBase {
 public:
  static constexpr const char* kQuitHint = "退出游戏？(每天的进度会自动保存)";

  engine::Button* btn_backStartPanel = nullptr;
  engine::Button* btn_setting = nullptr;
  engine::Button* btn_giveUp = nullptr;
  engine::Button* btn_quit = nullptr;
  engine::Button* btn_close = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
};

}  // namespace run
