#pragma once
// The base of every item cell: [item record]. Shows the row's icon ("icon/item/" + Icon), its
// name and, when the item has a durability, the durability bar. Every element is optional. The
// record is read through UiHooks at every refresh, so a cell showing a knapsack slot follows it.
// A click on `btn` opens the item tip (ItemTipsPanel) on layer 4 with the record.
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "ui/ItemLook.h"
#include "ui/SingleViewBase.h"

#include <optional>

namespace ui {

class ItemView : public SingleViewBase {
 public:
  core::BoxedValue data;
  std::optional<ItemLook> setting;
  engine::Image* icon = nullptr;
  engine::Text* txt_name = nullptr;
  engine::Transform* trans_naiJiu = nullptr;
  engine::Image* bar_naiJiu = nullptr;
  engine::Button* btn = nullptr;

  void Bind(engine::LayoutBinder& b) override;
  void Init(const core::BoxedArray& args) override;
  void OnOpenIng() override { RefreshShow(); }
  virtual void RegisterBtnFunction();
  virtual void RefreshShow();

  // The record as it is now (nothing for a missing or unreadable record).
  std::optional<ItemRef> Record() const;
};

}  // namespace ui
