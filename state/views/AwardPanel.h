#pragma once
// What the player has just received: [list of item records], one award cell per item in list
// order. It closes through its empty-area button.
#include "core/BoxedValue.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/PanelBase.h"

#include <vector>

namespace state {

class AwardPanel : public ui::PanelBase {
 public:
  List<Ptr<ItemData>> award;
  engine::Transform* trans_grid = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
};

}  // namespace state
