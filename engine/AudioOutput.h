#pragma once
// Seam: sound output. Sources are long-lived players (background music, an ambient loop,
// footsteps) with loop, volume and mute; one-shot effects play and forget, many at once.
#include <string>

namespace engine {

// An audio clip asset: where its data is and how long it lasts.
struct AudioClip {
  std::string path;  // resource path without extension, "Audio/Click"
  std::string file;  // file inside the asset source
  float length = 0;  // seconds
};

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual int CreateSource() = 0;  // returns a source id > 0
  virtual void DestroySource(int source) = 0;
  virtual void Play(int source, const AudioClip& clip, bool loop) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;  // 0..1
  virtual void SetMute(int source, bool mute) = 0;
  virtual bool IsPlaying(int source) = 0;
  virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
  virtual void StopAllOneShots() = 0;
  // Length in seconds as the backend knows it (decoded data); clip.length when it knows nothing more.
  virtual float ClipLength(const AudioClip& clip) { return clip.length; }
};

}  // namespace engine
