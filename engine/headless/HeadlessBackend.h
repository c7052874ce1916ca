#pragma once
// The headless backend: no window. It owns an Engine wired to a recording renderer, a recording
// audio output, a platform stand-in and the fixed text measurer, and drives it deterministically:
// time moves only when a test advances frames or seconds (1/60 s per frame by default), and
// input is scripted. These methods are the library API of the scenario driver.
#include "engine/AudioOutput.h"
#include "engine/Engine.h"
#include "engine/FixedTextMeasurer.h"
#include "engine/Handle.h"
#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Renderer.h"
#include "engine/RuntimeSystems.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::headless {

// One drawn element as the recorder keeps it.
struct DrawRecord {
  DrawKind kind;
  Handle<const Object> source;  // the graphic component that drew it
  std::string sprite;           // images: sprite path ("" for a plain quad)
  bool placeholder = false;     // the sprite is missing and draws as the generated stand-in tile
  std::string text;             // texts
  Rect bounds;                  // screen bounds
  Color color;
  // The path of the object that drew it ("Canvas/Panel/Icon"), built when asked; empty once
  // that object is destroyed.
  std::string ObjectPath() const;
};

// Keeps the last frame's draws. The records are reused from frame to frame, so a frame that
// draws what the last one drew copies no more than changed.
class RecordingRenderer : public IRenderer {
 public:
  void Submit(const DrawList& list, Vec2 screenSize) override;
  const std::vector<DrawRecord>& LastFrame() const { return last_; }
  int64_t FramesSubmitted() const { return frames_; }

 private:
  std::vector<DrawRecord> last_;
  int64_t frames_ = 0;
};

struct SoundRecord {
  std::string what;  // "play", "stop", "oneshot", "volume", "mute"
  int source = 0;    // 0 for one-shots
  std::string clip;
  float value = 0;  // volume, or 1/0 for loop and mute
};

class RecordingAudio : public IAudioOutput {
 public:
  int CreateSource() override;
  void DestroySource(int source) override { sources_.erase(source); }
  void Play(int source, const AudioClip& clip, bool loop) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;
  void SetMute(int source, bool mute) override;
  bool IsPlaying(int source) override;
  void PlayOneShot(const AudioClip& clip, float volume) override;
  void StopAllOneShots() override {}
  // The latest kLogLimit calls, oldest first: a long run keeps a bounded log.
  static constexpr size_t kLogLimit = 4096;
  const std::deque<SoundRecord>& Log() const { return log_; }
  // Calls that fell off the front of the log.
  int64_t Dropped() const { return dropped_; }
  void ClearLog() { log_.clear(); }

 private:
  struct Source {
    bool playing = false;
    bool loop = false;
    float volume = 1;
    bool mute = false;
  };
  void Record(SoundRecord record);
  std::map<int, Source> sources_;
  int next_ = 1;
  std::deque<SoundRecord> log_;
  int64_t dropped_ = 0;
};

class HeadlessPlatform : public IPlatform {
 public:
  std::string persistentDataPath = "user";
  std::string streamingAssetsPath = "content";
  std::string culture = "zh-CN";
  std::string clipboard;
  std::vector<std::string> openedUrls;
  bool keepAwake = false;
  bool quitCalled = false;

  std::string PersistentDataPath() override { return persistentDataPath; }
  std::string StreamingAssetsPath() override { return streamingAssetsPath; }
  void SetClipboard(std::string_view text) override { clipboard = std::string(text); }
  bool OpenURL(std::string_view url) override;
  std::string SystemCultureName() override { return culture; }
  void SetKeepAwake(bool on) override { keepAwake = on; }
  void Quit() override { quitCalled = true; }
};

struct HeadlessOptions {
  Vec2 screen{1920, 1080};
  std::string dataDir;  // streaming-assets root; empty: no file source
  std::string userDir;  // persistent data folder
  std::string culture = "zh-CN";
  // Text metrics to lay out with instead of the fixed measurer (e.g. a real font, so a scripted
  // run can be drawn by a window backend as it would look). Must outlive the backend.
  ITextMeasurer* textMeasurer = nullptr;
};

// Result of a scripted action: false with a reason when it could not be done as asked.
struct ActionResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
  static ActionResult Fail(std::string e) { return {false, std::move(e)}; }
};

class HeadlessBackend {
 public:
  explicit HeadlessBackend(HeadlessOptions options = {});
  ~HeadlessBackend();

  Engine& GetEngine() { return *engine_; }
  RecordingRenderer& Renderer() { return renderer_; }
  RecordingAudio& Audio() { return audio_; }
  HeadlessPlatform& Platform() { return platform_; }
  RuntimeSystems& Runtime() { return *runtime_; }

  // Clock.
  float frameSeconds = 1.f / 60.f;
  void StepFrame() { engine_->RunFrame(frameSeconds); }
  void StepFrames(int n);
  // Runs whole frames until at least `seconds` have passed; at most kMaxAdvanceSeconds at once,
  // anything more (or not a number) is refused with a log line.
  static constexpr double kMaxAdvanceSeconds = 1e7;
  void AdvanceSeconds(double seconds);

  // Input. Each pointer action spends the frames it needs (press frame, release frame).
  ActionResult ClickPath(std::string_view path);
  void ClickAt(Vec2 screen);
  void Drag(Vec2 from, Vec2 to, int frames = 5);
  void PressKey(Key key);
  void TypeText(std::string_view utf8);
  void SetJoystick(Vec2 value);

  // Lookup for scripts: an object by its scene path.
  GameObject* Find(std::string_view path);

 private:
  HeadlessOptions options_;
  RecordingRenderer renderer_;
  RecordingAudio audio_;
  HeadlessPlatform platform_;
  FixedTextMeasurer measurer_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<RuntimeSystems> runtime_;
  double pendingSeconds_ = 0;
};

}  // namespace engine::headless
