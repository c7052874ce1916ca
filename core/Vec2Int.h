#pragma once

namespace core {

// Two integers: a grid position, or a range [x, y).
struct Vec2Int {
  int x = 0, y = 0;
  constexpr bool operator==(const Vec2Int&) const = default;
};

}  // namespace core
