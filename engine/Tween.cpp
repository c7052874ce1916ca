/*
 * Advances animated values frame by frame and runs their setters and callbacks under an error
 * guard. The manager owns the tween states, while handles hold weak references and do nothing once
 * a tween is dead. Update steps the live tweens with scaled or unscaled time. Ending a tween only
 * sets its dead flag, and the list is pruned after the stepping loop, so callbacks can end or
 * create tweens while it runs.
 */
#include "engine/Tween.h"

#include "engine/Engine.h"
#include "engine/ErrorBoundary.h"
#include "engine/Object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Top of a chain linked by previous_: a new manager covers the older one, and its destructor
// uncovers it again.
TweenManager* g_currentTweens = nullptr;

// Runs one tween action; a throw is logged and ends the tween.
bool TargetGone(const detail::TweenState& s) { return s.target.alive && !s.target.alive(); }

template <class F>
void GuardTween(detail::TweenState& s, const char* what, F&& fn) {
  // The subject is a raw pointer, so it is passed on only while the target is alive.
  const Object* subject = TargetGone(s) ? nullptr : s.subject;
  if (!RunGuarded(s.context + " " + what, subject, std::forward<F>(fn))) s.dead = true;
}

}  // namespace

// ---- Tween handle ----

detail::TweenState* Tween::Live() const {
  auto s = state_.lock();
  return (s && !s->dead) ? s.get() : nullptr;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* s = Live()) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* s = Live()) s->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* s = Live()) {
    s->loops = count < 0 ? -1 : std::max(count, 1);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* s = Live()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* s = Live()) s->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* s = Live()) s->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::SetTarget(const void* key, std::function<bool()> alive) {
  if (auto* s = Live()) s->target = {key, std::move(alive)};
  return *this;
}

Tween& Tween::SetTarget(const Object& target) {
  if (auto* s = Live()) {
    // Captures the life token and not the object, so the test can still run after the object is
    // destroyed.
    s->target = {&target, [life = target.LifeToken()] { return life->alive; }};
    s->subject = &target;
  }
  return *this;
}

bool Tween::IsActive() const {
  auto* s = Live();
  // A tween whose target is gone counts as inactive even before Update marks it dead.
  return s && !TargetGone(*s);
}

void Tween::Kill(bool complete) {
  auto s = state_.lock();
  if (s && !s->dead) TweenManager::Finish(*s, complete && !TargetGone(*s));
}

// ---- manager ----

TweenManager::TweenManager() : previous_(g_currentTweens) { g_currentTweens = this; }

TweenManager::~TweenManager() {
  if (g_currentTweens == this) g_currentTweens = previous_;
}

TweenManager* TweenManager::Current() { return g_currentTweens; }

void TweenManager::Attach(Engine& engine, int order) {
  // The weak token expires with the manager, which keeps the lambda from using a dangling this.
  engine.AddFrameSystem("tweens", order, [this, alive = std::weak_ptr<int>(token_)](float dt, float udt) {
    if (alive.lock()) Update(dt, udt);
  });
}

// A tween made during Update waits in added_, because the stepping loop rereads the size of
// tweens_ and would otherwise step it in the same frame. A negative or non-finite duration becomes
// 0.
Tween TweenManager::Add(std::shared_ptr<detail::TweenState> state) {
  if (!std::isfinite(state->duration) || state->duration < 0) state->duration = 0;
  Tween handle(state);
  (updating_ ? added_ : tweens_).push_back(std::move(state));
  return handle;
}

Tween TweenManager::Value(float from, float to, float duration, std::function<void(float)> onValue) {
  return To<float>([from] { return from; }, std::move(onValue), to, duration);
}

