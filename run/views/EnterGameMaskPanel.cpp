/*
 * Runs a fade whose completion closes the panel and then starts the run with the ids passed at
 * opening.
 */
#include "run/views/EnterGameMaskPanel.h"

#include "engine/LayoutBinder.h"
#include "engine/TweenHelpers.h"
#include "run/SingleGameManager.h"
#include "ui/PanelManager.h"

namespace run {

void EnterGameMaskPanel::Bind(engine::LayoutBinder& b) {
  PanelBase::Bind(b);
  b.Required("img", img);
}

void EnterGameMaskPanel::Init(const core::BoxedArray& args) {
  PanelBase::Init(args);
  const auto* ids = core::ArgAt<std::vector<int32_t>>(args, 0);
  talents = ids ? *ids : std::vector<int32_t>{};
  fade = engine::tween::Fade(*img, 1, kFadeSeconds).SetUnscaled().OnComplete([this] {
    // Clear empties talents, so the ids are copied before the panel closes and the run gets the
    // copy.
    const std::vector<int32_t> chosen = talents;
    ui::PanelManager::Instance().ClosePanel(this);
    SingleGameManager::Instance().StartNewGame(chosen);
  });
}

void EnterGameMaskPanel::Clear() {
  PanelBase::Clear();
  // The completion callback captures this panel; killing the tween keeps a cleared panel from
  // starting a run.
  fade.Kill();
  if (img) img->SetColor(img->GetColor().WithAlpha(0));
  talents.clear();
}

RUINCITY_PANEL(EnterGameMaskPanel)

}  // namespace run
