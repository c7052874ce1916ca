#pragma once
// What the player sees as a scene (the title screen, the talent choice, home and every map
// location) is a panel opened from the scene table's row whose id is the SceneType. A switch
// empties layers 0 to 3 and the scene canvas (layer 4 stays), opens the scene's panel and, for a
// location, the in-run menus around it, and sets the music.
//
// The scene table, the run's location and NPC records, the delivery job and the asset unloading
// are reached through Links (ui/GameLinksBinding.h installs the real ones). Without a scene-table
// link every switch is refused with an error.
#include "core/CommonInstance.h"
#include "core/SceneType.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace state {
struct PosData;
struct NPCData;
}  // namespace state

namespace ui {

class GameSceneManager : public core::CommonInstance<GameSceneManager> {
  friend class core::CommonInstance<GameSceneManager>;
  GameSceneManager() = default;

 public:
  using SceneType = core::SceneType;

  // The fields of a scene-table row that the switch reads.
  struct SceneRow {
    int Id = 0;
    std::string PrefabName;
    bool IsPos = false;
    bool IsSceneParent = false;
  };

  struct Links {
    // TbScene.Get(id); none for an id without a row.
    std::function<std::optional<SceneRow>(SceneType)> sceneRow;
    // After a load: each location record of the run is linked to its scene row.
    std::function<void()> relinkPosSettings;
    std::function<state::PosData*(SceneType)> findPosData;
    std::function<std::vector<std::shared_ptr<state::NPCData>>(SceneType)> findPosNPCList;
    // Marks the location's record unlocked; false when the run has no such record.
    std::function<bool(SceneType)> unlockPos;
    // WaiMaiManager.startWaiMaiTask: a delivery job is running.
    std::function<bool()> deliveryRunning;
    // Asks the engine to free assets that nothing uses any more.
    std::function<void()> unloadUnusedAssets;
  };
  static Links& GetLinks();
  static void ResetLinks();

  static constexpr const char* key_finishStartStory = "key_finishStartStory";

  SceneType curSceneType = SceneType::None;
  SceneType lastSceneType = SceneType::None;
  SceneType toGotToSceneType = SceneType::None;
  bool newDayJingJieZhiAdd = false;
  bool openMap = false;

  bool EnterInside() const { return enterInside; }
  // Stores the value and posts EnterInsideScene.
  void SetEnterInside(bool value);

  // Re-links the run's location records and lets the quit menu know the current scene.
  void Init() override;
  void GoToScene(SceneType type);
  // Switches to toGotToSceneType. A target without a scene row changes nothing (an error is
  // logged); false then.
  bool OnReallyGoToScene();

  state::PosData* FindPosData(SceneType type);
  std::vector<std::shared_ptr<state::NPCData>> FindPosNPCList(SceneType type);
  void UnlockPos(SceneType type);
  // CeShiDaJie and Home are always open.
  void CheckAndUnlockPos();

  // Back to a fresh manager's fields (tests).
  void ResetState();

 private:
  bool enterInside = false;
};

}  // namespace ui
