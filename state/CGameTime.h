#pragma once
// Real time: the server-time request and the date functions of the clock.
//
// The server time is the Date header of an answer from the time source (an address set per
// deployment). One request is in flight at a time: an ask that may be skipped (the per-second
// check) is dropped while one is in flight; every other ask waits its turn, in order.
// An answer is Unix seconds; -1 when the request failed, timed out or got an error status
// (400 and above); a negative number for a Date text that does not read; and no answer at all
// (the callback is not called) when the answer has no Date header.
//
// Local dates are the device's zone (engine/LocalTime.h).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/CommonInstance.h"
#include "engine/HttpClient.h"
#include "engine/LocalTime.h"

namespace state {

class CGameTime : public core::CommonInstance<CGameTime> {
  friend class core::CommonInstance<CGameTime>;
  CGameTime();

 public:
  // Cancels the request in flight: its answer never reaches a dropped instance.
  ~CGameTime() override;

  using Answer = std::function<void(int64_t)>;

  // An instant as 100-nanosecond ticks of universal time since 0001-01-01; ticks 0 is the
  // smallest date, which a text that does not read gives.
  struct DateTime {
    int64_t ticks = 0;
    bool operator==(const DateTime&) const = default;
  };

  // Where the time is asked and through which client. Without a client or an address every ask
  // is answered -1 at once.
  void Configure(std::string url, double timeoutSeconds, std::shared_ptr<engine::IHttpClient> client);
  // Drops the client, cancelling the request in flight; waiting asks are dropped unanswered.
  void Detach();

  // Asks for the server time (see above). Returns false when the ask was skipped.
  bool GetServiceTime(Answer callback, bool skipWhenBusy = false);
  bool Busy() const { return inFlight_ != 0; }
  std::size_t Waiting() const { return waiting_.size(); }

  // The answer to a finished time request; nothing when no answer is given.
  static std::optional<int64_t> AnswerOf(const engine::HttpResponse& response);

  // The device clock, milliseconds since 1970 (the system clock unless a test sets one).
  std::function<int64_t()> deviceClockMs;
  // Device time now, Unix seconds, rounded half to even.
  int64_t GetTimeStamp() const;
  int64_t GetTimeStampMiliSecond() const;

  static engine::LocalDateTime GetDateTimeByTimeStamp(int64_t timeStamp);
  // Whole seconds from the local date and time to 23:59:59 of the same day.
  static int64_t GetTo24TimeStamp(const engine::LocalDateTime& date);
  static int64_t GetTo24TimeStampByTimeStamp(int64_t timeStamp);
  // 0 Sunday to 6 Saturday.
  static int GetDayOfWeekByTimeStamp(int64_t timeStamp);
  // Unix seconds of a local date and time.
  static int64_t GetTimeStamp(int year, int month, int day, int hour, int minute, int second);

  // A Date header: "Tue, 15 Nov 1994 08:12:31 GMT"; a text holding "+0" is read with a numeric
  // offset after "GMT" is removed ("Tue, 15 Nov 1994 16:12:31 +08:00"); otherwise the two
  // obsolete HTTP forms ("Tuesday, 15-Nov-94 08:12:31 GMT", "Tue Nov 15 08:12:31 1994"). Any
  // other text gives the smallest date.
  static DateTime FormattingGMT(std::string_view gmt);
  // Unix seconds of the instant, truncated toward zero (negative for the smallest date).
  static int64_t GetTimeSqite(DateTime dateTime);
  // "1时1分1秒" for 3661, "1时" for 3600, "" for 0.
  static std::string GetShiFenMiaoByMiao(int64_t miao);

 private:
  struct Ask {
    Answer callback;
  };
  void Start(Ask ask);
  void Finish(const engine::HttpResponse& response);

  std::string url_;
  double timeoutSeconds_ = 3;
  std::shared_ptr<engine::IHttpClient> client_;
  engine::HttpRequestId inFlight_ = 0;
  Answer inFlightCallback_;
  std::deque<Ask> waiting_;
  bool warnedNoSource_ = false;
};

}  // namespace state
