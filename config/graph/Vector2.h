#pragma once
// A pair of floats as the story graphs store their ranges (x lowest, y highest).

namespace cfg {

struct Vector2 {
  float x = 0;
  float y = 0;
};

}  // namespace cfg
