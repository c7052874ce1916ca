#pragma once
// The kinds of notices: Common (a text line), Consume (an item gained or lost).
namespace ui {
enum class TongZhiType : int { None = 0, Common = 1, Consume = 2 };
}  // namespace ui
