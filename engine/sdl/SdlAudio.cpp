/*
 * Maps numbered sources and one-shot effects onto mixer channels, and keeps decoded clips in a
 * cache. The low channels are handed out one per source and the block above them forms the
 * one-shot group. Play, PlayOneShot and ClipLength all fetch their sound through Chunk, which
 * reads and decodes on first use. Without a device sources still get ids, but their channel stays
 * -1 and calls on them make no sound.
 */
#include "engine/sdl/SdlAudio.h"

#include "engine/AssetPath.h"
#include "engine/FileSource.h"
#include "engine/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {
constexpr int kOneShotGroup = 1;
// NaN counts as silence, since clamp would let it through; 0.5 gives 64 of MIX_MAX_VOLUME's 128.
int MixVolume(float v) { return int(std::lround(std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::Warn("no audio: {}", SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::Warn("no audio device, the game stays silent: {}", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Uint16 format = 0;
  // The device may differ from what was asked for, so the real format is read back; ClipLength
  // depends on it.
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = int(SDL_AUDIO_BITSIZE(format) / 8);
  Reserve(16);
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Channels stop before their chunks are freed, and the chunks are freed while the mixer is still
  // open.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  chunks_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Grows the source block and moves the one-shot group up behind it. Reserve(16) gives sources
// channels 0 to 15 and one-shots 16 to 47; Reserve(32) makes that 0 to 31 and 32 to 63. Reserved
// channels are skipped when the mixer picks a free one itself.
void SdlAudio::Reserve(int sourceChannels) {
  for (int ch = sourceChannels_; ch < sourceChannels; ++ch) freeChannels_.insert(ch);
  sourceChannels_ = sourceChannels;
  Mix_AllocateChannels(sourceChannels_ + oneShotChannels_);
  Mix_ReserveChannels(sourceChannels_);
  Mix_GroupChannels(0, sourceChannels_ - 1, -1);
  Mix_GroupChannels(sourceChannels_, sourceChannels_ + oneShotChannels_ - 1, kOneShotGroup);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip) {
  if (!open_) return nullptr;
  IFileSource* src = source_ ? source_() : nullptr;
  // The file as the resource loader found it, else the clip's path with a sound extension; both
  // are data-supplied and stay inside the asset root.
  std::string file;
  if (!clip.file.empty()) {
    if (auto n = NormalizeAssetPath(clip.file)) file = *n;
  } else if (auto n = NormalizeAssetPath(clip.path)) {
    file = *n;
    if (src)
      for (const char* ext : {".ogg", ".wav", ".mp3"})
        if (src->Exists(*n + ext)) {
          file = *n + ext;
          break;
        }
  }
  // Clips without a usable file are keyed by "?" and their path.
  std::string key = file.empty() ? "?" + clip.path : file;
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  std::optional<std::string> bytes = (src && !file.empty()) ? src->Read(file) : std::nullopt;
  if (!bytes) {
    log::Warn("sound '{}' is missing; it plays as silence", clip.path.empty() ? clip.file : clip.path);
  } else {
    // The stream reads straight from bytes, which must live until decoding ends; the 1 makes the
    // loader close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) log::Warn("sound '{}' cannot be decoded ({}); it plays as silence", file, Mix_GetError());
  }
  // A null is kept too, so a bad clip warns once and is not read again.
  chunks_[key] = chunk;
  return chunk;
}

int SdlAudio::CreateSource() {
  int id = next_++;
  Source s;
  if (open_) {
    if (freeChannels_.empty()) Reserve(sourceChannels_ + 16);
    // The lowest free channel is taken, and DestroySource puts it back.
    s.channel = *freeChannels_.begin();
    freeChannels_.erase(freeChannels_.begin());
  }
  sources_[id] = s;
  return id;
}

void SdlAudio::DestroySource(int source) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  if (it->second.channel >= 0) {
    Mix_HaltChannel(it->second.channel);
    freeChannels_.insert(it->second.channel);
  }
  sources_.erase(it);
}

void SdlAudio::ApplyVolume(const Source& s) {
  if (s.channel >= 0) Mix_Volume(s.channel, s.mute ? 0 : MixVolume(s.volume));
}

void SdlAudio::Play(int source, const AudioClip& clip, bool loop) {
  auto it = sources_.find(source);
  if (it == sources_.end() || it->second.channel < 0) return;
  // The old sound stops even when the new clip turns out to have no chunk.
  Mix_HaltChannel(it->second.channel);
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  ApplyVolume(it->second);
  if (Mix_PlayChannel(it->second.channel, chunk, loop ? -1 : 0) < 0)
    log::Warn("cannot play '{}': {}", clip.path, Mix_GetError());
}

void SdlAudio::Stop(int source) {
  auto it = sources_.find(source);
  if (it != sources_.end() && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
}

void SdlAudio::SetVolume(int source, float volume) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  // Kept even without a channel or while muted, so unmuting restores the last volume set.
  it->second.volume = std::clamp(std::isnan(volume) ? 0.f : volume, 0.f, 1.f);
  ApplyVolume(it->second);
}

void SdlAudio::SetMute(int source, bool mute) {
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.mute = mute;
  ApplyVolume(it->second);
}

bool SdlAudio::IsPlaying(int source) {
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.channel >= 0 && Mix_Playing(it->second.channel) != 0;
}

void SdlAudio::PlayOneShot(const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;
  // -1 asks for any free unreserved channel, so one-shots do not take a source's.
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) {
    int oldest = Mix_GroupOldest(kOneShotGroup);
    if (oldest < 0) return;
    Mix_HaltChannel(oldest);
    ch = Mix_PlayChannel(oldest, chunk, 0);
    if (ch < 0) return;
  }
  // Set after starting because the channel is not known earlier, and it may still carry the volume
  // of its previous effect.
  Mix_Volume(ch, MixVolume(volume));
}

void SdlAudio::StopAllOneShots() {
  if (open_) Mix_HaltGroup(kOneShotGroup);
}

int SdlAudio::OneShotsPlaying() const {
  if (!open_) return 0;
  int n = 0;
  for (int ch = sourceChannels_; ch < sourceChannels_ + oneShotChannels_; ++ch) n += Mix_Playing(ch) ? 1 : 0;
  return n;
}

float SdlAudio::ClipLength(const AudioClip& clip) {
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk || frequency_ <= 0 || channels_ <= 0 || bytesPerSample_ <= 0) return clip.length;
  // Chunks are held in the device's format: at 44100 Hz, 2 channels and 2 bytes a sample, a second
  // takes 176400 bytes, so 352800 bytes last 2 seconds.
  return float(double(chunk->alen) / double(frequency_ * channels_ * bytesPerSample_));
}

}  // namespace engine::sdl
