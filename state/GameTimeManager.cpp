/*
 * Runs the frame clock, follows server time for real-day bookkeeping, and carries a game day to
 * its end. Frames gather into seconds and seconds into minutes, and both ask CGameTime for the
 * server time; the answers arrive in callbacks that look the manager up again through
 * Registered(). lastRecordedTime links one minute check to the next and reveals a new real day.
 * Separately, NextDay hands the day end to the day-pass screen or runs it directly, and
 * DayEndPending keeps a second one from starting meanwhile.
 */
#include "state/GameTimeManager.h"

#include <fmt/format.h>

#include "core/EventCenter.h"
#include "core/GameLinks.h"
#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "state/CGameTime.h"
#include "state/ItemManager.h"
#include "state/RecordManager.h"
#include "state/views/PassDayAnimPanel.h"
#include "ui/PanelManager.h"
#include "world/GameSceneManager.h"
#include "world/StartStoryManager.h"

namespace state {

void GameTimeManager::SetTimeSource(std::string url, double timeoutSeconds,
                                    std::shared_ptr<engine::IHttpClient> client) {
  CGameTime::Instance().Configure(std::move(url), timeoutSeconds, std::move(client));
}

void GameTimeManager::Init() {
  MonoInstance::Init();
  CacheAccount();
  // Needs the account cached just above, since InitTime returns at once without one.
  InitTime();
  curTimer = 0;
  startMove = true;
  if (engine::Prefs* prefs = engine::Prefs::Current()) {
    for (const char* key : {kUploadArchiveNumKey, kDownloadArchiveNumKey})
      if (!prefs->HasKey(key)) prefs->SetInt(key, 0);
    todayUploadArchiveNum = prefs->GetInt(kUploadArchiveNumKey);
    todayDownloadArchiveNum = prefs->GetInt(kDownloadArchiveNumKey);
  }
}

void GameTimeManager::InitTime() {
  if (!gameInfo) return;
  if (!gameInfo->timeData) gameInfo->timeData = Make<TimeData>();
  gameInfo->timeData->offlineIncomeGet = false;
  CGameTime::Instance().GetServiceTime([](int64_t x) {
    GameTimeManager* self = Registered();
    if (x <= 0 || !self || !self->gameInfo || !self->gameInfo->timeData) return;
    // Only a time that was never recorded is filled in. An existing one must stay, or the next
    // minute check could not see that midnight passed since the last session.
    if (self->gameInfo->timeData->lastRecordedTime <= 0) self->gameInfo->timeData->lastRecordedTime = x;
  });
}

void GameTimeManager::Update(float dt) { ClockStep(dt); }

void GameTimeManager::ClockStep(float frameSeconds) {
  if (!startMove || timeBlockCount > 0) {
    timeMoving = false;
    return;
  }
  timeMoving = true;
  const float step = frameSeconds * core::GameLinks::KaRouRate();
  curTimer += step;
  timeAfterLastQiaoTimer += step;
  core::EventCenter::Broadcast(core::TheEventType::OnSingleTimePassed, {core::BoxedValue(step)});
  // Resetting to 0 stretches the count: with steps of 0.4 the timer fires at 1.2, so 60 counted
  // seconds take 72.
  if (curTimer >= 1) {
    curTimer = 0;
    core::EventCenter::Broadcast(core::TheEventType::OnSecondPassed);
    RealitySecondProcess();
    curSecond += 1;
  }
  if (curSecond >= 60) {
    curSecond = 0;
    RealityTimeProcess();
  }
}

void GameTimeManager::GetServiceTime(std::function<void(int64_t)> callBack) {
  CGameTime::Instance().GetServiceTime(std::move(callBack));
}

void GameTimeManager::RealitySecondProcess() {
  CGameTime::Instance().GetServiceTime(
      [](int64_t x) {
        GameTimeManager* self = Registered();
        if (x <= 0 || !self) return;
        self->curFuWuQiTime = x;
        core::EventCenter::Broadcast(core::TheEventType::RealitySecondPassed);
        core::EventCenter::Broadcast(core::TheEventType::RefreshRedPointShow);
      },
      /*skipWhenBusy=*/true);
}

void GameTimeManager::RealityTimeProcess() {
  CGameTime::Instance().GetServiceTime([](int64_t x) {
    // Failed answers are passed on too, because MinuteProcess counts them as offline minutes.
    if (GameTimeManager* self = Registered()) self->MinuteProcess(x);
  });
}

void GameTimeManager::MinuteProcess(int64_t x) {
  if (!gameInfo) return;
  if (!gameInfo->timeData) gameInfo->timeData = Make<TimeData>();
  TimeData& td = *gameInfo->timeData;
  if (x <= 0) {
    connectedToFuWuQiTime = false;
    td.playingButOfflineMinute += 1;
    return;
  }
  connectedToFuWuQiTime = true;
  curFuWuQiTime = x;
  const int64_t last = td.lastRecordedTime;
  // The last term is the time left from the previous record to its midnight. If that was one hour,
  // an answer exactly one hour later gives 0 and resets nothing; anything later starts a new day.
  if (x - last - CGameTime::GetTo24TimeStampByTimeStamp(last) > 0) {
    ItemManager::Instance().RemoveDailyItem();
    td.todayADReviveTimes = 0;
    td.todayPayTiLiReviveTimes = 0;
    gameInfo->todayWatchADNum = 0;
    gameInfo->getAwardDailyADTaskIdList.clear();
  }
  if (Ptr<MoonCardData> card = gameInfo->moonCardData) {
    if (card->reachTime < x) {
      card->activated = false;
    } else if (x - card->lastGetAwardTime - CGameTime::GetTo24TimeStampByTimeStamp(card->lastGetAwardTime) > 0) {
      // Stamped with the current time, so several missed days still bring one award, and the next
      // waits for another midnight.
      card->lastGetAwardTime = x;
      auto award = Make<ItemData>();
      award->settingId = kMoonCardAwardItemId;
      award->num = kMoonCardAwardNum;
      ItemManager::Instance().GetItemWithAwardPanel({award});
    }
  }
  // Written last because the new-day test above needs the previous value. A failed check returns
  // before this line, so a midnight passed while offline is noticed at the next good answer.
  td.lastRecordedTime = x;
  core::EventCenter::Broadcast(core::TheEventType::RealityOneMinProcess);
}

// Counts 360 days to a year and 30 to a month. Day 400 leaves 40 after the year and 10 after the
// month, hence one week; the week part is printed even when it is 0.
std::string GameTimeManager::GetYearMonthWeekByDay(int32_t day) {
  std::string out;
  int32_t rest = day;
  const int32_t y = rest / 360;
  if (rest >= 360) {
    out += fmt::format("{}年", y);
    rest -= y * 360;
  }
  const int32_t m = rest / 30;
  if (rest >= 30) {
    out += fmt::format("{}月", m);
    rest -= m * 30;
  }
  out += fmt::format("{}周", rest / 7);
  return out;
}

std::string GameTimeManager::sec_to_hms(int64_t duration) {
  return fmt::format("{:02}:{:02}:{:02}", duration / 3600, duration % 3600 / 60, duration % 60);
}

void GameTimeManager::GoToNight() {
  world::GameSceneManager::Instance().GoToScene(core::SceneType::Home);
  core::EventCenter::Broadcast(core::TheEventType::GoToNight);
}

bool GameTimeManager::DayEndPending() const {
  if (stepsRunning_) return true;
  const PassDayAnimPanel* panel = passDayPanel_.Get();
  // An open screen counts only while it still holds its action.
  return panel && !panel->closed && panel->HasAction();
}

void GameTimeManager::NextDay(EndDayType type) {
  if (DayEndPending()) {
    engine::log::Warn("NextDay while a day end is under way: ignored (one call ends one day)");
    return;
  }
  auto action = [type] {
    if (GameTimeManager* self = Registered()) self->RunDayEnd(DayEndSteps(), type);
  };
  engine::Prefs* prefs = engine::Prefs::Current();
  if (!prefs || !prefs->HasKey(world::StartStoryManager::key_finishStartStory)) {
    action();
    return;
  }
  ui::PanelManager& pm = ui::PanelManager::Instance();
  auto* panel =
      pm.OpenPanel<PassDayAnimPanel>(pm.trans_layer3, {core::BoxedValue(PassDayAnimPanel::Action(std::move(action)))});
  if (!panel) {
    // The day still ends: without its screen, at once.
    engine::log::Error("the day-pass screen cannot open; the day ends without it");
    // The local action was already moved into the panel's argument, so the steps are started
    // directly here.
    RunDayEnd(DayEndSteps(), type);
    return;
  }
  passDayPanel_ = engine::Handle<PassDayAnimPanel>(panel);
}

DayEndReport GameTimeManager::RunDayEnd(const std::vector<DayEndStep>& steps, EndDayType type) {
  DayEndReport report;
  // Makes a NextDay call from inside a step be ignored. RunGuarded reports a throwing step as
  // false, so the loop still reaches the line that clears the flag.
  stepsRunning_ = true;
  for (const DayEndStep& step : steps) {
    // Recorded before the step runs, so a failed step appears in both lists.
    report.names.push_back(step.name);
    const bool ok = engine::RunGuarded("day end step " + step.name, [&] {
      if (step.run) step.run(type);
    });
    if (!ok) {
      report.failed.push_back(step.name);
      engine::log::Error("day end: the step {} failed; the day end goes on", step.name);
    }
  }
  stepsRunning_ = false;
  return report;
}

void GameTimeManager::OnDayStart() {
  RecordManager::Instance().DailyDialog();
  world::StartStoryManager::Instance().ShowDreamStory();
}

}  // namespace state
