/*
 * Plays a sound effect through a view that owns one audio source. The source lives from Awake to
 * OnDestroy, while the clip changes with each Init and is released in OnClose, so a reused view
 * keeps its source.
 */
#include "ui/AudioClipView.h"

#include "core/AuditionManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "ui/PanelManager.h"
#include "ui/UiKindRegistry.h"

namespace ui {

namespace {
// Null without a running engine or audio output; callers test it each time.
engine::IAudioOutput* Output() {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->Audio() : nullptr;
}
}  // namespace

void AudioClipView::Install() {
  core::AuditionManager::SetEffectOpener([](engine::Vec3 position, std::shared_ptr<const engine::AudioClip> c) {
    PanelManager::Instance().OpenSingle<AudioClipView>(nullptr, {position, std::move(c)});
  });
}

void AudioClipView::Awake() {
  if (auto* out = Output()) source = out->CreateSource();
}

void AudioClipView::OnDestroy() {
  if (auto* out = Output(); out && source > 0) out->DestroySource(source);
  source = 0;
}

void AudioClipView::Init(const core::BoxedArray& args) {
  FinishKillEffect::Init(args);
  if (const auto* pos = core::ArgAt<engine::Vec3>(args, 0)) transform().SetPosition(*pos);
  const auto* c = core::ArgAt<std::shared_ptr<const engine::AudioClip>>(args, 1);
  clip = c ? *c : nullptr;
  // Zero time leaves nothing to wait for, and the source is not started.
  if (!clip) {
    totalTime = 0;
    return;
  }
  core::AuditionManager* audio = core::AuditionManager::Instance();
  // Read once per Init, so a later volume change does not reach a sound already playing.
  float volume = audio ? audio->curYinXiaoVoice : 1.f;
  // A clip of unknown length still goes back to the pool.
  totalTime = clip->length > 0 ? clip->length : kUnknownLength;
  if (auto* out = Output(); out && source > 0) {
    out->SetVolume(source, volume);
    out->Play(source, *clip, false);
  }
}

void AudioClipView::OnClose() {
  FinishKillEffect::OnClose();
  // Cuts off a clip that is still sounding when the view closes early.
  if (auto* out = Output(); out && source > 0 && out->IsPlaying(source)) out->Stop(source);
  clip.reset();
}

RUINCITY_VIEW(AudioClipView)

}  // namespace ui
