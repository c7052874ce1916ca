#pragma once
// The game clock and the day end.
//
// The clock is a per-frame accumulator: every frame it runs it posts OnSingleTimePassed with the
// step; each full second (the part past one second is dropped) it posts OnSecondPassed and asks
// the server time, and every 60 game seconds it runs the minute check of real time. It stands
// while a blocking panel is open (timeBlockCount > 0): then nothing is posted or asked. It does
// not drive the calendar: game days change only through NextDay.
//
// Real time (CGameTime): the per-second answer keeps curFuWuQiTime; the minute answer drives the
// account's real-day bookkeeping: the daily ad counters reset once the server time passes local
// midnight, the monthly card's daily award, and failed checks counted as offline minutes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MonoInstance.h"
#include "engine/Handle.h"
#include "engine/HttpClient.h"
#include "state/AccountHolder.h"
#include "state/DayEndSteps.h"
#include "state/EndDayType.h"

namespace state {

class PassDayAnimPanel;

// What a day end ran: each step's name, and whether it finished.
struct DayEndReport {
  std::vector<std::string> names;
  std::vector<std::string> failed;
};

class GameTimeManager : public core::MonoInstance<GameTimeManager>, public AccountHolder {
 public:
  // The monthly card's daily award: 80 pieces of money.
  static constexpr int32_t kMoonCardAwardItemId = 10001;
  static constexpr int64_t kMoonCardAwardNum = 80;
  static constexpr const char* kUploadArchiveNumKey = "todayUploadArchiveNum";
  static constexpr const char* kDownloadArchiveNumKey = "todayDownloadArchiveNum";

  bool startMove = false;
  int32_t timeBlockCount = 0;
  bool timeMoving = false;
  float curTimer = 0;
  float curSecond = 0;
  int64_t curFuWuQiTime = 0;
  bool connectedToFuWuQiTime = false;
  int32_t todayUploadArchiveNum = 0;
  int32_t todayDownloadArchiveNum = 0;
  float timeAfterLastQiaoTimer = 0;

  // Start-up: the time source of the service settings and the client that asks it.
  void SetTimeSource(std::string url, double timeoutSeconds, std::shared_ptr<engine::IHttpClient> client);

  // Caches the account, asks the server time (InitTime), lets the clock run, and mirrors the
  // stored archive counters (created with 0 when missing).
  void Init() override;
  // Makes the account's time record when missing, clears offlineIncomeGet, and asks the server
  // time: a positive answer becomes lastRecordedTime while that is 0 or less.
  void InitTime();

  void Update(float dt) override;
  // One frame of the clock.
  void ClockStep(float frameSeconds);
  void AddTimeBlockCount() { ++timeBlockCount; }
  void DeTimeBlockCount() { timeBlockCount = timeBlockCount > 0 ? timeBlockCount - 1 : 0; }
  void StartMove() { startMove = true; }
  void StopMove() { startMove = false; }

  // The server time to the callback (see CGameTime).
  void GetServiceTime(std::function<void(int64_t)> callBack);
  // The per-second check: a positive answer becomes curFuWuQiTime and posts RealitySecondPassed,
  // then RefreshRedPointShow. Skipped while another time request is in flight.
  void RealitySecondProcess();
  // The minute check: asks the server time and runs MinuteProcess on the answer.
  void RealityTimeProcess();
  void MinuteProcess(int64_t serverTime);

  static int32_t GetWeekByDay(int32_t day) { return day / 7; }
  // "1年1月1周" for day 400.
  static std::string GetYearMonthWeekByDay(int32_t day);
  // hh:mm:ss, whole days counted as 24 hours.
  static std::string sec_to_hms(int64_t duration);
  // Home, then GoToNight.
  void GoToNight();

  // Ends the game day: the steps at once while the opening story is not finished, otherwise
  // after the day-pass screen has played and closed. A call while a day end is pending (the
  // screen playing or the steps running) is ignored.
  void NextDay(EndDayType type);
  bool DayEndPending() const;
  // Runs the steps in order, each in its own error boundary.
  DayEndReport RunDayEnd(const std::vector<DayEndStep>& steps, EndDayType type);
  // The morning: the day's event, then the night story.
  void OnDayStart();

 private:
  engine::Handle<PassDayAnimPanel> passDayPanel_;
  bool stepsRunning_ = false;
};

}  // namespace state
