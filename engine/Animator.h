#pragma once
// Stand-in for a state-machine animator: named states, one clip each, with a length, a loop flag
// and animation events at set times. Play(state) starts the state from its beginning; an unknown
// state changes nothing (a debug log line). Events fire when the playhead passes their time
// (an event at the end of a looping clip fires every loop) and reach onAnimationEvent, whose
// listeners pick them by function name.
//
// States come from code (AddState) or from the layout asset:
//   "states": [{"name": "idle", "length": 1.0, "loop": true}, ...], "defaultState": "idle"
#include "engine/Component.h"
#include "engine/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<AnimationEvent> events;
  void AddEvent(AnimationEvent e) { events.push_back(std::move(e)); }
};

class Animator : public Component {
 public:
  float speed = 1;

  // Adds a state with its clip (or replaces the clip of a state of that name).
  AnimationClip& AddState(std::string name, float length, bool loop);
  bool HasState(std::string_view name) const;
  // The clips of every state, in the order added (events may be added at run time).
  std::vector<AnimationClip>& Clips() { return clips_; }

  void Play(std::string_view state);
  // Empty when nothing plays.
  const std::string& CurrentState() const { return current_; }
  // Seconds into the current state; normalised: loops completed plus the part of this one.
  float StateTime() const { return time_; }
  float NormalizedTime() const;

  Event<const AnimationEvent&> onAnimationEvent{this};

  void Update(float dt) override;
  void Bind(LayoutBinder& b) override;
  void Dump(nlohmann::json& out) const override;

 private:
  const AnimationClip* Clip(std::string_view name) const;
  std::vector<AnimationClip> clips_;
  std::string current_;
  float time_ = 0;
  bool fresh_ = false;  // events at time 0 fire on the first update after Play
};

}  // namespace engine
