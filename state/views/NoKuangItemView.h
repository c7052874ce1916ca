#pragma once
// A frameless item row: [item record, optional count text]. Its line reads the item's name, "X"
// and the record's count, or "X" and the text when one is given; it refreshes whenever an item
// is gained or lost.
#include <string>

#include "engine/Text.h"
#include "state/views/ItemView.h"

namespace state {

class NoKuangItemView : public ItemView {
 public:
  engine::Text* txt_num = nullptr;
  std::string numStr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void RefreshShow() override;
  void Clear() override;
  void OnLoseOrGetItem(const core::BoxedArray& args);
};

}  // namespace state
