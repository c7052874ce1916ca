#pragma once
// One active buff of the top bar's row: [buff record]. Its name, the view as wide as the name
// plus `offset`; a click shows the buff's description in a tip.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/BuffData.h"
#include "ui/SingleViewBase.h"

namespace state {

class SingleBuffView : public ui::SingleViewBase {
 public:
  Ptr<BuffData> buff;
  engine::Button* btn = nullptr;
  engine::Text* txt = nullptr;
  engine::Transform* rect = nullptr;
  float offset = 30;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void RefreshBuffNameShow();
};

}  // namespace state
