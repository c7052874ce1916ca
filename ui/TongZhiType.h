#pragma once
// The kinds of notices: Common (a text line), Consume (an item gained or lost).
#include <cstdint>
#include <string>

namespace ui {

enum class TongZhiType : int { None = 0, Common = 1, Consume = 2 };

// What a Consume notice shows: the item's icon path, its name (a text id, translated when shown)
// and the amount (above 0: gained). The item's owner fills it in.
struct ConsumeNotice {
  std::string iconPath;
  std::string name;
  int64_t num = 0;
};

}  // namespace ui
