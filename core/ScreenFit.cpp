/*
 * Picks the canvas's match factor from the screen's shape and publishes the last measured size in
 * statics.
 */
#include "core/ScreenFit.h"

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace core {

ScreenFit::~ScreenFit() {
  // Destroying an older instance leaves a newer one registered.
  if (I == this) I = nullptr;
}

float ScreenFit::MatchFor(float screenWidth, float screenHeight) {
  if (screenWidth <= 0) return 1;
  // 1920x1080 is exactly 0.5625 and gives 1; 1920x1200 is 0.625 and gives 0.
  return screenHeight / screenWidth > kRatio ? 0.f : 1.f;
}

void ScreenFit::Awake() {
  if (!canvasScaler) canvasScaler = gameObject().GetComponent<engine::Canvas>();
}

void ScreenFit::Refresh() {
  engine::Vec2 screen = GetEngine().ScreenSize();
  width = screen.x;
  height = screen.y;
  if (!canvasScaler) canvasScaler = gameObject().GetComponent<engine::Canvas>();
  if (!canvasScaler) return;
  float match = MatchFor(width, height);
  if (canvasScaler->MatchWidthOrHeight() != match) canvasScaler->SetMatchWidthOrHeight(match);
}

}  // namespace core
