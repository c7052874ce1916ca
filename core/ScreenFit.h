#pragma once
// Adapts the UI canvas's scaling to the screen's shape: on a screen squarer than 16:9 the UI
// follows the width (match 0), otherwise the height (match 1). Sits on the UI canvas.
#include "engine/Component.h"

namespace engine {
class Canvas;
}

namespace core {

class ScreenFit : public engine::Component {
 public:
  static inline ScreenFit* I = nullptr;
  static inline float width = 0;
  static inline float height = 0;
  static constexpr float kRatio = 9.f / 16.f;  // 0.5625

  // The canvas whose match factor is set; the canvas on this object when not set.
  engine::Canvas* canvasScaler = nullptr;

  ScreenFit() { I = this; }
  ~ScreenFit() override;

  // The match factor for a screen size: 0 when height / width is above 0.5625, else 1.
  static float MatchFor(float screenWidth, float screenHeight);
  // Stores the screen size and writes the factor when it differs from the current one.
  void Refresh();

  void Awake() override;
  void Start() override { Refresh(); }
};

}  // namespace core
