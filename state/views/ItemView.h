#pragma once
// The base of every item cell: [item record]. Shows the row's icon ("icon/item/" + Icon), its
// name and, when the item has a durability, the durability bar. Every element is optional. The
// record is read at every refresh, so a cell showing a knapsack slot follows it. A click on
// `btn` opens the item tip (ItemTipsPanel) on layer 4 with the record.
#include "config/rows/ItemSetting.h"
#include "core/BoxedValue.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "state/records/ItemData.h"
#include "ui/SingleViewBase.h"

namespace state {

class ItemView : public ui::SingleViewBase {
 public:
  Ptr<ItemData> data;
  const cfg::item::ItemSetting* setting = nullptr;
  // The row's Type (0 without a row).
  int32_t type = 0;
  engine::Image* bg = nullptr;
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
};

// The item record of a panel or view argument (null for anything else).
Ptr<ItemData> ItemArg(const core::BoxedArray& args, size_t index);
// A list of item records (an award list) of a panel argument (empty for anything else).
List<Ptr<ItemData>> ItemListArg(const core::BoxedArray& args, size_t index);
// The item table row of an id (null without the tables or the row).
const cfg::item::ItemSetting* FindItemRow(int32_t settingId);

}  // namespace state