// The final value is the end of the last loop: the end value, or the start value after an even
// number of yoyo loops. A tween that loops forever completes at its end value.
void TweenManager::Finish(detail::TweenState& s, bool complete) {
  if (!complete) {
    s.dead = true;
    return;
  }
  // A tween ended during its delay has not read its start value yet, and Apply needs it.
  if (!s.begun) {
    s.begun = true;
    GuardTween(s, "start", [&] { s.Begin(); });
  }
  bool back = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  if (!s.dead) GuardTween(s, "update", [&] { s.Apply(Evaluate(s.ease, back ? 0.f : 1.f)); });
  if (!s.dead && s.onUpdate) GuardTween(s, "update callback", [&] { s.onUpdate(); });
  // A throw or a Kill in the steps above leaves run false and skips completion. The tween is
  // marked dead before the callback, so a Kill from inside it cannot complete the tween twice.
  bool run = !s.dead;
  s.dead = true;
  if (run && s.onComplete) GuardTween(s, "completion callback", [&] { s.onComplete(); });
}

void TweenManager::Step(detail::TweenState& s, float dt) {
  if (TargetGone(s)) {
    s.dead = true;
    return;
  }
  if (std::isfinite(dt) && dt > 0) s.elapsed += dt;
  if (s.elapsed < s.delay) return;
  if (!s.begun) {
    s.begun = true;
    GuardTween(s, "start", [&] { s.Begin(); });
    if (s.dead) return;
  }
  const float t = s.elapsed - s.delay;
  bool done = false;
  int loop = 0;
  float leg = 1.f;
  // With no duration, a finite tween jumps to the end of its last loop, while an endless one gets
  // its end value on every update and never completes.
  if (s.duration <= 0.f) {
    done = s.loops >= 0;
    loop = done ? s.loops - 1 : 0;
  } else if (s.loops >= 0 && t >= s.duration * static_cast<float>(s.loops)) {
    done = true;
    loop = s.loops - 1;
  } else {
    // With a duration of 0.5 and t at 0.7, n is 1 and leg is 0.4; a yoyo runs that loop backwards,
    // at 0.6. Taking fmod before the cast keeps a large loop count within int.
    float n = std::floor(t / s.duration);
    loop = static_cast<int>(std::fmod(n, 2.f));  // only the parity matters
    leg = std::clamp((t - n * s.duration) / s.duration, 0.f, 1.f);
  }
  bool back = s.loopType == LoopType::Yoyo && loop % 2 == 1;
  GuardTween(s, "update", [&] { s.Apply(Evaluate(s.ease, back ? 1.f - leg : leg)); });
  if (!s.dead && s.onUpdate) GuardTween(s, "update callback", [&] { s.onUpdate(); });
  if (done && !s.dead) {
    s.dead = true;
    if (s.onComplete) GuardTween(s, "completion callback", [&] { s.onComplete(); });
  }
}

void TweenManager::Update(float dt, float unscaledDt) {
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    auto& s = *tweens_[i];
    if (!s.dead) Step(s, s.unscaled ? unscaledDt : dt);
  }
  updating_ = false;
  std::erase_if(tweens_, [](const auto& s) { return s->dead; });
  for (auto& s : added_) {
    if (!s->dead) tweens_.push_back(std::move(s));
  }
  added_.clear();
}

int TweenManager::Kill(const void* target, bool complete) {
  // Tweens without a target have a null key, so a null argument must not match them.
  if (!target) return 0;
  int killed = 0;
  // Completion callbacks may add or kill tweens: walk by index over what exists now.
  for (auto* list : {&tweens_, &added_}) {
    size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      // Copies the shared pointer, since a callback that adds a tween may reallocate the list.
      auto s = (*list)[i];
      if (s->dead || s->target.key != target) continue;
      Finish(*s, complete && !TargetGone(*s));
      ++killed;
    }
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  for (auto* list : {&tweens_, &added_}) {
    size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      auto s = (*list)[i];
      if (s->dead) continue;
      Finish(*s, complete && !TargetGone(*s));
      ++killed;
    }
  }
  return killed;
}

bool TweenManager::IsTweening(const void* target) const {
  for (auto* list : {&tweens_, &added_}) {
    for (auto& s : *list) {
      if (!s->dead && s->target.key == target && !TargetGone(*s)) return true;
    }
  }
  return false;
}

size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto* list : {&tweens_, &added_}) {
    for (auto& s : *list) n += (!s->dead && !TargetGone(*s)) ? 1 : 0;
  }
  return n;
}

}  // namespace engine
