#pragma once
// The kinds of black fades: Open (black to clear), Close (clear to black), PingPong (clear to
// black to clear).
namespace ui {
enum class BlackMaskType : int { None = 0, Open = 1, Close = 2, PingPong = 3 };
}  // namespace ui
