#pragma once
// The run's log of events and the day's figures behind the daily result screen. Nothing here is
// saved: the log and the figures start empty at each application start.
#include <cstdint>
#include <string>

#include "core/CommonInstance.h"
#include "state/AccountHolder.h"

namespace state {

class RecordManager : public core::CommonInstance<RecordManager>, public AccountHolder {
  friend class core::CommonInstance<RecordManager>;
  RecordManager() = default;

 public:
  static constexpr int32_t maxRecordNum = 150;

  void Init() override;

  // Appends a line to the log and to today's lines; past 150 lines the oldest is dropped first
  // (RemoveARecord), then AddARecord is posted with the line.
  void AddRecord(const std::string& record);
  void OnDayliPropertyChange(int32_t id, int64_t num);
  void OnDayliMoneyChange(int64_t num);
  void OnShouZhi(int64_t num);
  // Day end and adoption: money change 0, property changes emptied.
  void ClearDailyChange();
  // Day end: today's lines become yesterday's.
  void OnNewDayStart();
  // End of a run: empties the log (today's and yesterday's lines stay).
  void Clear();
  // Name of the verdict sprite of the day's figures.
  std::string DailyJudge() const;
  // Run start and day end: empties the run's notice list.
  void AddGaoShi();
  // The morning event: a due long NPC story, or every fifth day the child's exam.
  void DailyDialog();
  void BadBuffDialog() {}
  bool CheckIfBeCapturedByChenChen2() const { return false; }

  List<std::string> recordList;
  List<std::string> todayRecordList;
  List<std::string> yesterdayRecordList;
  int32_t todayShouZhi = 0;
  int32_t yesterdayShouZhi = 0;
  OrderedMap<int32_t, int32_t> DailyPropertyChangeDic;
  int32_t moneyChange = 0;
};

}  // namespace state
