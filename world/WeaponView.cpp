/*
 * Draws one weapon cell from a WeaponData copied in Init. Opening then takes one of two paths: a
 * knapsack slot supplies icon and durability, while bare hands use the weapon row's icon and hide
 * the bar. The name comes from the weapon row on both paths.
 */
#include "world/WeaponView.h"

#include <string>

#include "config/DataTable.h"
#include "engine/LayoutBinder.h"
#include "ui/UiHooks.h"

namespace world {

void WeaponView::Bind(engine::LayoutBinder& b) {
  b.Required("icon", icon);
  b.Required("trans_naiJiu", trans_naiJiu);
  b.Required("img_naiJiuBar", img_naiJiuBar);
  b.Optional("txt_naiJiu", txt_naiJiu);
  b.Required("txt_name", txt_name);
}

void WeaponView::Init(const core::BoxedArray& args) {
  SingleViewBase::Init(args);
  const WeaponData* data = core::ArgAt<WeaponData>(args, 0);
  // An empty WeaponData replaces any weapon the cell held before.
  weaponData = data ? *data : WeaponData{};
}

void WeaponView::OnOpenIng() {
  SingleViewBase::OnOpenIng();
  const auto& slot = weaponData.itemData;
  if (slot) {
    const auto* row = slot->itemSetting.Row();
    // The slot's own row may be unset; the item table is then searched by settingId, if loaded.
    if (!row && cfg::DataTable::table) row = cfg::DataTable::table->TbItem().GetOrDefault(slot->settingId);
    icon->SetSpritePath(row ? "icon/item/" + row->Icon : std::string());
    trans_naiJiu->SetActive(true);
    // The test avoids dividing by zero, and the casts keep the fraction: 30 of 40 fills 0.75,
    // where integer division would give 0.
    img_naiJiuBar->SetFillAmount(slot->maxNaiJiu > 0 ? float(slot->naiJiu) / float(slot->maxNaiJiu) : 0.0f);
    if (txt_naiJiu) ui::SetText(txt_naiJiu, std::to_string(slot->naiJiu) + "/" + std::to_string(slot->maxNaiJiu));
  } else {
    icon->SetSpritePath(weaponData.weaponSetting ? "icon/item/" + weaponData.weaponSetting->Icon : std::string());
    trans_naiJiu->SetActive(false);
  }
  ui::SetText(txt_name, weaponData.weaponSetting ? std::string(weaponData.weaponSetting->Name) : std::string());
}

}  // namespace world
