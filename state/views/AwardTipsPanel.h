#pragma once
// The award list of a task as a tip: [list of item records, 2D point]. One award cell per item
// under `grid`; the box takes the grid's size, is placed at the point and kept inside the view.
#include "core/BoxedValue.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/EmptyClosePanel.h"
#include "ui/TipBox.h"

#include <vector>

namespace state {

class AwardTipsPanel : public ui::EmptyClosePanel, public ui::TipBox {
 public:
  List<Ptr<ItemData>> itemList;
  engine::Transform* grid = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override;
  void Clear() override;
  virtual void SetHeight();
  void ShowDetail();
  void ShowPos();
};

}  // namespace state
