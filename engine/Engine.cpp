/*
 * Builds the engine's parts, keeps the ordered list of frame systems and drives each frame through
 * them. Engines form a chain: a new one becomes current and remembers the one before, which its
 * destructor puts back. RunFrame holds inFrame_ true throughout, and RemoveFrameSystem relies on
 * that to clear a system instead of erasing it under the running loop.
 */
#include "engine/Engine.h"

#include "engine/BuiltinAssets.h"
#include "engine/ErrorBoundary.h"
#include "engine/EventSystem.h"
#include "engine/FixedTextMeasurer.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <algorithm>

namespace engine {
namespace {
Engine* current = nullptr;
}

Engine::Engine(EngineServices services) : services_(services) {
  // textMeasurer_ always ends up pointing at something, so TextMeasurer() can return a reference.
  if (!services_.textMeasurer) fallbackMeasurer_ = std::make_unique<FixedTextMeasurer>();
  textMeasurer_ = services_.textMeasurer ? services_.textMeasurer : fallbackMeasurer_.get();
  resources_ = std::make_unique<Resources>();
  RegisterBuiltinLoaders(*resources_);
  previous_ = current;
  // Set before the scene and event system are built, so code in their constructors already finds
  // this engine through Current().
  current = this;
  scene_ = std::make_unique<Scene>(*this);
  events_ = std::make_unique<EventSystem>(*this);
}

Engine::~Engine() {
  // Torn down in reverse order of creation, while Current() still returns this engine.
  events_.reset();
  scene_.reset();
  if (current == this) current = previous_;
}

Engine* Engine::Current() { return current; }

void Engine::SetScreenSize(Vec2 size) {
  if (size == screen_) return;
  screen_ = size;
  scene_->MarkLayoutDirty();
}

void Engine::AddFrameSystem(std::string name, int order, FrameSystemFn fn) {
  RemoveFrameSystem(name);
  FrameSystem s{std::move(name), order, systemSeq_++, std::move(fn)};
  // The sequence number breaks ties: with orders 100, 200, 200, 300 a new 200 goes in just before
  // the 300.
  auto pos = std::upper_bound(systems_.begin(), systems_.end(), s, [](const FrameSystem& a, const FrameSystem& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  systems_.insert(pos, std::move(s));
}

bool Engine::RemoveFrameSystem(std::string_view name) {
  for (auto it = systems_.begin(); it != systems_.end(); ++it)
    if (it->name == name) {
      // A system may remove itself while it runs: clear it now, erase after the loop.
      if (inFrame_)
        it->fn = nullptr;
      else
        systems_.erase(it);
      return true;
    }
  return false;
}

bool Engine::HasFrameSystem(std::string_view name) const {
  for (auto& s : systems_)
    if (s.name == name && s.fn) return true;
  return false;
}

void Engine::RunFrame(float unscaledDt) {
  inFrame_ = true;
  time_.Advance(unscaledDt);
  float dt = time_.DeltaTime(), udt = time_.UnscaledDeltaTime();

  RunGuarded("input", [&] { events_->Process(); });
  scene_->RunStarts();
  scene_->RunUpdates(dt);
  // Goes by index because a system may add others, and the insert can invalidate iterators.
  for (size_t i = 0; i < systems_.size(); ++i) {
    if (!systems_[i].fn) continue;
    auto fn = systems_[i].fn;  // the system may replace itself while it runs
    RunGuarded(systems_[i].name, [&] { fn(dt, udt); });
  }
  // Now that the loop is over, the systems cleared during the frame can be erased.
  std::erase_if(systems_, [](const FrameSystem& s) { return !s.fn; });
  scene_->RunLateUpdates(dt);
  scene_->RunLayout();
  BuildDrawList(drawList_);
  if (services_.renderer) RunGuarded("render", [&] { services_.renderer->Submit(drawList_, screen_); });
  // Comes after the draw list is submitted, so objects destroyed this frame are freed only once
  // drawing is done with.
  scene_->CollectDestroyed();
  input_.EndFrame();
  inFrame_ = false;
}

void Engine::NotifyFocus(bool focused) {
  // Repeated reports of the same state do not reach the listeners.
  if (focused == focused_) return;
  focused_ = focused;
  onFocusChanged.Invoke(focused);
}

void Engine::RequestQuit() {
  // Set before the platform is asked, so QuitRequested() holds even without a platform.
  quit_ = true;
  if (services_.platform) RunGuarded("quit", [&] { services_.platform->Quit(); });
}

}  // namespace engine

#include "engine/UiWalk.h"

namespace engine {
void Engine::BuildDrawList(DrawList& out) { CollectDraws(*scene_, out); }
}  // namespace engine
