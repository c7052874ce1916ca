/*
 * Draws one connector by showing either a straight piece or an elbow and sizing the one shown.
 * Init decides this anew from its arguments at each opening, so a reused view does not keep the
 * earlier choice.
 */
#include "ui/StoryTreeConnectionLine.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"

namespace ui {

void StoryTreeConnectionLine::Bind(engine::LayoutBinder& b) {
  b.Setting("minWidth", minWidth);
  b.Setting("minHeight", minHeight);
  b.Required("rectTrans_heng", rectTrans_heng);
  b.Required("rectTrans_zhe", rectTrans_zhe);
}

void StoryTreeConnectionLine::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  if (const auto* position = core::ArgAt<engine::Vec3>(args, 0)) transform().SetPosition(*position);
  const auto* size = core::ArgAt<engine::Vec2>(args, 1);
  const engine::Vec2 wanted = size ? *size : engine::Vec2{};
  // With minHeight 16, a height of 10 gives a straight piece 16 high, while exactly 16 already
  // gives the elbow.
  const bool straight = wanted.y < static_cast<float>(minHeight);
  rectTrans_heng->gameObject().SetActive(straight);
  rectTrans_zhe->gameObject().SetActive(!straight);
  if (straight)
    rectTrans_heng->SetSizeDelta({wanted.x, static_cast<float>(minHeight)});
  else
    rectTrans_zhe->SetSizeDelta(wanted);
}

RUINCITY_VIEW(StoryTreeConnectionLine)

}  // namespace ui
