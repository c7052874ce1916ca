/*
 * Shows one gift on the bond bar: the item's icon and the affection its stage needs. Init reads
 * the values, with 0 or false for missing ones, and OnOpenIng draws them.
 */
#include "world/views/NPCGiftView.h"

#include <string>

#include "config/DataTable.h"
#include "engine/LayoutBinder.h"
#include "ui/UiKindRegistry.h"

namespace world {

void NPCGiftView::Bind(engine::LayoutBinder& b) {
  b.Required("icon_item", icon_item);
  b.Required("img_haoGan", img_haoGan);
  b.Required("txt_haoGan", txt_haoGan);
}

void NPCGiftView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  itemId = core::ArgAt<int32_t>(args, 0) ? *core::ArgAt<int32_t>(args, 0) : 0;
  haoGanNum = core::ArgAt<int32_t>(args, 1) ? *core::ArgAt<int32_t>(args, 1) : 0;
  reachedHaoGan = core::ArgAt<bool>(args, 2) && *core::ArgAt<bool>(args, 2);
  gotItem = core::ArgAt<bool>(args, 3) && *core::ArgAt<bool>(args, 3);
}

void NPCGiftView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  const cfg::Tables* tables = cfg::DataTable::table.get();
  const auto* row = tables ? tables->TbItem().GetOrDefault(itemId) : nullptr;
  // An unknown item id, or tables that are not loaded, gives an empty sprite path.
  icon_item->SetSpritePath(row ? "icon/item/" + row->Icon : std::string());
  txt_haoGan->SetText(std::to_string(haoGanNum));
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
  // The two colours are independent: a stage reached with its gift not yet taken shows a white
  // affection image beside a black icon.
  icon_item->SetColor(gotItem ? white : black);
  img_haoGan->SetColor(reachedHaoGan ? white : black);
}

RUINCITY_VIEW(NPCGiftView)

}  // namespace world
