#pragma once
// The points where the core reaches parts of the game that sit above it (the entry object, the
// game clock, the account record, the language table, a running delivery job). Each link has a
// neutral answer so the core runs on its own; start-up installs the real ones (see
// ui/GameLinksBinding.h for the account, the tables and the run records).
//   gameEntered   Game.gameEntered: the player is in the game             default false
//   kaRou         Game.kaRou: the hit-stop switch                          default false
//   kaRouRate     Game.GetKaRouRate: the hit-stop time factor              default 1
//   timeMoving    GameTimeManager.timeMoving: the game clock runs          default true
//   userId        GameInfo.theGuid: the store account's user id            default ""
// Main thread only.
#include <functional>
#include <string>

namespace core {

struct GameLinks {
  std::function<bool()> gameEntered;
  std::function<bool()> kaRou;
  std::function<float()> kaRouRate;
  std::function<bool()> timeMoving;
  std::function<std::string()> userId;

  static GameLinks& Get();
  // Back to the neutral answers (tests).
  static void Reset();

  static bool GameEntered() { return Get().gameEntered ? Get().gameEntered() : false; }
  static bool KaRou() { return Get().kaRou ? Get().kaRou() : false; }
  static float KaRouRate() { return Get().kaRouRate ? Get().kaRouRate() : 1.f; }
  static bool TimeMoving() { return Get().timeMoving ? Get().timeMoving() : true; }
  static std::string UserId() { return Get().userId ? Get().userId() : std::string(); }
};

}  // namespace core
