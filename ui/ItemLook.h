#pragma once
// What the framework's item cells and toasts read of an item, through UiHooks until the item
// records and the item table plug in: the record (setting id and count) and the table row
// (icon below "icon/item/", name and description, Chinese text ids).
#include <cstdint>
#include <string>

namespace ui {

struct ItemRef {
  int32_t settingId = 0;
  int64_t num = 0;
};

struct ItemLook {
  std::string icon;
  std::string name;
  std::string des;
};

}  // namespace ui
