#pragma once
// What the player sees as a scene (the title screen, the talent choice, home and every map
// location) is a panel opened from the scene table's row whose id is the SceneType. A switch
// empties layers 0 to 3 and the scene canvas (layer 4 stays), opens the scene's panel and, for a
// location, the in-run menus around it, and sets the music. A target without a scene row is
// refused with an error.
#include <functional>
#include <memory>
#include <vector>

#include "config/rows/SceneSetting.h"
#include "core/CommonInstance.h"
#include "core/SceneType.h"
#include "state/AccountHolder.h"
#include "world/MapActionType.h"

namespace world {

class GameSceneManager : public core::CommonInstance<GameSceneManager>, public state::AccountHolder {
  friend class core::CommonInstance<GameSceneManager>;
  GameSceneManager() = default;

 public:
  using SceneType = core::SceneType;

  SceneType curSceneType = SceneType::None;
  SceneType lastSceneType = SceneType::None;
  SceneType toGotToSceneType = SceneType::None;
  bool newDayJingJieZhiAdd = false;
  bool openMap = false;

  bool EnterInside() const { return enterInside; }
  // Stores the value and posts EnterInsideScene.
  void SetEnterInside(bool value);

  // Caches the account and lets the quit menu know the current scene.
  void Init() override;
  void GoToScene(SceneType type);
  // Switches to toGotToSceneType. A target without a scene row changes nothing (an error is
  // logged); false then.
  bool OnReallyGoToScene();

  // The run's record of the location; null without a run or such a record.
  state::PosData* FindPosData(SceneType type) const;
  // The run's NPCs that belong to the location, in npcList order.
  std::vector<std::shared_ptr<state::NPCData>> FindPosNPCList(SceneType type) const;
  void UnlockPos(SceneType type);
  // CeShiDaJie and Home are always open.
  void CheckAndUnlockPos();
  // The places' daily reset (run start and day end): today's flags and counts cleared, the
  // alertness rise of the day (slower with talent 10028), the extra alertness down by 10, the
  // exposure of one place (two with talent 10033) down by 60, then CheckAndUnlockPos.
  void OnNewDayStart();

  // The exposure an action adds at a place: max(0, 1 - 0.01 x reduction) x (danger x 5 x count),
  // rounded half to even (talents 10127 and 10128 reduce it).
  int32_t BaoLuZhiAdd(SceneType scene, MapActionType action);
  // The encounter check after an action at a place: keeps the place and action and runs the
  // encounter step.
  void CheckIfMeetEnemy(SceneType scene, std::function<void()> endCallBack, MapActionType action);
  // The encounter step: below the enemy limit the exposure either rises (AddBaoLuZhi
  // [endCallBack] is posted) or enemies appear (the fight's spawn runs endCallBack after their
  // arrival); otherwise endCallBack runs at once. endCallBack runs exactly once on every path.
  void MeetEnemyStep(SceneType scene, std::function<void()> endCallBack, MapActionType action);
  // Alertness above 50 works at 2 x (alertness - 50) percent (one draw); at or below 50 never.
  bool CheckIfJingJieZhiFunction(SceneType scene);
  // Extra alertness for the place when it has alertness growth; posts OnJingJieZhiChange.
  void AddJingJieZhi(SceneType scene, int32_t num);
  // Lowers the place's exposure, not below 0.
  void NPCDeBaoLuZhi(SceneType scene, int32_t num);
  // The place and action of the last encounter check, and how many checks ran.
  struct MeetEnemyCheck {
    SceneType scene = SceneType::None;
    MapActionType action = MapActionType::None;
  };
  const MeetEnemyCheck& LastMeetEnemyCheck() const { return lastMeetEnemy; }
  int32_t MeetEnemyChecks() const { return meetEnemyChecks; }

  // Back to a fresh manager's fields (tests).
  void ResetState();

 private:
  bool enterInside = false;
  MeetEnemyCheck lastMeetEnemy;
  int32_t meetEnemyChecks = 0;
};

}  // namespace world
