/*
 * Runs the engine with recorders in place of real output: the renderer keeps the draws of the last
 * submitted frame, and the audio keeps a log of calls. HeadlessBackend hands these to Engine as
 * services, then drives it frame by frame. The input helpers feed Input first and then step, so
 * that a frame runs with the new state.
 */
#include "engine/headless/HeadlessBackend.h"

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <cmath>

namespace engine::headless {

// Empty when the handle yields no object or the source is not a component.
std::string DrawRecord::ObjectPath() const {
  const Object* o = source.Get();
  const Component* c = o ? o->AsComponent() : nullptr;
  return c ? c->gameObject().Path() : std::string();
}

void RecordingRenderer::Submit(const DrawList& list, Vec2) {
  ++frames_;
  // Records stay in place between frames, so their strings can reuse storage; record i is compared
  // with command i of the new list.
  last_.resize(list.commands.size());
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const DrawCommand& c = list.commands[i];
    DrawRecord& r = last_[i];
    r.kind = c.kind;
    if (!r.source.Refers(c.source)) r.source = Handle<const Object>(c.source);
    // Most draws show what they showed last frame: compare before copying.
    if (!c.sprite)
      r.sprite.clear();
    else if (r.sprite != c.sprite->path)
      r.sprite.assign(c.sprite->path);
    r.placeholder = c.sprite && c.sprite->placeholder;
    if (std::string_view(r.text) != c.text) r.text.assign(c.text.data(), c.text.size());
    // The box around all corners, which also holds for a rotated quad: x from 10 to 40 and y from
    // 5 to 25 give {10, 5, 30, 20}.
    float x0 = c.corners[0].x, x1 = x0, y0 = c.corners[0].y, y1 = y0;
    for (auto& p : c.corners) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    r.bounds = {x0, y0, x1 - x0, y1 - y0};
    r.color = c.color;
  }
}

// Bounds the log: at the limit the oldest record makes room and is counted in dropped_.
void RecordingAudio::Record(SoundRecord record) {
  if (log_.size() >= kLogLimit) {
    log_.pop_front();
    ++dropped_;
  }
  log_.push_back(std::move(record));
}

int RecordingAudio::CreateSource() {
  int id = next_++;
  sources_[id] = {};
  return id;
}

// The source is marked as playing until Stop is called, with or without `loop`; the last field of
// the record holds the loop flag as 1 or 0.
void RecordingAudio::Play(int source, const AudioClip& clip, bool loop) {
  auto& s = sources_[source];
  s.playing = true;
  s.loop = loop;
  Record({"play", source, clip.path, loop ? 1.f : 0.f});
}

void RecordingAudio::Stop(int source) {
  sources_[source].playing = false;
  Record({"stop", source, "", 0});
}

void RecordingAudio::SetVolume(int source, float volume) {
  sources_[source].volume = volume;
  Record({"volume", source, "", volume});
}

void RecordingAudio::SetMute(int source, bool mute) {
  sources_[source].mute = mute;
  Record({"mute", source, "", mute ? 1.f : 0.f});
}

bool RecordingAudio::IsPlaying(int source) {
  // Uses find, because indexing would create an entry for an unknown source.
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.playing;
}

// Belongs to no source, so the record carries 0 there and sources_ stays untouched.
void RecordingAudio::PlayOneShot(const AudioClip& clip, float volume) { Record({"oneshot", 0, clip.path, volume}); }

