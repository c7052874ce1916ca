/*
 * Plays music on one long-lived source and effects as separate short sounds, and keeps both
 * volumes in the preferences. Clips pass from the asset loader into audioStructs, and Init then
 * indexes them by type in audioDic, where the play calls look them up; clips loaded later need
 * another Init. A volume change is written first and then read back into the cached fields that
 * playback uses, while the write to disk waits for a timer run by Update. Without an audio output
 * the state is still tracked but nothing sounds.
 */
#include "core/AuditionManager.h"
#include "core/InstanceRegistry.h"

#include "core/EventCenter.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

namespace {

// Reads four bytes, lowest first: 44 AC 00 00 gives 44100. The uint8_t casts keep bytes above 7F
// from being sign-extended. The caller makes sure that at + 4 lies within the string.
uint32_t U32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

// Seconds of a RIFF/WAVE file from its format and data chunks, given the file's first bytes and
// its whole size: 0 when the header is unreadable, below 0 when the chunks before the data reach
// past the bytes given.
float WavSeconds(const std::string& b, uint64_t fileSize) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
  uint32_t byteRate = 0;
  uint64_t at = 12;
  // Offsets are 64-bit, so adding a chunk size near 4 GB cannot wrap round and send the loop back.
  while (at + 8 <= fileSize) {
    if (at + 8 > b.size()) return -1;
    const std::string_view id(b.data() + at, 4);
    uint32_t size = U32(b, size_t(at) + 4);
    uint64_t body = at + 8;
    if (id == "fmt ") {
      // The byte rate is at offset 8 of the chunk body, so 12 bytes are needed. If the file has
      // them but the given head does not, ask for more; if the file itself ends here, the header
      // is unreadable.
      if (body + 12 > b.size()) return body + 12 <= fileSize ? -1.f : 0.f;
      byteRate = U32(b, size_t(body) + 8);
    }
    if (id == "data") {
      // The stated size is capped at what the file really holds. For example, 88200 data bytes at
      // 176400 bytes per second give 0.5 seconds.
      uint64_t avail = fileSize - body;
      uint64_t n = size > avail ? avail : size;
      return byteRate ? float(double(n) / double(byteRate)) : 0.f;
    }
    // Chunks are padded to an even length: one at 12 with size 5 is followed by the next at 12 + 8
    // + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  return 0;
}

// Enough for the header of the clips the game ships (44 bytes) and of most others.
constexpr size_t kWavHeadBytes = 4096;

// NaN fails both comparisons and comes back unchanged, which is why the volume setters reject it
// first.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

AuditionManager::EffectOpener& AuditionManager::Opener() {
  static EffectOpener opener = [] {
    // Registered once, on first use. The reset calls back into Opener, so it must not run until
    // this initialiser has finished. An empty opener makes PlayVoice fall back to a one-shot.
    InstanceRegistry::Add("AuditionManager.effectOpener", [] { SetEffectOpener(nullptr); });
    return EffectOpener{};
  }();
  return opener;
}

void AuditionManager::SetEffectOpener(EffectOpener opener) { Opener() = std::move(opener); }

void AuditionManager::RegisterClipLoader(engine::Resources& resources) {
  if (resources.HasLoader<engine::AudioClip>()) return;
  // Only the head of each file is read here: the backend reads a clip's samples when it first
  // plays it.
  resources.RegisterLoader<engine::AudioClip>(
      {".wav", ".ogg"},
      [](const engine::AssetFile& f) {
        auto clip = std::make_shared<engine::AudioClip>();
        clip->path = f.path;
        clip->file = f.file;
        clip->length = WavSeconds(f.bytes, f.size);
        // With the whole file given, the size and the file size agree, so the second call cannot
        // return a negative length.
        if (clip->length < 0) {  // a long header: the whole file after all
          auto whole = f.source ? f.source->Read(f.file) : std::nullopt;
          clip->length = whole ? WavSeconds(*whole, whole->size()) : 0.f;
        }
        // Reached by files that are not RIFF/WAVE, such as .ogg, and by unreadable headers: the
        // audio output is asked for the length instead. Without an output the length stays 0.
        if (clip->length <= 0)
          if (engine::Engine* e = engine::Engine::Current(); e && e->Audio())
            clip->length = e->Audio()->ClipLength(*clip);
        return clip;
      },
      {}, kWavHeadBytes);
}

AuditionManager* AuditionManager::CreateInScene(engine::Scene& scene, engine::Resources& resources) {
  engine::GameObject* o = scene.CreateObject(kObjectName);
  auto* m = o->AddComponent<AuditionManager>();
  m->LoadBuiltinClips(resources);
  return m;
}

void AuditionManager::LoadBuiltinClips(engine::Resources& resources) {
  // The loader must be in place before Exists and Load are asked for clips.
  RegisterClipLoader(resources);
  audioStructs.clear();
  // Starts at 1 because None has no clip.
  for (int i = 1; i < kAudioClipTypeCount; ++i) {
    auto type = AudioClipType(i);
    std::string path = "Audio/" + std::string(AudioClipTypeName(type));
    if (!resources.Exists<engine::AudioClip>(path)) continue;  // plays as silence
    if (auto clip = resources.Load<engine::AudioClip>(path)) audioStructs.push_back({type, clip});
  }
}

engine::IAudioOutput* AuditionManager::Output() const {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->Audio() : nullptr;
}

void AuditionManager::Awake() {
  // Source ids above 0 are usable; 0 stands for no source, and every later call tests for it.
  if (auto* out = Output()) audioSource = out->CreateSource();
}

void AuditionManager::OnDestroy() {
  if (auto* out = Output(); out && audioSource > 0) out->DestroySource(audioSource);
  audioSource = 0;
  // A timer at 0 or above means a volume change is still waiting to be written, so it is saved
  // now.
  if (engine::Prefs* prefs = engine::Prefs::Current(); prefs && saveTimer_ >= 0) prefs->SaveIfChanged();
}

void AuditionManager::Update(float dt) {
  if (saveTimer_ < 0) return;
  saveTimer_ -= dt;
  // The save happens on the one update that takes the timer below 0, after which Update is idle.
  // Each WriteVolume restarts the delay: changes at 0 and 0.3 seconds lead to one save at about
  // 0.8.
  if (saveTimer_ >= 0) return;
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    auto r = prefs->SaveIfChanged();
    if (!r.ok) engine::log::Warn("volumes not stored: {}", r.error);
  }
}

