/*
 * Drives one source of the engine's audio output, created on first use and destroyed with the
 * component. The playing flag follows the calls to Play and Stop, not the sound itself, so a clip
 * that runs out does not clear it.
 */
#include "engine/AudioSource.h"

#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/LayoutBinder.h"
#include "engine/Resources.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

int AudioSource::Source() {
  IAudioOutput* out = GetEngine().Audio();
  if (!out) return 0;
  if (source_ == 0) {
    source_ = out->CreateSource();
    // A volume set before the source existed reaches the output here.
    out->SetVolume(source_, volume_);
  }
  return source_;
}

void AudioSource::Play() {
  if (clip.empty()) return;
  Resources& res = GetEngine().GetResources();
  // The clip is looked up again only when its path changes. A failed lookup is remembered as null,
  // so playing the same path again does not retry it.
  if (loadedPath_ != clip) {
    loadedPath_ = clip;
    loaded_ = res.HasLoader<AudioClip>() && res.Exists<AudioClip>(clip) ? res.Load<AudioClip>(clip) : nullptr;
  }
  playing_ = true;
  const int s = Source();
  if (loaded_ && s != 0) GetEngine().Audio()->Play(s, *loaded_, loop);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (IAudioOutput* out = GetEngine().Audio(); out && source_ != 0) out->Stop(source_);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (IAudioOutput* out = GetEngine().Audio(); out && source_ != 0) out->SetVolume(source_, volume_);
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  if (IAudioOutput* out = GetEngine().Audio(); out && source_ != 0) out->DestroySource(source_);
  // Zero means no source, so the destroyed id is not used again.
  source_ = 0;
}

void AudioSource::Bind(LayoutBinder& b) {
  b.Setting("clip", clip);
  b.Setting("loop", loop);
  b.Setting("playOnEnable", playOnEnable);
  float v = volume_;
  if (b.Setting("volume", v)) volume_ = std::clamp(v, 0.0f, 1.0f);
}

void AudioSource::Dump(nlohmann::json& out) const {
  out["clip"] = clip;
  out["playing"] = playing_;
  out["volume"] = volume_;
}

}  // namespace engine
