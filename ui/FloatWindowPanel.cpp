/*
 * Runs a toast as a coroutine: Init stores the text, OnOpenIng restores full opacity and starts
 * ShowTips, and ShowTips waits, fades and closes the panel. The handle in tips_ ties these steps
 * together, since both a new showing and Clear stop the running coroutine through it.
 */
#include "ui/FloatWindowPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/TweenHelpers.h"
#include "ui/PanelManager.h"
#include "ui/UiHooks.h"

namespace ui {

namespace {
constexpr float kFadeTime = 0.5f;
}

void FloatWindowPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("txt_content", txt_content);
  img_ = b.Object().GetComponent<engine::Image>();
}

void FloatWindowPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const std::string* s = core::ArgAt<std::string>(args, 0);
  str_content = s ? *s : std::string();
}

void FloatWindowPanel::OnOpenIng() {
  PanelBase::OnOpenIng();
  // A reused instance starts opaque again.
  if (img_) {
    // A fade still running would go on lowering the alpha that the next line sets.
    engine::tween::Kill(*img_);
    img_->SetAlpha(1);
  }
  engine::tween::Kill(*txt_content);
  txt_content->SetAlpha(1);
  SetText(txt_content, str_content);
  engine::CoroutineScheduler* s = engine::CoroutineScheduler::Current();
  if (!s) {
    engine::log::Error("FloatWindowPanel: no coroutine scheduler; the toast closes at once");
    PanelManager::Instance().ClosePanel(this);
    return;
  }
  // A toast shown again while it is up starts its time afresh: the earlier timer must not close it.
  s->Stop(tips_);
  tips_ = s->Start(*this, ShowTips(engine::Handle<engine::GameObject>(&gameObject()), showTime),
                   "FloatWindowPanel.ShowTips");
}

void FloatWindowPanel::Clear() {
  PanelBase::Clear();
  if (engine::CoroutineScheduler* s = engine::CoroutineScheduler::Current()) s->Stop(tips_);
  tips_ = {};
}

// With the default wait the toast lasts 1 s: 0.5 s shown and 0.5 s fading. After each wait self is
// tested before any member is used, because the panel's object may have been destroyed meanwhile.
engine::Task FloatWindowPanel::ShowTips(engine::Handle<engine::GameObject> self, float wait) {
  co_await engine::WaitForSecondsUnscaled(wait);
  if (!self) co_return;
  if (img_) engine::tween::Fade(*img_, 0, kFadeTime).SetUnscaled();
  engine::tween::Fade(*txt_content, 0, kFadeTime).SetUnscaled();
  co_await engine::WaitForSecondsUnscaled(kFadeTime);
  if (!self) co_return;
  PanelManager::Instance().ClosePanel(this);
}

RUINCITY_PANEL(FloatWindowPanel)

}  // namespace ui
