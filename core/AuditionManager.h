#pragma once
// Background music and sound effects. Lives on the scene object "AuditionManager", which carries
// the music source and the built-in clips (audioStructs, "Audio/<AudioClipType name>"; a missing
// clip is simply absent and plays as silence). Music is one source whose clip is switched by
// type; each effect is a short-lived player (a pooled AudioClipView once the panel framework has
// installed its opener), so effects overlap freely.
//
// Volumes are the stored preference keys "BGM" and "YinXiao" (0..1, written as 1 when missing).
// Main thread only.
#include "core/AudioClipType.h"
#include "core/AudioStruct.h"
#include "engine/AudioOutput.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace core {

class AuditionManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "AuditionManager";
  static constexpr const char* kBGMKey = "BGM";
  static constexpr const char* kYinXiaoKey = "YinXiao";

  // Plays one effect clip at a position at the current effect volume.
  using EffectOpener = std::function<void(engine::Vec3 position, std::shared_ptr<const engine::AudioClip> clip)>;

  // The instance, set by Init; null before.
  static AuditionManager* Instance() { return instance_.Get(); }

  // Registers the loader of sound clips (".wav", ".ogg"; length from the file) once.
  static void RegisterClipLoader(engine::Resources& resources);
  // The object "AuditionManager" with this component and every built-in clip that exists.
  static AuditionManager* CreateInScene(engine::Scene& scene, engine::Resources& resources);
  // Fills audioStructs with the clips "Audio/<name>" that exist, in type order.
  void LoadBuiltinClips(engine::Resources& resources);

  // The music source.
  int audioSource = 0;
  std::vector<AudioStruct> audioStructs;
  std::map<AudioClipType, std::shared_ptr<const engine::AudioClip>> audioDic;
  AudioClipType curAudioClipType = AudioClipType::None;
  bool mute = false;
  bool musicLoop = true;
  engine::Handle<engine::GameObject> mainCameraTrans;
  float curBGMVoice = 1;
  float curYinXiaoVoice = 1;

  // Builds audioDic (a type listed twice: "key有重复", the first clip stays), then reads both
  // volumes. Runs when the component starts and again during start-up; twice changes nothing.
  void Init();
  void RefreshBGMVoice();
  void RefreshYinXiaoVoice();
  // Stores "BGM", applies it to the music (muted at 0 or less) and posts SetBGMVolume.
  void SetBGMVolume(float v);
  // Stores "YinXiao"; effects started afterwards use it.
  void SetAudioVolume(float v);
  // Nothing while the music volume is 0 or less or the type has no clip. Another clip starts
  // from the beginning; the clip already playing goes on undisturbed.
  void PlayBGM(AudioClipType type);
  void StopBGM();
  // Nothing while `mute` is set or the type has no clip; otherwise one effect at the camera.
  void PlayVoice(AudioClipType type);

  // The music source's clip (null before the first PlayBGM).
  const engine::AudioClip* MusicClip() const { return musicClip_.get(); }
  bool MusicMuted() const { return musicMuted_; }
  float MusicVolume() const { return musicVolume_; }

  // How effects are played; default: a one-shot of the engine's audio output. The panel
  // framework installs the pooled AudioClipView.
  static void SetEffectOpener(EffectOpener opener);

  void Awake() override;
  void Start() override { Init(); }
  // Writes changed volumes to the preference file half a second after the last change, so a
  // slider drag is one write and a quit does not lose it.
  void Update(float dt) override;
  void OnDestroy() override;
  static constexpr float kSaveDelay = 0.5f;

 private:
  float ReadVolume(const char* key);
  void WriteVolume(const char* key, float v);
  engine::IAudioOutput* Output() const;

  static inline engine::Handle<AuditionManager> instance_;
  static EffectOpener& Opener();

  std::shared_ptr<const engine::AudioClip> musicClip_;
  bool musicStopped_ = true;
  bool musicMuted_ = false;
  float musicVolume_ = 1;
  // Volumes without stored preferences (no Prefs installed).
  std::map<std::string, float> localVolumes_;
  float saveTimer_ = -1;  // below 0: nothing to write
};

}  // namespace core
