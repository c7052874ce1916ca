// The game clock over frame sequences, the real-time checks (with a client the test answers), the
// minute process under a fixed zone, and the date functions.
#include <ctime>
#include <limits>

#include "EconomyFixture.h"
#include "FakeHttpClient.h"
#include "core/GameLinks.h"
#include "engine/LocalTime.h"
#include "state/CGameTime.h"
#include "state/GameTimeManager.h"
#include "ui/UiHooks.h"

namespace state::testing {
namespace {

using core::TheEventType;
using engine::HttpResult;

// Expected wherever a date text cannot be read. It differs from the -1 of a failed request, so the
// tables below can tell the two apart.
constexpr int64_t kSmallestDate = -62135596800;  // the smallest date in Unix seconds
// The same instant as kDateUnix, once as header text and once in Unix seconds; change both
// together.
constexpr const char* kDate = "Tue, 15 Nov 1994 08:12:31 GMT";
constexpr int64_t kDateUnix = 784887151;

// The Date header text of a Unix time.
std::string HttpDate(int64_t unix) {
  std::time_t t = static_cast<std::time_t>(unix);
  // gmtime_r works in UTC whatever zone is set, so the literal GMT in the format stays true under
  // the fixture's CST-8.
  std::tm tm{};
  ::gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

// Puts the singleton clock on a fake client and records the events it posts. Tests drive the
// clock, answer the open request by hand, then look at the events, the account data and what the
// client was sent.
class ClockTest : public EconomyTest {
 protected:
  void SetUp() override {
    EconomyTest::SetUp();
    Load();
    fake = std::make_shared<FakeHttpClient>();
    // The source is set before Init because Init already sends a time request, which has to reach
    // the fake.
    clock().SetTimeSource("https://time.test/now", 3, fake);
    clock().Init();
    // Answered with a failure so that no test starts with a request in flight or with a server
    // time from start-up. The request stays in fake->sent, so totals there start at 1.
    fake->AnswerAll(FakeHttpClient::Failing(HttpResult::Failed));  // the ask of Init
    // One listener per type, each holding its own copy of the type. They append to one list, so a
    // test can check the order of the posts and not just their number.
    for (TheEventType type :
         {TheEventType::OnSingleTimePassed, TheEventType::OnSecondPassed, TheEventType::RealitySecondPassed,
          TheEventType::RefreshRedPointShow, TheEventType::RealityOneMinProcess})
      core::EventCenter::Register(type, core::EventListener(this, [this, type] { events.push_back(type); }));
    ClearSeen();
  }
  GameTimeManager& clock() { return GameTimeManager::Instance(); }
  CGameTime& real() { return CGameTime::Instance(); }
  TimeData& td() { return *account->timeData; }

  // One minute check answered with this server time (-1: the request fails).
  void MinuteCheck(int64_t serverTime) {
    clock().RealityTimeProcess();
    ASSERT_TRUE(fake->Answer(serverTime < 0 ? FakeHttpClient::Failing(HttpResult::TimedOut)
                                            : FakeHttpClient::Dated(HttpDate(serverTime))));
  }

  // In this notation the sign counts westward, so CST-8 is 8 hours ahead of UTC. As a member it
  // holds for the whole test, SetUp included.
  engine::ScopedTimeZone zone{"CST-8"};
  std::shared_ptr<FakeHttpClient> fake;
};

// ---- the clock

struct ClockCase {
  const char* name;
  int blocks;
  int releases;
  float startTimer;
  std::vector<float> frames;
  int steps;       // OnSingleTimePassed
  int seconds;     // OnSecondPassed
  float curTimer;  // after the frames
  bool moving;
  // Second checks and minute checks together: sixty one-second frames send 60 + 1 = 61.
  int requests;      // time requests sent
  int minuteChecks;  // RealityOneMinProcess
  int blockCount;
};

// A second passes when curTimer reaches 1, and the timer then restarts at 0. With frames 0.6, 0.6,
// 0.5 it reaches 1.2, posts one second, loses the 0.2 and ends at 0.5. For the same reason a frame
// of 2.5 is one second, not two.
TEST_F(ClockTest, FrameSequences) {
  const ClockCase cases[] = {
      {"frames straddling a second drop the excess", 0, 0, 0, {0.6f, 0.6f, 0.5f}, 3, 1, 0.5f, true, 1, 0, 0},
      {"one long frame is one second", 0, 0, 0, {2.5f}, 1, 1, 0, true, 1, 0, 0},
      {"blocked frames post and ask nothing", 1, 0, 0.7f, {0.6f, 0.6f}, 0, 0, 0.7f, false, 0, 0, 1},
      {"more releases than blocks stop at 0", 1, 3, 0, {1.0f}, 1, 1, 0, true, 1, 0, 0},
      {"sixty game seconds make one minute check", 0, 0, 0, std::vector<float>(60, 1.0f), 60, 60, 0, true, 61, 1, 0},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSeen();
    // The client is shared by all rows and already holds the request of Init, so a row counts just
    // what it adds.
    const size_t sentBefore = fake->sent.size();
    // The rows run on one clock instance, so each sets its own start. The first row leaves
    // curTimer at 0.5 and the blocked row leaves timeBlockCount at 1, which would otherwise carry
    // over.
    clock().curTimer = c.startTimer;
    clock().curSecond = 0;
    clock().timeBlockCount = 0;
    for (int i = 0; i < c.blocks; ++i) clock().AddTimeBlockCount();
    for (int i = 0; i < c.releases; ++i) clock().DeTimeBlockCount();
    for (float f : c.frames) {
      clock().ClockStep(f);
      // Answered after every frame, because a second check is skipped while another is in flight
      // and RealitySecondPassed is posted when the answer comes. AnswerAll also completes the
      // minute check that goes out once the sixtieth second check is answered.
      fake->AnswerAll(FakeHttpClient::Dated(kDate));
    }
    EXPECT_EQ(Count(TheEventType::OnSingleTimePassed), c.steps);
    EXPECT_EQ(Count(TheEventType::OnSecondPassed), c.seconds);
    EXPECT_EQ(Count(TheEventType::RealitySecondPassed), c.seconds);
    EXPECT_FLOAT_EQ(clock().curTimer, c.curTimer);
    EXPECT_EQ(clock().timeMoving, c.moving);
    EXPECT_EQ(int(fake->sent.size() - sentBefore), c.requests);
    EXPECT_EQ(Count(TheEventType::RealityOneMinProcess), c.minuteChecks);
    EXPECT_EQ(clock().timeBlockCount, c.blockCount);
  }
}

// The blocked 0.5 must not count: 0.7 + 0.3 reaches 1 and leaves the timer at 0. Had it counted,
// the second would have passed at 1.2 and the last frame would leave 0.3.
TEST_F(ClockTest, ReleasingTheLastBlockResumesFromTheKeptTimer) {
  clock().curTimer = 0.7f;
  ui::UiHooks::Get().addTimeBlock();  // a blocking panel opens: start-up linked the hook to the clock
  EXPECT_EQ(clock().timeBlockCount, 1);
  clock().ClockStep(0.5f);
  EXPECT_FALSE(core::GameLinks::TimeMoving());
  ui::UiHooks::Get().deTimeBlock();
  clock().ClockStep(0.3f);
  EXPECT_TRUE(core::GameLinks::TimeMoving());
  EXPECT_EQ(Count(TheEventType::OnSecondPassed), 1);
  EXPECT_FLOAT_EQ(clock().curTimer, 0);
}

// 0.25 and 0.5 are exact as floats, so the posted steps can be compared with ==. Neither frame
// completes a second, yet both are posted and both add to timeAfterLastQiaoTimer.
TEST_F(ClockTest, TheStepIsPostedWithEveryRunningFrame) {
  std::vector<float> steps;
  core::EventCenter::Register(TheEventType::OnSingleTimePassed,
                              core::EventListenerWithParam(this, [&](const core::BoxedArray& args) {
                                if (const float* s = core::ArgAt<float>(args, 0)) steps.push_back(*s);
                              }));
  clock().ClockStep(0.25f);
  clock().ClockStep(0.5f);
  EXPECT_EQ(steps, (std::vector<float>{0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(clock().timeAfterLastQiaoTimer, 0.75f);
}

// ---- one time request at a time

TEST_F(ClockTest, ASecondCheckDueWhileARequestIsInFlightIsSkippedOthersWaitTheirTurn) {
  // The answers below are one second apart, so each result shows which request received which
  // answer and that the queue runs in order of asking.
  std::vector<int64_t> got;
  clock().RealitySecondProcess();
  clock().RealitySecondProcess();  // skipped: one is in flight
  EXPECT_EQ(fake->Pending(), 1u);
  real().GetServiceTime([&](int64_t x) { got.push_back(x); });
  clock().RealityTimeProcess();
  EXPECT_EQ(fake->Pending(), 1u);
  // The plain ask and the minute check. The request in flight is not counted, and the skipped
  // second check was never queued.
  EXPECT_EQ(real().Waiting(), 2u);

  fake->Answer(FakeHttpClient::Dated(kDate));  // the second check
  EXPECT_EQ(clock().curFuWuQiTime, kDateUnix);
  EXPECT_EQ(fake->Pending(), 1u);  // the next waiting one went out
  fake->Answer(FakeHttpClient::Dated(HttpDate(kDateUnix + 1)));
  EXPECT_EQ(got, (std::vector<int64_t>{kDateUnix + 1}));
  fake->Answer(FakeHttpClient::Dated(HttpDate(kDateUnix + 2)));  // the minute check
  EXPECT_EQ(td().lastRecordedTime, kDateUnix + 2);
  EXPECT_EQ(fake->sent.size(), 4u);  // Init's, then three
  EXPECT_FALSE(real().Busy());
}

TEST_F(ClockTest, TheSecondCheckPostsThenRefreshesTheRedPoints) {
  clock().RealitySecondProcess();
  fake->Answer(FakeHttpClient::Dated(kDate));
  EXPECT_EQ(events, (std::vector<TheEventType>{TheEventType::RealitySecondPassed, TheEventType::RefreshRedPointShow}));
  ClearSeen();
  clock().RealitySecondProcess();
  fake->Answer(FakeHttpClient::Failing(HttpResult::Failed));
  EXPECT_TRUE(events.empty());
  // A failed check posts nothing and keeps the last good server time.
  EXPECT_EQ(clock().curFuWuQiTime, kDateUnix);
}

TEST_F(ClockTest, DetachingCancelsTheRequestInFlightAndDropsTheWaiting) {
  int answers = 0;
  real().GetServiceTime([&](int64_t) { ++answers; });
  real().GetServiceTime([&](int64_t) { ++answers; });
  // Two asks were made but just the first was sent, so the last entry in sent is the one in
  // flight.
  const auto inFlight = fake->sent.back().id;
  real().Detach();
  EXPECT_EQ(fake->cancelled, (std::vector<engine::HttpRequestId>{inFlight}));
  EXPECT_EQ(real().Waiting(), 0u);
  // Without a source every ask is answered -1 at once.
  int64_t got = 0;
  // The callback runs before GetServiceTime returns, so nothing has to be answered here.
  real().GetServiceTime([&](int64_t x) { got = x; });
  EXPECT_EQ(got, -1);
  // The callbacks dropped by Detach are not called at all, not even with -1.
  EXPECT_EQ(answers, 0);
}

TEST_F(ClockTest, InitTimeRecordsTheFirstAnswerOnlyWhenNothingIsRecorded) {
  td().lastRecordedTime = 0;
  clock().InitTime();
  fake->Answer(FakeHttpClient::Dated(kDate));
  EXPECT_EQ(td().lastRecordedTime, kDateUnix);
  EXPECT_FALSE(td().offlineIncomeGet);
  clock().InitTime();
  // A different time from the first answer, so overwriting the record would show.
  fake->Answer(FakeHttpClient::Dated(HttpDate(kDateUnix + 99)));
  EXPECT_EQ(td().lastRecordedTime, kDateUnix);
}

TEST(CGameTimeAnswer, FromTheFinishedRequest) {
  struct Case {
    const char* name;
    engine::HttpResponse response;
    // Three outcomes to keep apart: nullopt when there is no usable Date header, -1 when the
    // request or its status failed, and kSmallestDate when the header is there but does not read.
    // A 500 gives -1 even with a good Date.
    std::optional<int64_t> answer;
  };
  const Case cases[] = {
      {"a Date header", FakeHttpClient::Dated(kDate), kDateUnix},
      {"a lower-case header name", FakeHttpClient::Dated(kDate, 200, "date"), kDateUnix},
      {"no Date header: no answer", FakeHttpClient::Dated(kDate, 200, "X-Date"), std::nullopt},
      {"an empty Date header: no answer", FakeHttpClient::Dated("", 200), std::nullopt},
      {"an error status fails", FakeHttpClient::Dated(kDate, 500), -1},
      {"a Date that does not read", FakeHttpClient::Dated("yesterday"), kSmallestDate},
      {"a failed request", FakeHttpClient::Failing(HttpResult::Failed), -1},
      {"a request that timed out", FakeHttpClient::Failing(HttpResult::TimedOut), -1},
      {"a refused address", FakeHttpClient::Failing(HttpResult::Refused), -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CGameTime::AnswerOf(c.response), c.answer) << c.name;
}

// ---- the minute process, in a zone 8 hours east of UTC

struct MinuteCase {
  const char* name;
  // In seconds: -2 is 23:59:58 on the day before, and -100 is 23:58:20.
  int64_t last;  // from local midnight; kNever: never recorded
  // One minute check for each entry, in order; -1 is a check that fails.
  std::vector<int64_t> answers;
  bool reset;
  int offline;
};

// The daily counters reset when a successful check falls on another local day than the last
// recorded time. Failed checks record nothing, so after two failures across midnight the answer
// midnight + 120 is still compared with midnight - 100 and resets. The two offline minutes stay
// counted after that success.
TEST_F(ClockTest, MinuteProcessAroundLocalMidnight) {
  const int64_t midnight = CGameTime::GetTimeStamp(2024, 3, 2, 0, 0, 0);
  // Pins the zone first: this is 16:00 UTC on 1 March. In another zone the rows would test some
  // other moment than midnight.
  ASSERT_EQ(midnight, 1709308800) << "local midnight of 2 March 2024 in CST-8";
  // A value no real offset takes; 0 would not do, as it means midnight itself.
  constexpr int64_t kNever = std::numeric_limits<int64_t>::min();
  const MinuteCase cases[] = {
      {"the last second before midnight", -2, {midnight - 1}, false, 0},
      {"the first second after midnight", -2, {midnight}, true, 0},
      {"a run through midnight without a successful check resets at the next one",
       -100,
       {-1, -1, midnight + 120},
       true,
       2},
      {"a failed check is one offline minute", -100, {-1}, false, 1},
      {"never recorded counts as a new day", kNever, {midnight - 1}, true, 0},
  };
  for (const MinuteCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearSeen();
    td().lastRecordedTime = c.last == kNever ? 0 : midnight + c.last;
    // The offline count starts at 0 and the daily values at something else, so both a reset and
    // its absence can be seen.
    td().playingButOfflineMinute = 0;
    td().todayADReviveTimes = 3;
    td().todayPayTiLiReviveTimes = 2;
    account->todayWatchADNum = 5;
    account->getAwardDailyADTaskIdList = {7, 8};
    int positive = 0;
    // Follows what should be recorded: the starting value until a check succeeds, then the latest
    // successful answer.
    int64_t lastPositive = td().lastRecordedTime;
    for (int64_t x : c.answers) {
      MinuteCheck(x);
      if (x > 0) ++positive, lastPositive = x;
    }
    EXPECT_EQ(account->todayWatchADNum, c.reset ? 0 : 5);
    EXPECT_EQ(account->getAwardDailyADTaskIdList.empty(), c.reset);
    EXPECT_EQ(td().todayADReviveTimes, c.reset ? 0 : 3);
    EXPECT_EQ(td().todayPayTiLiReviveTimes, c.reset ? 0 : 2);
    EXPECT_EQ(td().playingButOfflineMinute, c.offline);
    EXPECT_EQ(td().lastRecordedTime, lastPositive);
    EXPECT_EQ(Count(TheEventType::RealityOneMinProcess), positive);
    // Depends on the last check alone, so one success after failures sets it again.
    EXPECT_EQ(clock().connectedToFuWuQiTime, c.answers.back() > 0);
  }
}

TEST_F(ClockTest, TheDeviceClockChangesNothing) {
  const int64_t midnight = CGameTime::GetTimeStamp(2024, 3, 2, 0, 0, 0);
  // The device clock, in milliseconds, is put 30 days ahead. Both server times lie on 1 March, so
  // a reset could come just from reading the device's date.
  real().deviceClockMs = [midnight] { return (midnight + 30 * 86400) * 1000; };
  EXPECT_EQ(real().GetTimeStamp(), midnight + 30 * 86400);
  td().lastRecordedTime = midnight - 2;
  account->todayWatchADNum = 5;
  MinuteCheck(midnight - 1);
  EXPECT_EQ(account->todayWatchADNum, 5);
}

TEST_F(ClockTest, TheMonthlyCardAwardsEightyMoneyOncePerLocalDay) {
  const int64_t noon = CGameTime::GetTimeStamp(2024, 3, 2, 12, 0, 0);
  td().lastRecordedTime = noon;
  account->moonCardData = Make<MoonCardData>();
  account->moonCardData->activated = true;
  account->moonCardData->reachTime = noon + 10 * 86400;
  // The day before, so the first check finds today's award still due.
  account->moonCardData->lastGetAwardTime = noon - 86400;
  MinuteCheck(noon + 60);
  EXPECT_EQ(im().FindItemNum(10001), 80);
  EXPECT_EQ(Awards(), (std::vector<std::vector<std::pair<int32_t, int64_t>>>{{{10001, 80}}}));
  EXPECT_EQ(account->moonCardData->lastGetAwardTime, noon + 60);
  MinuteCheck(noon + 120);  // the same day
  EXPECT_EQ(im().FindItemNum(10001), 80);
  // One second after reachTime and also a new local day, so the unchanged 80 shows that the end of
  // the card is checked before an award is given.
  MinuteCheck(noon + 10 * 86400 + 1);  // past its end
  EXPECT_FALSE(account->moonCardData->activated);
  EXPECT_EQ(im().FindItemNum(10001), 80);
}

TEST_F(ClockTest, LocalDatesFollowTheZone) {
  const int64_t t = CGameTime::GetTimeStamp(2024, 3, 2, 23, 0, 30);
  const engine::LocalDateTime local = CGameTime::GetDateTimeByTimeStamp(t);
  EXPECT_EQ(local, (engine::LocalDateTime{2024, 3, 2, 23, 0, 30, 6}));
  EXPECT_EQ(CGameTime::GetDayOfWeekByTimeStamp(t), 6);
  // Counts to 23:59:59, not to midnight: from 23:00:30 that is 59 minutes 29 seconds, or 3569.
  // Counting to midnight would give 3570.
  EXPECT_EQ(CGameTime::GetTo24TimeStampByTimeStamp(t), 3569);
  {
    // The inner zone holds for this block, where 23:00 local reads as 15:00. When it ends the
    // fixture's CST-8 is back, which the last check confirms.
    engine::ScopedTimeZone utc{"UTC0"};
    EXPECT_EQ(CGameTime::GetDateTimeByTimeStamp(t).hour, 15);
  }
  EXPECT_EQ(CGameTime::GetDateTimeByTimeStamp(t).hour, 23);
}

// ---- the date functions

TEST(CGameTimeFormat, DateHeaders) {
  // Accepted are the three HTTP date forms and a numeric offset, which is subtracted: 16:12:31 at
  // +08:00 is 08:12:31 UTC. The form without a zone is read as UTC. The whole text must fit, so a
  // wrong weekday, a 31 November or a trailing space fails.
  const std::pair<const char*, int64_t> cases[] = {
      {kDate, kDateUnix},
      {"Tue, 15 Nov 1994 16:12:31 GMT+08:00", kDateUnix},
      {"Tue, 15 Nov 1994 16:12:31 +0800", kDateUnix},
      {"Tuesday, 15-Nov-94 08:12:31 GMT", kDateUnix},
      {"Tue Nov 15 08:12:31 1994", kDateUnix},
      {"Sun Nov  6 08:49:37 1994", 784111777},
      {"Wed, 15 Nov 1994 08:12:31 GMT", kSmallestDate},  // not that weekday
      {"Tue, 31 Nov 1994 08:12:31 GMT", kSmallestDate},
      {"Tue, 15 Nov 1994 08:12:31 GMT ", kSmallestDate},
      {"tomorrow", kSmallestDate},
      {"", kSmallestDate},
  };
  for (auto& [text, unix] : cases)
    EXPECT_EQ(CGameTime::GetTimeSqite(CGameTime::FormattingGMT(text)), unix) << '"' << text << '"';
}

TEST(CGameTimeFormat, DurationsAndDays) {
  // Parts that are zero are left out: 7205 is 2 hours and 5 seconds with no minutes, and 0 gives
  // an empty text.
  const std::pair<int64_t, const char*> durations[] = {
      {3661, "1时1分1秒"}, {3600, "1时"}, {0, ""}, {61, "1分1秒"}, {7205, "2时5秒"}};
  for (auto& [miao, text] : durations) EXPECT_EQ(CGameTime::GetShiFenMiaoByMiao(miao), text) << miao;
  EXPECT_EQ(GameTimeManager::GetYearMonthWeekByDay(400), "1年1月1周");
  // Leftover days are dropped: 20 days are 2 weeks and 6 days.
  EXPECT_EQ(GameTimeManager::GetYearMonthWeekByDay(20), "2周");
  EXPECT_EQ(GameTimeManager::GetWeekByDay(15), 2);
  // Hours run on past 24 and do not turn into days: 90061 = 25 * 3600 + 61.
  EXPECT_EQ(GameTimeManager::sec_to_hms(90061), "25:01:01");
}

}  // namespace
}  // namespace state::testing
