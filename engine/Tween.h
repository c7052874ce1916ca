#pragma once
// Tweens: a value animated from where it is to an end value over a duration.
//
//   TweenManager& tweens = *TweenManager::Current();
//   tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 10.f, 0.5f)
//       .SetDelay(0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)
//       .OnComplete([] { ... });
//
// Timing: a tween counts the frame time of each manager update after it was created (a tween
// created inside a tween callback starts with the next update). The delay runs first; time left
// over in the frame that ends the delay goes into the tween. The start value is read when the
// delay is over. A tween whose time is up takes its end value and completes in that same update.
// Default ease: OutQuad (see Easing.h). By default a tween counts scaled time; SetUnscaled(true)
// makes it count real frame time (UI timers and fades).
//
// Targets: a tween may name the object it animates. It is killed silently (no setter, no
// callbacks) once that object is destroyed, and Kill(target) ends all tweens of the object.
//
// Callbacks and setters run in the error boundary; a tween whose setter or callback throws is
// logged and killed.
#include "engine/Easing.h"
#include "engine/Math.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every second loop runs back from the end value to the start value
};

class TweenManager;
class Engine;
class Object;

namespace detail {

// Liveness of a tween's target; a null `alive` means the target cannot die.
struct TweenTarget {
  const void* key = nullptr;
  std::function<bool()> alive;
};

class TweenState {
 public:
  virtual ~TweenState() = default;
  // Reads the start value (when the delay is over).
  virtual void Begin() = 0;
  // Sets the value at eased progress `e` of one leg, from start (0) to end (1).
  virtual void Apply(float e) = 0;

  float duration = 0;
  float delay = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: forever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  TweenTarget target;
  const Object* subject = nullptr;  // named in error reports while the target lives
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::string context = "tween";

  float elapsed = 0;  // time counted, delay included
  bool begun = false;
  bool dead = false;
};

}  // namespace detail

// Handle to a tween; it stays valid (and inert) after the tween has ended.
class Tween {
 public:
  Tween() = default;

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // `count` loops in all (1 = play once); -1 loops forever.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetUnscaled(bool unscaled = true);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  // Names the animated object by an identity and a liveness test (helpers for scene objects do it
  // for you).
  Tween& SetTarget(const void* key, std::function<bool()> alive);
  // Names a scene object or component: the tween dies with it and Kill(&target) ends it.
  Tween& SetTarget(const Object& target);

  bool IsActive() const;
  // Ends the tween. With `complete` it first takes its final value and runs OnComplete.
  void Kill(bool complete = false);

 private:
  friend class TweenManager;
  explicit Tween(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}
  detail::TweenState* Live() const;
  std::weak_ptr<detail::TweenState> state_;
};

// How tweens blend values and measure path segments; add overloads for a new value type.
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline float TweenLength(float a, float b) { return a > b ? a - b : b - a; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline float TweenLength(Vec2 a, Vec2 b) { return (b - a).Length(); }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline float TweenLength(Vec3 a, Vec3 b) {
  Vec3 d = b - a;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
inline Color TweenLerp(Color a, Color b, float t) {
  return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t), TweenLerp(a.a, b.a, t)};
}

class TweenManager {
 public:
  // Frame-system order inside the Engine (after the dispatcher and coroutines).
  static constexpr int kFrameOrder = 300;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The most recently constructed live manager (null when none).
  static TweenManager* Current();

  // Animates from getter() (read when the delay is over) to `end`.
  template <class V>
  Tween To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration);
  // A number from `from` to `to`, handed to `onValue` each update.
  Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
  // Moves along the points with straight segments at an even speed (Linear by default); the path
  // starts at getter().
  template <class V>
  Tween Path(std::function<V()> getter, std::function<void(V)> setter, std::vector<V> points, float duration);

  // Runs Update as the Engine frame system "tweens". The manager may die before or after the
  // engine; a dead manager's system does nothing.
  void Attach(Engine& engine, int order = kFrameOrder);

  // Advances every tween: scaled tweens by `dt`, unscaled ones by `unscaledDt`.
  void Update(float dt, float unscaledDt);

  // Ends every tween of the target; returns how many ended.
  int Kill(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  bool IsTweening(const void* target) const;
  size_t ActiveCount() const;

 private:
  friend class Tween;
  Tween Add(std::shared_ptr<detail::TweenState> state);
  static void Finish(detail::TweenState& s, bool complete);
  static void Step(detail::TweenState& s, float dt);

  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::vector<std::shared_ptr<detail::TweenState>> added_;  // created during Update
  bool updating_ = false;
  TweenManager* previous_ = nullptr;
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

// ---- templates ----

namespace detail {

template <class V>
class ValueTween final : public TweenState {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Begin() override { start_ = get_ ? get_() : end_; }
  void Apply(float e) override { set_(TweenLerp(start_, end_, e)); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

template <class V>
class PathTween final : public TweenState {
 public:
  PathTween(std::function<V()> get, std::function<void(V)> set, std::vector<V> points)
      : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)) {}
  void Begin() override {
    nodes_.clear();
    nodes_.push_back(get_ ? get_() : (points_.empty() ? V{} : points_.front()));
    nodes_.insert(nodes_.end(), points_.begin(), points_.end());
    lengths_.assign(1, 0.f);
    for (size_t i = 1; i < nodes_.size(); ++i)
      lengths_.push_back(lengths_.back() + TweenLength(nodes_[i - 1], nodes_[i]));
  }
  void Apply(float e) override {
    if (nodes_.size() == 1 || lengths_.back() <= 0.f) {
      set_(e >= 1.f ? nodes_.back() : nodes_.front());
      return;
    }
    float at = e * lengths_.back();
    size_t i = 1;
    while (i + 1 < nodes_.size() && lengths_[i] < at) ++i;
    float seg = lengths_[i] - lengths_[i - 1];
    float t = seg > 0.f ? (at - lengths_[i - 1]) / seg : 1.f;
    set_(TweenLerp(nodes_[i - 1], nodes_[i], t < 0.f ? 0.f : (t > 1.f ? 1.f : t)));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  std::vector<V> points_;
  std::vector<V> nodes_;
  std::vector<float> lengths_;
};

}  // namespace detail

template <class V>
Tween TweenManager::To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  auto s = std::make_shared<detail::ValueTween<V>>(std::move(getter), std::move(setter), end);
  s->duration = duration;
  return Add(std::move(s));
}

template <class V>
Tween TweenManager::Path(std::function<V()> getter, std::function<void(V)> setter, std::vector<V> points,
                         float duration) {
  auto s = std::make_shared<detail::PathTween<V>>(std::move(getter), std::move(setter), std::move(points));
  s->duration = duration;
  s->ease = Ease::Linear;
  return Add(std::move(s));
}

}  // namespace engine
