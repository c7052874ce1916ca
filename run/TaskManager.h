#pragma once
// The account's permanent achievement counters, one per TaskType, and the tasks of the task
// table that test them. The tasks marked XinShou are the tutorial chain: the first one not yet
// accomplished is the current task; when all of them are done in a tutorial run, the story run
// follows.
#include <string>
#include <vector>

#include "config/enums/TaskType.h"
#include "config/rows/TaskSetting.h"
#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace run {

class TaskManager : public core::CommonInstance<TaskManager>, public state::AccountHolder {
  friend class core::CommonInstance<TaskManager>;
  TaskManager() = default;

 public:
  static constexpr const char* kTutorialDoneHint = "恭喜！您已完成教学关卡，进入剧情模式，体验末世真正的残酷吧！";

  // The current tutorial task; none at program start (not saved).
  const cfg::TaskSetting* curTaskSetting = nullptr;

  void Init() override;
  // Counts one report: types 2, 8, 9 and 10 add the text read as a number, types 4 to 7 count
  // one for the first number of "id|n", every other type from 1 to 25 counts one (each counter
  // stops at the int32 range). Then accomplishes the tasks of the type whose need is met and
  // posts GetAchievement.
  void GetAchievement(cfg::TaskType type, const std::string& param);
  // For every task of the type, in table order, whose have reaches its need: a first time it is
  // appended to accomplishedTaskList (which may end the tutorial; tasks 10001 and 10003 unlock
  // XinDongFang and ZengFuSi); the current task is cleared and AccomplishTask posted with it;
  // AccomplishSteamAchievement is posted. The last two repeat at every check while the need
  // stays met.
  void CheckIfAccomplishedTask(cfg::TaskType type);
  void CheckIfAccomplishedTask(const cfg::TaskSetting& task);
  // What a task has and needs, by its type (the counter, a per-id count, the number of ids).
  int32_t FindAchievementNum(const cfg::TaskSetting& task) const;
  int32_t FindTaskNeedNum(const cfg::TaskSetting& task) const;
  // The tutorial rows, in table order.
  std::vector<const cfg::TaskSetting*> FindXinShouTaskSettingList() const;
  // Picks the first tutorial task not accomplished as the current one (none left: nothing
  // changes), posts GenerateTask, accomplishes it at once when its need is already met, and
  // lists its activity and shows its NPC.
  void GenerateNextTask();
  // In a tutorial run with every tutorial task accomplished: the hint whose OK starts the story.
  void CheckIfFinishAllXinShouTask();
  bool CheckIfAccomplishedIdTask(int32_t taskId) const;

  // The counter of a type (0 when never counted).
  int32_t Counter(cfg::TaskType type) const;
  // The counter of one id of a per-id type (4 to 7).
  int32_t IdCounter(cfg::TaskType type, int32_t id) const;
};

}  // namespace run
