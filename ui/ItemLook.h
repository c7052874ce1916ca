#pragma once
// What the framework's item cells and toasts read of an item, through UiHooks until the item
// records and the item table plug in: the record (setting id and count) and the table row
// (icon below "icon/item/", name and description, Chinese text ids). A boxed ItemRef (or a
// shared_ptr to one, which a cell then follows) is read directly.
#include <cstdint>
#include <string>

namespace ui {

struct ItemRef {
  int32_t settingId = 0;
  int64_t num = 0;
  int32_t naiJiu = 0;
  int32_t maxNaiJiu = 0;  // 0 or less: no durability
};

struct ItemLook {
  std::string icon;
  std::string name;
  std::string des;
};

// The same for a property value and its table row.
struct PropertyRef {
  int32_t id = 0;
  int64_t num = 0;
  int64_t limit = 0;  // 0 or less: none
};

struct PropertyLook {
  std::string icon;
  std::string name;
  std::string des;
  bool showLimit = false;
};

}  // namespace ui
