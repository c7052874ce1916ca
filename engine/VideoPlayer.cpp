/*
 * Simulates video playback with a clock: a clip supplies only a duration, and Update adds real
 * frame time until that duration is reached. SetClip loads the clip and resets the clock, Play and
 * Pause switch the clock on and off, and Draw emits a flat quad whether or not the clip is
 * playing.
 */
#include "engine/VideoPlayer.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

namespace engine {

VideoClip VideoClip::Parse(std::string_view json, std::string_view file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(fmt::format("video clip {}: {}", file, e.what()));
  }
  if (!doc.is_object() || !doc.contains("duration") || !doc["duration"].is_number())
    throw std::runtime_error(fmt::format("video clip {}: expected {{\"duration\": seconds}}", file));
  double d = doc["duration"].get<double>();
  if (!std::isfinite(d) || d < 0) throw std::runtime_error(fmt::format("video clip {}: bad duration", file));
  return {static_cast<float>(d)};
}

void VideoClip::RegisterLoader(Resources& resources) {
  resources.RegisterLoader<VideoClip>(
      {".video.json"}, [](const AssetFile& f) { return std::make_shared<VideoClip>(Parse(f.bytes, f.file)); });
}

bool VideoPlayer::SetClip(std::string_view path) {
  Resources& res = GetEngine().GetResources();
  // Registered on first use, since Load needs a loader for the type.
  if (!res.HasLoader<VideoClip>()) VideoClip::RegisterLoader(res);
  clip_ = res.Load<VideoClip>(path);
  // The path is kept even when loading fails, so Dump still shows what was asked for.
  clipPath_ = std::string(path);
  time_ = 0;
  playing_ = false;
  if (!clip_) log::Warn("{}: no video clip at \"{}\"", gameObject().Path(), path);
  return clip_ != nullptr;
}

void VideoPlayer::Play() {
  if (!clip_) {
    log::Warn("{}: video Play without a clip", gameObject().Path());
    return;
  }
  if (time_ >= clip_->duration) time_ = 0;
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0;
}

void VideoPlayer::Awake() {
  // Starts only a clip that is already set by now; a later SetClip leaves playback stopped.
  if (playOnAwake && clip_) Play();
}

void VideoPlayer::Update(float) {
  if (!playing_ || !clip_) return;
  float dt = GetEngine().GetTime().UnscaledDeltaTime();
  // A frame without elapsed time changes nothing, except that a zero-length clip goes on and ends
  // at its first update.
  if (!(dt > 0) && clip_->duration > 0) return;
  time_ += dt > 0 ? dt : 0;
  if (time_ < clip_->duration) return;
  if (isLooping && clip_->duration > 0) {
    // Keeps the overshoot: with a duration of 2.5, a time of 2.7 becomes 0.2. A frame that spans
    // several rounds still raises onEnd once.
    time_ = std::fmod(time_, clip_->duration);
  } else {
    time_ = clip_->duration;
    playing_ = false;
  }
  // Comes last, when the time and the playing flag are settled, so a handler may call Play or
  // SetClip without being overwritten here.
  onEnd.Invoke(*this);
}

void VideoPlayer::Draw(const DrawCommand& base, DrawList& out) {
  if (!clip_) return;
  DrawCommand c = base;
  c.kind = DrawKind::Image;
  c.sprite = nullptr;
  // Only the alpha comes from the base colour, so fading still works on the placeholder.
  c.color = Color{0.1f, 0.1f, 0.12f, base.color.a};
  out.commands.push_back(c);
}

void VideoPlayer::Bind(LayoutBinder& b) {
  Graphic::Bind(b);
  b.Setting("isLooping", isLooping);
  b.Setting("playOnAwake", playOnAwake);
  std::string path;
  if (b.Setting("clip", path) && !path.empty()) SetClip(path);
}

void VideoPlayer::Dump(nlohmann::json& out) const {
  Graphic::Dump(out);
  out["clip"] = clipPath_;
  out["playing"] = playing_;
  out["time"] = time_;
}

}  // namespace engine
