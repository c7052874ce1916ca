/*
 * Keeps the text log and the day's figures that other managers report into. Each log line goes
 * into a capped running list and an uncapped list for today. The figures are reset by two separate
 * calls: ClearDailyChange drops the money and property changes DailyJudge reads, while
 * OnNewDayStart moves today's lines and todayShouZhi to yesterday. DailyJudge must therefore run
 * before ClearDailyChange.
 */
#include "state/RecordManager.h"

#include "child/ExamManager.h"
#include "config/DataTable.h"
#include "core/EventCenter.h"
#include "state/RoleManager.h"
#include "world/NPCManager.h"

namespace state {

namespace {
// The day's figures are 32-bit; a sum that leaves the range stops at its edge.
int32_t AddClamped(int32_t a, int64_t b) {
  // Adds in 64 bits so the sum can be compared before narrowing: 2147483600 + 100 gives
  // 2147483647.
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > INT32_MAX) return INT32_MAX;
  if (sum < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(sum);
}
}  // namespace

void RecordManager::Init() {
  CommonInstance::Init();
  CacheAccount();
}

void RecordManager::AddRecord(const std::string& record) {
  // Drops the oldest line first, so listeners hear of the removal before the addition and the list
  // stays within its maximum.
  if (static_cast<int32_t>(recordList.size()) >= maxRecordNum) {
    recordList.erase(recordList.begin());
    core::EventCenter::Broadcast(core::TheEventType::RemoveARecord);
  }
  recordList.push_back(record);
  todayRecordList.push_back(record);
  core::EventCenter::Broadcast(core::TheEventType::AddARecord, {core::BoxedValue(record)});
}

void RecordManager::OnDayliPropertyChange(int32_t id, int64_t num) {
  int32_t& entry = DailyPropertyChangeDic[id];
  entry = AddClamped(entry, num);
}

void RecordManager::OnDayliMoneyChange(int64_t num) { moneyChange = AddClamped(moneyChange, num); }

void RecordManager::OnShouZhi(int64_t num) { todayShouZhi = AddClamped(todayShouZhi, num); }

void RecordManager::ClearDailyChange() {
  moneyChange = 0;
  DailyPropertyChangeDic.clear();
}

void RecordManager::OnNewDayStart() {
  yesterdayRecordList = std::move(todayRecordList);
  // A moved-from list has no guaranteed content, so it is emptied explicitly.
  todayRecordList.clear();
  yesterdayShouZhi = todayShouZhi;
  todayShouZhi = 0;
}

// Empties the running list only; today's and yesterday's lines stay.
void RecordManager::Clear() { recordList.clear(); }

std::string RecordManager::DailyJudge() const {
  int64_t sum = 0;
  if (cfg::DataTable::table) {
    const auto& properties = cfg::DataTable::table->TbProperty();
    for (const auto& [id, change] : DailyPropertyChangeDic) {
      const auto* row = properties.GetOrDefault(id);
      if (row && (row->SiWei || row->Lesson)) sum += change;
    }
  }
  // Either figure alone earns the best grade, but the lowest needs both to be small: a sum of 150
  // with money 300 falls through to the middle one. Losses lower the sum.
  if (sum >= 400 || moneyChange >= 500) return "bg_pingjia_youxiu";
  if (moneyChange < 250 && sum < 200) return "bg_pingjia_yiban";
  return "bg_pingjia_lianghao";
}

void RecordManager::AddGaoShi() {
  if (gameInfo && gameInfo->singleGameData) gameInfo->singleGameData->todayGaoShiList.clear();
}

void RecordManager::DailyDialog() {
  if (!gameInfo || !gameInfo->singleGameData) return;
  const auto& run = *gameInfo->singleGameData;
  // Day 0 must leave here, because 0 % 5 is 0 and would count as an exam day. Days 5, 10 and so on
  // hold an exam only with an adopted child.
  if (run.day == 0) return;
  if (run.day % 5 != 0) {
    world::NPCManager::Instance().CheckNPCLongStory();
  } else if (run.curAdoptionP) {
    child::ExamManager::Instance().OnExam();
  }
}

}  // namespace state
