#pragma once
// An item cell with its count, refreshed whenever any item is gained or lost: [item record]. The
// count is always the cell's own record's.
#include "engine/Text.h"
#include "state/views/ItemView.h"

namespace state {

class WithCountItemView : public ItemView {
 public:
  engine::Text* txt_count = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void RefreshShow() override;
  void OnLoseOrGetItem(const core::BoxedArray& args);
};

}  // namespace state
