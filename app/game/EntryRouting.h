#pragma once
// Where EnterGame sends the player: the calls it makes into the game clock, scene switching and
// the run life cycle. The default routing calls the managers (the run life cycle is logged until
// it is built); tests put a double in its place.
#include "state/records/SavedEnums.h"

namespace game {

class IEntryRouting {
 public:
  virtual ~IEntryRouting() = default;
  // GameTimeManager.Init (a second time), RealityTimeProcess without a callback, RealitySecondProcess.
  virtual void RestartClocks() = 0;
  virtual void GoToScene(state::SceneType scene) = 0;
  // SingleGameManager.StartNewGame with no talents.
  virtual void StartNewGame() = 0;
  // GameTimeManager.OnDayStart.
  virtual void OnDayStart() = 0;
};

class GameEntryRouting : public IEntryRouting {
 public:
  void RestartClocks() override;
  void GoToScene(state::SceneType scene) override;
  void StartNewGame() override;
  void OnDayStart() override;
};

}  // namespace game