// Only notes the URL and reports success; nothing is opened.
bool HeadlessPlatform::OpenURL(std::string_view url) {
  openedUrls.emplace_back(url);
  return true;
}

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {
  // The platform is filled in before Engine is built, because the engine's constructor is handed a
  // pointer to it.
  platform_.culture = options_.culture;
  if (!options_.dataDir.empty()) platform_.streamingAssetsPath = options_.dataDir;
  if (!options_.userDir.empty()) platform_.persistentDataPath = options_.userDir;
  EngineServices s;
  s.renderer = &renderer_;
  s.audio = &audio_;
  s.platform = &platform_;
  s.textMeasurer = options_.textMeasurer ? options_.textMeasurer : &measurer_;
  engine_ = std::make_unique<Engine>(s);
  runtime_ = std::make_unique<RuntimeSystems>(*engine_);
  engine_->SetScreenSize(options_.screen);
  if (!options_.dataDir.empty())
    engine_->GetResources().SetSource(std::make_shared<DirectoryFileSource>(options_.dataDir));
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::StepFrames(int n) {
  for (int i = 0; i < n; ++i) StepFrame();
}

void HeadlessBackend::AdvanceSeconds(double seconds) {
  // Written as a negation so that NaN is refused too, along with zero and negative times.
  if (!(seconds > 0)) return;
  // Frames are counted in an int64: a time that no run could step through is refused.
  if (!(seconds <= kMaxAdvanceSeconds)) {
    log::Error("headless: {} seconds is more than one step advances (at most {})", seconds, kMaxAdvanceSeconds);
    return;
  }
  pendingSeconds_ += seconds;
  // Rounds up to whole frames and carries the difference over. With frames of 0.02, advancing 0.05
  // runs 3 frames and leaves -0.01; another 0.05 then makes 0.04 and runs 2. The small subtraction
  // keeps rounding noise from adding a frame.
  auto n = int64_t(std::ceil(pendingSeconds_ / double(frameSeconds) - 1e-4));
  for (int64_t i = 0; i < n; ++i) StepFrame();
  pendingSeconds_ -= double(n) * frameSeconds;
}

GameObject* HeadlessBackend::Find(std::string_view path) { return engine_->GetScene().Find(path); }

ActionResult HeadlessBackend::ClickPath(std::string_view path) {
  GameObject* target = Find(path);
  if (!target) return ActionResult::Fail("no object at '" + std::string(path) + "'");
  if (!target->ActiveInHierarchy()) return ActionResult::Fail("'" + std::string(path) + "' is not active");
  // Layout runs first so that the bounds, and the centre taken from them, are up to date.
  engine_->GetScene().RunLayout();
  Rect b = target->transform().WorldBounds();
  Vec2 point = b.Center();
  std::vector<RaycastHit> hits;
  engine_->GetEventSystem().RaycastAll(point, hits);
  if (hits.empty())
    return ActionResult::Fail("'" + std::string(path) + "' takes no clicks (nothing to hit at its centre)");
  // The front hit must be the target or one of its descendants, such as a label on a button;
  // anything else counts as covering it.
  GameObject* top = hits.front().object;
  if (top != target && !top->IsChildOf(*target))
    return ActionResult::Fail("'" + std::string(path) + "' is covered by '" + top->Path() + "'");
  ClickAt(point);
  return {};
}

// Press and release get a frame each; fed together, they would both fall before a single step.
void HeadlessBackend::ClickAt(Vec2 screen) {
  Input& in = engine_->GetInput();
  in.FeedPointerMove(screen);
  in.FeedPointerButton(true, screen);
  StepFrame();
  in.FeedPointerButton(false, screen);
  StepFrame();
}

// Runs `frames` + 2 frames: one for the press, one for each move and one for the release. With 4
// frames the moves land at 0.25, 0.5, 0.75 and 1 of the way, so the pointer is at `to` before it
// is released.
void HeadlessBackend::Drag(Vec2 from, Vec2 to, int frames) {
  if (frames < 1) frames = 1;
  Input& in = engine_->GetInput();
  in.FeedPointerMove(from);
  in.FeedPointerButton(true, from);
  StepFrame();
  for (int i = 1; i <= frames; ++i) {
    float t = float(i) / float(frames);
    in.FeedPointerMove(Vec2::Lerp(from, to, t));
    StepFrame();
  }
  in.FeedPointerButton(false, to);
  StepFrame();
}

// Two frames, so that the key is down for one step and up for the next.
void HeadlessBackend::PressKey(Key key) {
  Input& in = engine_->GetInput();
  in.FeedKey(key, true);
  StepFrame();
  in.FeedKey(key, false);
  StepFrame();
}

void HeadlessBackend::TypeText(std::string_view utf8) {
  engine_->GetInput().FeedText(utf8);
  StepFrame();
}

// Steps no frame, unlike the helpers above, so the caller must step for the value to have an
// effect.
void HeadlessBackend::SetJoystick(Vec2 value) { engine_->GetInput().FeedJoystick(value); }

}  // namespace engine::headless
