#pragma once
// A sound source on a scene object: plays the clip at `clip` (a resource path, "Audio/Common")
// through the engine's audio output, looped or once, at `volume`. With `playOnEnable` it starts
// whenever the object becomes active and stops when it goes inactive. Without an audio output,
// a clip loader or the clip itself it plays as silence (IsPlaying still tells it was started).
#include "engine/Component.h"

#include <memory>
#include <string>

namespace engine {

struct AudioClip;

class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = true;
  bool playOnEnable = false;

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  float Volume() const { return volume_; }
  void SetVolume(float v);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  int Source();
  int source_ = 0;
  bool playing_ = false;
  float volume_ = 1;
  std::shared_ptr<const AudioClip> loaded_;
  std::string loadedPath_;
};

}  // namespace engine