void AuditionManager::Init() {
  instance_ = this;
  audioDic.clear();
  for (auto& s : audioStructs) {
    if (audioDic.count(s.type)) {
      engine::log::Error("key有重复 {}", AudioClipTypeName(s.type));
      continue;
    }
    audioDic[s.type] = s.clip;
  }
  RefreshBGMVoice();
  RefreshYinXiaoVoice();
}

float AuditionManager::ReadVolume(const char* key) {
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    // The default is stored right away, so the key exists after the first read. This does not
    // start the save timer.
    if (!prefs->HasKey(key)) prefs->SetFloat(key, 1);
    return prefs->GetFloat(key, 1);
  }
  auto it = localVolumes_.find(key);
  if (it == localVolumes_.end()) it = localVolumes_.emplace(key, 1.f).first;
  return it->second;
}

void AuditionManager::WriteVolume(const char* key, float v) {
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    prefs->SetFloat(key, v);
    saveTimer_ = kSaveDelay;
  } else {
    localVolumes_[key] = v;
  }
}

void AuditionManager::RefreshBGMVoice() {
  float v = ReadVolume(kBGMKey);
  musicVolume_ = v;
  musicMuted_ = v <= 0;
  if (auto* out = Output(); out && audioSource > 0) {
    out->SetVolume(audioSource, v);
    out->SetMute(audioSource, musicMuted_);
  }
  curBGMVoice = v;
}

void AuditionManager::RefreshYinXiaoVoice() { curYinXiaoVoice = ReadVolume(kYinXiaoKey); }

void AuditionManager::SetBGMVolume(float v) {
  if (std::isnan(v)) {
    engine::log::Warn("music volume NaN ignored");
    return;
  }
  WriteVolume(kBGMKey, Clamp01(v));
  RefreshBGMVoice();
  EventCenter::Broadcast(TheEventType::SetBGMVolume);
}

void AuditionManager::SetAudioVolume(float v) {
  if (std::isnan(v)) {
    engine::log::Warn("sound volume NaN ignored");
    return;
  }
  WriteVolume(kYinXiaoKey, Clamp01(v));
  RefreshYinXiaoVoice();
}

void AuditionManager::PlayBGM(AudioClipType type) {
  // A request made while the music is silent is dropped, not queued: turning the volume up later
  // does not start that clip.
  if (curBGMVoice <= 0) return;
  auto it = audioDic.find(type);
  if (it == audioDic.end() || !it->second) return;
  // The clip already playing goes on; a stopped one starts again, or the music would stay
  // silent after StopBGM until another clip is asked for.
  if (musicClip_ != it->second || musicStopped_) {
    musicClip_ = it->second;
    musicStopped_ = false;
    if (auto* out = Output(); out && audioSource > 0) out->Play(audioSource, *musicClip_, musicLoop);
  }
  curAudioClipType = type;
}

void AuditionManager::StopBGM() {
  // musicClip_ is kept, so this flag is what lets PlayBGM start the same clip again.
  musicStopped_ = true;
  if (auto* out = Output(); out && audioSource > 0) out->Stop(audioSource);
}

void AuditionManager::PlayVoice(AudioClipType type) {
  if (mute) return;
  auto it = audioDic.find(type);
  if (it == audioDic.end() || !it->second) return;
  engine::Vec3 pos{};
  if (auto* cam = mainCameraTrans.Get()) pos = cam->transform().Position();
  // The opener is given no volume, so it has to read curYinXiaoVoice itself. The one-shot below
  // takes the volume but no position.
  if (auto& opener = Opener()) {
    opener(pos, it->second);
    return;
  }
  if (auto* out = Output()) out->PlayOneShot(*it->second, curYinXiaoVoice);
}

}  // namespace core
