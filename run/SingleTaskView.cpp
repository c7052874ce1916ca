/*
 * Shows one task with its progress and retires itself once that task is done. Init stores the row
 * and subscribes, achievement events refresh the count, and a matching accomplish event starts a
 * timer that Update carries to the close.
 */
#include "run/SingleTaskView.h"

#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"
#include "run/TaskManager.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace run {

void SingleTaskView::Bind(engine::LayoutBinder& b) {
  ui::SingleViewBase::Bind(b);
  b.Required("txt", txt);
  // Both are optional, hence the null checks; without them the view still waits out disappearTime.
  b.Optional("anim", anim);
  b.Optional("group", group);
}

void SingleTaskView::Init(const core::BoxedArray& args) {
  ui::SingleViewBase::Init(args);
  // The boxed value is itself a pointer, so ArgAt yields a pointer to it, or null when absent.
  const cfg::TaskSetting* const* row = core::ArgAt<const cfg::TaskSetting*>(args, 0);
  setting = row ? *row : nullptr;
  if (group) group->alpha = 1;
  RegisterEvent(core::TheEventType::AccomplishTask, this, &SingleTaskView::OnAccomplishTask);
  RegisterEvent(core::TheEventType::GetAchievement, this, &SingleTaskView::RefreshTxtShow);
}

void SingleTaskView::Clear() {
  ui::SingleViewBase::Clear();
  startDisappear = false;
  disappearTimer = 0;
  if (group) {
    // Killed before alpha is restored, or a running fade would lower it again.
    engine::tween::Kill(*group);
    group->alpha = 1;
  }
}

void SingleTaskView::RefreshTxtShow() {
  if (!setting) return;
  auto& tasks = TaskManager::Instance();
  txt->SetText(ui::GetLanguageStr(setting->Des) + "(" + std::to_string(tasks.FindAchievementNum(*setting)) + "/" +
               std::to_string(tasks.FindTaskNeedNum(*setting)) + ")");
}

void SingleTaskView::OnAccomplishTask(const core::BoxedArray& args) {
  const cfg::TaskSetting* const* row = core::ArgAt<const cfg::TaskSetting*>(args, 0);
  // Rows are compared by address.
  if (!row || !setting || *row != setting) return;
  disappearTimer = 0;
  startDisappear = true;
  if (anim) anim->Play("taskView_accomplish");
  if (group) engine::tween::Fade(*group, 0.f, disappearTime);
}

void SingleTaskView::Update(float dt) {
  if (!startDisappear) return;
  disappearTimer += dt;
  if (disappearTimer < disappearTime) return;
  startDisappear = false;
  disappearTimer = 0;
  // After closing, no member is touched.
  ui::PanelManager::Instance().CloseSingle(this);
  TaskManager::Instance().GenerateNextTask();
}

RUINCITY_VIEW(SingleTaskView)

}  // namespace run
