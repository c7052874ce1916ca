#pragma once
// The run life cycle: starting a run, continuing a saved one, the tutorial and story runs,
// giving up, and the end of a run with its rebirth-coin award (item 50001).
//
// A run ends in one of two ways, and both settle the same way (SettleRun): the award of
// ResultAwardNum goes into the knapsack and the run log is emptied; a run that is already
// ended (dead) or missing settles nothing. Giving up a story run drops the run; ending it on a
// result (OnResult) marks it dead and leaves it in place until the next start. A dead run
// counts as no run (HasRun).
#include <cstdint>
#include <functional>
#include <vector>

#include "core/CommonInstance.h"
#include "run/RunEnd.h"
#include "state/AccountHolder.h"

namespace run {

class SingleGameManager : public core::CommonInstance<SingleGameManager>, public state::AccountHolder {
  friend class core::CommonInstance<SingleGameManager>;
  SingleGameManager() = default;

 public:
  using Action = std::function<void()>;

  static constexpr const char* kContinueHint = "您有未完成的游戏进度，是否继续逃生？";
  static constexpr const char* kGiveUpHint = "确定放弃逃生并结算轮回币吗？";

  // The next run started by StartNewGame is a tutorial run. Not saved; set by GoToXinShou and
  // cleared only by GoToStory.
  bool xinShou = false;

  void Init() override;

  // A live run exists: a run record that has not ended.
  bool HasRun() const;

  // Replaces the run with a new one carrying these talents: the knapsack loses every slot not
  // marked Permanent (last slot first), the starting items, the new run record with its action
  // points, NPCs and places, the shops and the weather, the buildings, the farm, the golden-finger
  // counts, the Home scene, the talents' start bonuses and first effects, the tutorial kit of a
  // tutorial run, and the start-of-run hooks. Nothing is saved and no day starts here.
  void StartNewGame(const std::vector<int32_t>& talentIds);
  // Back into the saved run: the Home scene, then the day start.
  void ContinueGame();
  // The title's prompt for a live run: OK continues it, cancel asks to give it up (whose cancel
  // returns to the title).
  void CheckIfContinueGame();
  // Asks "确定放弃逃生并结算轮回币吗？"; cancel runs `cancel`. OK: a tutorial run is dropped and
  // the title shown, then saved; a story run is settled and dropped, saved, the title shown and
  // the award panel lists its coins (0 included); an ended run only leaves for the title.
  void OnGiveUp(Action cancel = {});
  // The tutorial: the next run is a tutorial run; the task progress is emptied; the talent
  // choice follows.
  void GoToXinShou();
  // The story: the next run is a story run; every tutorial task counts as accomplished (each id
  // appended once); the talent choice follows.
  void GoToStory();

  // Ends the live run on a result: settles it, marks it dead, records the ending, saves (coins,
  // mark and ending reach the file together), then the presentation: the level screen for a
  // true or happy ending, the judging panel, the result panel and back to the title (each step
  // that is not built passes on at once). No live run, or a type without a TbResult row (an
  // error naming it): nothing changes.
  void OnResult(bool pass, state::ResultType resultType);
  // The rebirth coins the current run has earned (0 without a run), in single precision:
  // S = D x 50 + C + U with D the days lived (permenantDay), C the action points spent and U the
  // upgrade term; n = trunc(min(D x 0.25, 1) x S x min(C / 300, 1)); talent 10018 adds Param1
  // percent (truncated) and reports itself.
  int32_t ResultAwardNum();
  // The upgrade term of the award: the value of the first owned ResultUltraLunHuiBi upgrade.
  int32_t ResultUltraAddLunHuiBi() const;

  // The judging panel's confirm: the result panel with the run's end (not built: LeaveEndedRun).
  void OpenResultPanel(const RunEnd& end);
  // The result screen's confirm: to the title. The ended run stays until the next start.
  void LeaveEndedRun();

 private:
  // The shared settlement; the award given (0 when nothing was given).
  int32_t SettleRun();
  void GiveUpConfirmed();
  // After the level screen (or at once): layers 1 to 3 emptied, then the judging panel.
  void OpenJudgePanel(const RunEnd& end);
  void GrantStartBonuses();
};

}  // namespace run
