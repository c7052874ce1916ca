/*
 * Moves a playhead through the current clip and fires the events it passes. Play selects a state
 * and rewinds; Update advances the time, gathers the due events and only then invokes the
 * listeners. A state must be added before it can be played, so Bind reads the states before the
 * default one.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/LayoutBinder.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace engine {

AnimationClip& Animator::AddState(std::string name, float length, bool loop) {
  // NaN, infinite and negative lengths become 0, which the code handles apart wherever it would
  // divide by the length.
  if (!std::isfinite(length) || length < 0) length = 0;
  for (auto& c : clips_)
    if (c.name == name) {
      // Events already added to the clip stay; only its length and loop flag change.
      c.length = length;
      c.loop = loop;
      return c;
    }
  clips_.push_back({std::move(name), length, loop, {}});
  // The reference points into a vector, so adding another state may invalidate it.
  return clips_.back();
}

const AnimationClip* Animator::Clip(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Clip(name) != nullptr; }

void Animator::Play(std::string_view state) {
  if (!Clip(state)) {
    log::Debug("{}: animator has no state \"{}\"", gameObject().Path(), state);
    return;
  }
  current_ = std::string(state);
  time_ = 0;
  fresh_ = true;
}

float Animator::NormalizedTime() const {
  const AnimationClip* c = Clip(current_);
  if (!c) return 0;
  if (c->length <= 0) return 1;
  return time_ / c->length;
}

void Animator::Update(float dt) {
  const AnimationClip* clip = Clip(current_);
  float step = dt * speed;
  // Written as a negation so that a NaN step returns here too, like a negative one.
  if (!clip || !(step >= 0)) return;
  // A zero step still passes once after Play, so events at time 0 fire even at speed 0.
  if (step == 0 && !fresh_) return;
  const std::string playing = current_;
  float from = time_, to = time_ + step;
  bool inclusiveStart = fresh_;
  fresh_ = false;
  if (!clip->loop) to = std::min(to, clip->length);
  time_ = clip->loop ? to : std::min(to, clip->length);
  // A finished clip has nothing left to fire, but a zero-length one just started must go on.
  if (!clip->loop && from >= clip->length && !inclusiveStart) return;

  // Events in (from, to], clip time taken modulo the length for loops. Copied first: a listener
  // may add events or play another state.
  std::vector<AnimationEvent> due;
  float len = clip->length;
  if (len <= 0) {
    if (inclusiveStart || clip->loop)
      for (auto& e : clip->events) due.push_back(e);
  } else {
    // With length 1, from 0.9 and to 2.1, k runs from 0 to 2. An event at 0.5 is tried at 0.5, 1.5
    // and 2.5, and only 1.5 is due.
    double first = std::floor(from / len);
    double last = std::floor(to / len);
    for (double k = first; k <= last; ++k) {
      for (auto& e : clip->events) {
        double t = k * len + std::clamp(e.time, 0.f, len);
        bool after = inclusiveStart ? t >= from : t > from;
        if (after && t <= to) due.push_back(e);
      }
      if (!clip->loop) break;
    }
  }
  for (auto& e : due) {
    if (current_ != playing) break;  // a listener played another state
    onAnimationEvent.Invoke(e);
  }
}

void Animator::Bind(LayoutBinder& b) {
  b.Setting("speed", speed);
  if (const auto* states = b.Find("states")) {
    if (!states->is_array()) {
      b.Fail("animator \"states\" must be an array");
    } else {
      for (auto& s : *states) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
          b.Fail("every animator state needs a \"name\"");
          continue;
        }
        float length = s.contains("length") && s["length"].is_number() ? s["length"].get<float>() : 0.f;
        bool loop = s.contains("loop") && s["loop"].is_boolean() && s["loop"].get<bool>();
        AddState(s["name"].get<std::string>(), length, loop);
      }
    }
  }
  std::string start;
  if (b.Setting("defaultState", start) && !start.empty()) Play(start);
}

void Animator::Dump(nlohmann::json& out) const {
  out["state"] = current_;
  out["time"] = time_;
}

}  // namespace engine
