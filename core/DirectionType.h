#pragma once

namespace core {

// A move direction on the screen grid.
enum class DirectionType : int { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace core
