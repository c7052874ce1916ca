#pragma once
// The top bar's view of the current tutorial task: [task row]. Its text is the task's
// description with have "/" need (have may exceed need). When its task is accomplished it plays
// "taskView_accomplish", fades for 2 s, closes, and the next task is picked.
#include "config/rows/TaskSetting.h"
#include "engine/Animator.h"
#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "ui/SingleViewBase.h"

namespace run {

class SingleTaskView : public ui::SingleViewBase {
 public:
  const cfg::TaskSetting* setting = nullptr;
  engine::Text* txt = nullptr;
  engine::Animator* anim = nullptr;
  engine::CanvasGroup* group = nullptr;
  bool startDisappear = false;
  float disappearTimer = 0;
  const float disappearTime = 2;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshTxtShow(); }
  void Clear() override;
  void Update(float dt) override;

  void RefreshTxtShow();
  void OnAccomplishTask(const core::BoxedArray& args);
};

}  // namespace run
