#pragma once
// Easing curves for tweens: progress t in [0, 1] to eased progress (0 at 0, 1 at 1).
// The default ease of every tween is OutQuad (fast start, gentle stop), as in common tween
// libraries; paths move with Linear.
#include <cmath>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,   // pulls back a little before it starts
  OutBack,  // overshoots a little before it settles
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline float Evaluate(Ease ease, float t) {
  if (!(t > 0.f)) return 0.f;  // NaN too
  if (t >= 1.f) return 1.f;
  constexpr float kPi = 3.14159265358979f;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 1.f - t;
      return 1.f - 4.f * u * u * u;
    }
    case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(t * kPi));
    case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.f;
      return 1.f + u * u * ((kBack + 1.f) * u + kBack);
    }
  }
  return t;
}

}  // namespace engine
