#pragma once
// One sound effect: a pooled view with its own sound source that plays its clip once and closes
// itself after the clip's length. Arguments: [position (Vec3), clip (shared_ptr<const AudioClip>)].
#include "engine/AudioOutput.h"
#include "ui/FinishKillEffect.h"

#include <memory>

namespace ui {

class AudioClipView : public FinishKillEffect {
 public:
  // Its own sound source (0 without audio output).
  int source = 0;
  static constexpr float kUnknownLength = 1.f;
  std::shared_ptr<const engine::AudioClip> clip;

  // Makes the audio manager play its effects through pooled AudioClipViews.
  static void Install();

  void Init(const core::BoxedArray& args) override;
  void OnClose() override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace ui
