#pragma once
// The fight's presentation. It hears the fight events, shows each one for 0.5 s of frame time
// under the click block, then runs the continuation the event carries; events posted meanwhile
// wait their turn. The place shows one HeadEnemyView per enemy (name, health, intent): spawns
// add markers, kills remove them, approach and push move them, an escape clears them. A spawn
// without a continuation opens the page on the new enemy; TryClickTheEnemy picks that enemy
// again, else the first one left (OnChoosedEnemy).
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "core/BoxedValue.h"
#include "core/EventListener.h"
#include "core/MonoInstance.h"
#include "core/SceneType.h"
#include "core/TheEventType.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "state/AccountHolder.h"
#include "state/records/EnemyData.h"
#include "ui/SingleViewBase.h"
#include "world/HeadEnemyView.h"

namespace world {

class BattleShowManager : public core::MonoInstance<BattleShowManager>, public state::AccountHolder {
 public:
  using Action = std::function<void()>;
  static constexpr float kShowTime = 0.5f;

  // Caches the account and starts hearing the fight events.
  void Init() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // The place's markers rebuilt from the run's enemies (a scene opened with enemies; each frame
  // notices a scene switch).
  void RebuildMarkers();
  void ClearMarkers();
  HeadEnemyView* MarkerOf(const state::Ptr<state::EnemyData>& enemy) const;
  std::vector<HeadEnemyView*> Markers() const;
  // Where the markers go: the open scene's "EffectParent", else the canvas's "FightMarkers".
  engine::Transform* MarkerParent() const;
  // The canvas's own holder draws over every layer: it gives way (hides) while the battle page
  // is shown. A scene's markers lie under the in-run screen already.
  void MarkersGiveWay(bool away);

  // The show running (true) and the shows waiting.
  bool Showing() const { return showing_; }
  std::size_t Waiting() const { return queue_.size(); }
  // What was shown, in order (the event kinds), for the record of a run.
  std::vector<core::TheEventType> shown;

 private:
  struct Show {
    core::TheEventType type;
    core::BoxedArray args;
  };
  void Hear(core::TheEventType type, const core::BoxedArray& args);
  void StartNext();
  void Finish();
  void Place(HeadEnemyView& view, std::size_t index) const;
  void AddMarker(const state::Ptr<state::EnemyData>& enemy);
  void RemoveMarker(const state::Ptr<state::EnemyData>& enemy);
  void RefreshMarkers();
  void TryClick(const state::Ptr<state::EnemyData>& enemy);

  std::deque<Show> queue_;
  Show current_{};
  bool showing_ = false;
  bool blocked_ = false;
  float timer_ = 0;
  engine::Handle<ui::SingleViewBase> effect_;
  std::vector<engine::Handle<HeadEnemyView>> markers_;
  bool listening_ = false;
  core::SceneType markerScene_ = core::SceneType::None;
  std::vector<std::pair<core::TheEventType, core::EventListenerWithParam>> withParam_;
  std::vector<std::pair<core::TheEventType, core::EventListener>> plain_;
};

}  // namespace world
