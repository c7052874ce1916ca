#pragma once
// Frame time. The engine advances it once per frame with the real (unscaled) frame time.
#include <cstdint>

namespace engine {

class Time {
 public:
  float DeltaTime() const { return delta_; }  // scaled and capped
  float UnscaledDeltaTime() const { return unscaledDelta_; }
  double TimeSinceStart() const { return time_; }  // scaled
  double UnscaledTime() const { return unscaledTime_; }
  int64_t FrameCount() const { return frames_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  int TargetFrameRate() const { return targetFps_; }
  void SetTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }
  float TargetFrameSeconds() const { return 1.f / float(targetFps_); }
  // The longest scaled step one frame may take (a stalled frame does not jump the game).
  float MaximumDeltaTime() const { return maxDelta_; }
  void SetMaximumDeltaTime(float s) { maxDelta_ = s > 0 ? s : maxDelta_; }

  void Advance(float unscaledDt) {
    if (!(unscaledDt >= 0)) unscaledDt = 0;  // also catches NaN
    unscaledDelta_ = unscaledDt;
    float capped = unscaledDt > maxDelta_ ? maxDelta_ : unscaledDt;
    delta_ = capped * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += delta_;
    ++frames_;
  }

 private:
  float delta_ = 0, unscaledDelta_ = 0;
  double time_ = 0, unscaledTime_ = 0;
  int64_t frames_ = 0;
  float timeScale_ = 1;
  int targetFps_ = 60;
  float maxDelta_ = 1.f / 3.f;
};

}  // namespace engine
