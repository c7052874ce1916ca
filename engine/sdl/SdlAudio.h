#pragma once
// Sound on SDL2_mixer. Each source (music, ambient loops) owns one reserved mixer channel with its
// own volume and mute; one-shot effects share the other channels, many at once, and the oldest is
// cut when all are busy. Clips are decoded once and kept by file. A clip whose file is missing or
// unreadable plays as silence (logged once), and without an audio device everything is silent.
#include "engine/AudioOutput.h"

#include <functional>
#include <map>
#include <set>
#include <string>

struct Mix_Chunk;

namespace engine {
class IFileSource;
}

namespace engine::sdl {

class SdlAudio : public IAudioOutput {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no audio device could be opened (silent mode).
  bool Enabled() const { return open_; }
  // Where clip files are read from (the engine's resource source).
  void SetFileSource(std::function<IFileSource*()> source) { source_ = std::move(source); }

  int CreateSource() override;
  void DestroySource(int source) override;
  void Play(int source, const AudioClip& clip, bool loop) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;
  void SetMute(int source, bool mute) override;
  bool IsPlaying(int source) override;
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void StopAllOneShots() override;
  float ClipLength(const AudioClip& clip) override;

  // One-shots playing now.
  int OneShotsPlaying() const;

 private:
  struct Source {
    int channel = -1;
    float volume = 1;
    bool mute = false;
  };
  // The decoded clip, null when it has no readable file (silence).
  Mix_Chunk* Chunk(const AudioClip& clip);
  void ApplyVolume(const Source& s);
  void Reserve(int sourceChannels);

  bool open_ = false;
  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
  int sourceChannels_ = 0;  // channels 0 .. sourceChannels_-1 belong to sources
  int oneShotChannels_ = 32;
  std::function<IFileSource*()> source_;
  std::map<int, Source> sources_;
  std::set<int> freeChannels_;
  int next_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace engine::sdl
