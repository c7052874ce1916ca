#pragma once
// Stand-in for a video player: a clip asset gives the length, Play runs it on real (unscaled)
// frame time, and onEnd fires when it reaches its end (every time round when it loops). It draws
// a dark placeholder quad over its rectangle while it has a clip.
//
// Clip asset ("<path>.video.json", loaded through Resources): {"duration": 12.5}
#include "engine/Event.h"
#include "engine/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources;

struct VideoClip {
  float duration = 0;
  // Throws std::runtime_error with the reason when the asset is not valid.
  static VideoClip Parse(std::string_view json, std::string_view file);
  static void RegisterLoader(Resources& resources);
};

class VideoPlayer : public Graphic {
 public:
  bool isLooping = false;
  bool playOnAwake = false;

  // Loads the clip at a resource path; false (and a warning) when it is missing. Stops playback.
  bool SetClip(std::string_view path);
  const VideoClip* Clip() const { return clip_.get(); }
  const std::string& ClipPath() const { return clipPath_; }

  void Play();  // from where it stopped or paused; from the start after the end
  void Pause();
  void Stop();  // back to the start
  bool IsPlaying() const { return playing_; }
  float Time() const { return time_; }

  Event<VideoPlayer&> onEnd{this};

  void Awake() override;
  void Update(float dt) override;
  void Draw(const DrawCommand& base, DrawList& out) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  std::shared_ptr<VideoClip> clip_;
  std::string clipPath_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
