/*
 * Fetches the server time over HTTP and converts between date texts, ticks and Unix seconds.
 * GetServiceTime answers at once, skips, queues or starts a request. Start records the request in
 * inFlight_, and Finish clears it, starts the next waiting ask and then hands the value from
 * AnswerOf to the callback. AnswerOf sends the Date header through FormattingGMT, whose parsers
 * move a Reader over the text, fill Parts and leave the range checks to TicksOf. Configure has to
 * set a client and an address before an ask can get a real time.
 */
#include "state/CGameTime.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <chrono>

#include "core/Rounding.h"
#include "engine/Log.h"

namespace state {
namespace {

// A tick is 100 nanoseconds, so ten million make a second.
constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks of 1970-01-01 00:00:00 UTC.
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;

// The index is the weekday number that TicksOf compares with, so Sunday must stay first.
constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> kLongDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
// The index runs from 0 to 11, so each parser adds 1 after a match.
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end; January and February belong
  // to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so the 399 makes a negative year round down to its 400-year
  // block.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // March is month 0 here and February month 11. For 1 April the month is 1, (153 + 2) / 5 = 31,
  // the days of March.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // A block of 400 years has 146097 days. 719468 moves day 0 to 1970-01-01: for that date the
  // block is 4, doe is 135080, and 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, since it indexes the table unchecked; TicksOf tests it first.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// A cursor over a date text, matched exactly.
struct Reader {
  // Only a view: the text must outlive the reader.
  std::string_view s;
  size_t i = 0;
  bool Done() const { return i == s.size(); }
  // A mismatch leaves the position alone, so a caller can try an optional literal and carry on, as
  // with the colon of an offset.
  bool Lit(std::string_view lit) {
    if (s.substr(i, lit.size()) != lit) return false;
    i += lit.size();
    return true;
  }
  // Exactly n digits.
  bool Digits(int n, int& out) {
    if (i + size_t(n) > s.size()) return false;
    // When a later character is no digit, out keeps a partial value but the position has not
    // moved.
    out = 0;
    for (int k = 0; k < n; ++k) {
      char c = s[i + size_t(k)];
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      out = out * 10 + (c - '0');
    }
    i += size_t(n);
    return true;
  }
  // One or two digits.
  bool ShortDigits(int& out) {
    if (!Digits(1, out)) return false;
    int second = 0;
    // The second digit is optional: "8:" gives 8 and "08" gives 8, both stopping after the digits.
    if (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && Digits(1, second)) out = out * 10 + second;
    return true;
  }
  // One of the names, compared without regard to case; its index.
  template <size_t N>
  bool Name(const std::array<const char*, N>& names, int& out) {
    for (size_t k = 0; k < N; ++k) {
      std::string_view n = names[k];
      if (i + n.size() > s.size()) continue;
      bool same = true;
      for (size_t c = 0; c < n.size() && same; ++c)
        same = std::tolower(static_cast<unsigned char>(s[i + c])) == std::tolower(static_cast<unsigned char>(n[c]));
      if (same) {
        i += n.size();
        out = int(k);
        return true;
      }
    }
    return false;
  }
};

// The fields as written, unchecked until TicksOf. The month counts from 1, and an offset east of
// Greenwich is positive.
struct Parts {
  int weekday = -1;  // -1: none written
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  int offsetMinutes = 0;
};

// Ticks of the parts when they are a real date (and the written weekday is its weekday).
std::optional<int64_t> TicksOf(const Parts& p) {
  // The month is checked before DaysInMonth uses it as an index.
  if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return std::nullopt;
  if (p.day < 1 || p.day > DaysInMonth(p.year, p.month)) return std::nullopt;
  // The fields come from digits alone and cannot be negative, so upper bounds are enough. A leap
  // second written as 60 is refused.
  if (p.hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
  const int64_t days = DaysFromCivil(p.year, p.month, p.day);
  // The remainder can be negative before 1970; adding 11 (4 for Thursday plus 7) keeps the sum
  // positive. Day -1 gives 10 % 7 = 3, Wednesday.
  if (p.weekday >= 0 && ((days % 7 + 11) % 7) != p.weekday) return std::nullopt;  // 1970-01-01 was a Thursday
  // A zone ahead of universal time shows a later clock, so its offset is subtracted: 16:12:31
  // +08:00 becomes 08:12:31.
  const int64_t unix =
      days * 86400 + int64_t(p.hour) * 3600 + int64_t(p.minute) * 60 + p.second - int64_t(p.offsetMinutes) * 60;
  return kEpochTicks + unix * kTicksPerSecond;
}

bool Clock(Reader& r, Parts& p) {
  return r.Digits(2, p.hour) && r.Lit(":") && r.Digits(2, p.minute) && r.Lit(":") && r.Digits(2, p.second);
}

// "ddd, dd MMM yyyy HH:mm:ss" and then the rest.
bool FixDate(Reader& r, Parts& p) {
  if (!r.Name(kDayNames, p.weekday) || !r.Lit(", ") || !r.Digits(2, p.day) || !r.Lit(" ") ||
      !r.Name(kMonthNames, p.month))
    return false;
  p.month += 1;
  return r.Lit(" ") && r.Digits(4, p.year) && r.Lit(" ") && Clock(r, p);
}

std::optional<int64_t> ParseGmtForm(std::string_view text) {
  Reader r{text};
  Parts p;
  if (!FixDate(r, p) || !r.Lit(" GMT") || !r.Done()) return std::nullopt;
  return TicksOf(p);
}

// "ddd, dd MMM yyyy HH:mm:ss +hh:mm" (the colon may be left out, the hour may be one digit).
std::optional<int64_t> ParseOffsetForm(std::string_view text) {
  Reader r{text};
  Parts p;
  // Text must remain after the space, because the sign is read by index next.
  if (!FixDate(r, p) || !r.Lit(" ") || r.Done()) return std::nullopt;
  const char sign = text[r.i];
  if (sign != '+' && sign != '-') return std::nullopt;
  ++r.i;
  int h = 0, m = 0;
  if (!r.ShortDigits(h)) return std::nullopt;
  // The result is ignored on purpose: "+08:00" and "+0800" both read as 480 minutes.
  r.Lit(":");
  if (!r.Digits(2, m) || !r.Done() || h > 14 || m > 59) return std::nullopt;
  p.offsetMinutes = (sign == '-' ? -1 : 1) * (h * 60 + m);
  return TicksOf(p);
}

// "Sunday, 06-Nov-94 08:49:37 GMT"; a two-digit year below 50 is in the 2000s.
std::optional<int64_t> ParseRfc850(std::string_view text) {
  Reader r{text};
  Parts p;
  int yy = 0;
  if (!r.Name(kLongDayNames, p.weekday) || !r.Lit(", ") || !r.Digits(2, p.day) || !r.Lit("-") ||
      !r.Name(kMonthNames, p.month) || !r.Lit("-") || !r.Digits(2, yy) || !r.Lit(" ") || !Clock(r, p) ||
      !r.Lit(" GMT") || !r.Done())
    return std::nullopt;
  p.month += 1;
  // 49 becomes 2049 and 50 becomes 1950. The weekday check in TicksOf then uses the full year.
  p.year = yy < 50 ? 2000 + yy : 1900 + yy;
  return TicksOf(p);
}

// "Sun Nov  6 08:49:37 1994" (the day space-padded, or two digits).
std::optional<int64_t> ParseAsctime(std::string_view text) {
  Reader r{text};
  Parts p;
  if (!r.Name(kDayNames, p.weekday) || !r.Lit(" ") || !r.Name(kMonthNames, p.month) || !r.Lit(" ")) return std::nullopt;
  p.month += 1;
  // A second space is the padding of a one-digit day, as in "Nov  6"; without it two digits are
  // required.
  if (r.Lit(" ")) {
    if (!r.Digits(1, p.day)) return std::nullopt;
  } else if (!r.Digits(2, p.day)) {
    return std::nullopt;
  }
  if (!r.Lit(" ") || !Clock(r, p) || !r.Lit(" ") || !r.Digits(4, p.year) || !r.Done()) return std::nullopt;
  return TicksOf(p);
}

std::string RemoveAll(std::string text, std::string_view what) {
  // The search resumes at the same index because the erase moved the following text there. An
  // empty what would never end the loop.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
  return text;
}

bool ContainsUpperGmt(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper.find("GMT") != std::string::npos;
}

}  // namespace

CGameTime::CGameTime() {
  deviceClockMs = [] {
    using namespace std::chrono;
    return int64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
  };
}

CGameTime::~CGameTime() { Detach(); }

void CGameTime::Configure(std::string url, double timeoutSeconds, std::shared_ptr<engine::IHttpClient> client) {
  // The request in flight belongs to the old client, so it is cancelled before the client is
  // replaced. Waiting asks go with it.
  Detach();
  url_ = std::move(url);
  timeoutSeconds_ = timeoutSeconds;
  client_ = std::move(client);
  warnedNoSource_ = false;
}

void CGameTime::Detach() {
  if (client_ && inFlight_) client_->Cancel(inFlight_);
  inFlight_ = 0;
  inFlightCallback_ = nullptr;
  waiting_.clear();
  client_.reset();
}

bool CGameTime::GetServiceTime(Answer callback, bool skipWhenBusy) {
  if (!client_ || url_.empty()) {
    if (!warnedNoSource_) {
      engine::log::Warn("no time source is set: every real-time check fails");
      warnedNoSource_ = true;
    }
    // The callback runs before this function returns, and the result is true because the ask was
    // answered, not skipped.
    if (callback) callback(-1);
    return true;
  }
  if (inFlight_) {
    if (skipWhenBusy) return false;
    waiting_.push_back({std::move(callback)});
    return true;
  }
  Start({std::move(callback)});
  return true;
}

// Call it only when nothing is in flight, since it overwrites the callback and the id of the
// current request.
void CGameTime::Start(Ask ask) {
  engine::HttpRequest request;
  request.url = url_;
  request.timeoutSeconds = timeoutSeconds_;
  inFlightCallback_ = std::move(ask.callback);
  inFlight_ = client_->Send(std::move(request), [this](const engine::HttpResponse& r) { Finish(r); });
}

void CGameTime::Finish(const engine::HttpResponse& response) {
  // Moved to a local because Start below stores the next ask's callback in the same member.
  Answer callback = std::move(inFlightCallback_);
  inFlightCallback_ = nullptr;
  inFlight_ = 0;
  // The next ask goes out first, so an ask made by this callback queues behind those waiting.
  if (!waiting_.empty() && client_) {
    Ask next = std::move(waiting_.front());
    waiting_.pop_front();
    Start(std::move(next));
  }
  std::optional<int64_t> answer = AnswerOf(response);
  // Runs last, after the members are settled, so the callback may ask again or detach.
  if (answer && callback) callback(*answer);
}

std::optional<int64_t> CGameTime::AnswerOf(const engine::HttpResponse& response) {
  if (!response.Completed()) {
    engine::log::Debug("server time: the request {}: {}", engine::HttpResultName(response.result), response.error);
    return -1;
  }
  if (response.status >= 400) {
    engine::log::Debug("server time: the answer has the error status {}", response.status);
    return -1;
  }
  const std::string* date = response.Header("DATE");
  if (!date || date->empty()) {
    // Shared by all calls: the first missing header is logged as a warning, later ones at debug
    // level.
    static bool warned = false;
    if (!warned) engine::log::Warn("DATE is null");
    if (warned) engine::log::Debug("DATE is null");
    warned = true;
    return std::nullopt;
  }
  // An unreadable text has ticks 0, which comes out as -62135596800.
  return GetTimeSqite(FormattingGMT(*date));
}

// Calling an empty function would throw, so an unset clock reads as 0.
int64_t CGameTime::GetTimeStampMiliSecond() const { return deviceClockMs ? deviceClockMs() : 0; }

int64_t CGameTime::GetTimeStamp() const {
  // 1500 ms gives 2 and 2500 ms also gives 2, while 2501 ms gives 3.
  return int64_t(core::Rounding::RoundHalfEven(double(GetTimeStampMiliSecond()) / 1000.0));
}

engine::LocalDateTime CGameTime::GetDateTimeByTimeStamp(int64_t timeStamp) {
  return engine::ToLocalDateTime(timeStamp);
}

int64_t CGameTime::GetTo24TimeStamp(const engine::LocalDateTime& date) {
  // The clock-face difference to 23:59:59 of that day.
  return 86399 - (int64_t(date.hour) * 3600 + int64_t(date.minute) * 60 + date.second);
}

int64_t CGameTime::GetTo24TimeStampByTimeStamp(int64_t timeStamp) {
  return GetTo24TimeStamp(GetDateTimeByTimeStamp(timeStamp));
}

int CGameTime::GetDayOfWeekByTimeStamp(int64_t timeStamp) { return GetDateTimeByTimeStamp(timeStamp).weekday; }

int64_t CGameTime::GetTimeStamp(int year, int month, int day, int hour, int minute, int second) {
  return engine::FromLocalDateTime({year, month, day, hour, minute, second});
}

CGameTime::DateTime CGameTime::FormattingGMT(std::string_view gmt) {
  std::optional<int64_t> ticks;
  // Tested before GMT because a text can hold both: "16:12:31 GMT+08:00" becomes "16:12:31 +08:00"
  // once GMT is removed. If the chosen form fails, the two older forms are still tried.
  if (gmt.find("+0") != std::string_view::npos)
    ticks = ParseOffsetForm(RemoveAll(std::string(gmt), "GMT"));
  else if (ContainsUpperGmt(gmt))
    ticks = ParseGmtForm(gmt);
  if (!ticks) ticks = ParseRfc850(gmt);
  if (!ticks) ticks = ParseAsctime(gmt);
  return DateTime{ticks.value_or(0)};
}

int64_t CGameTime::GetTimeSqite(DateTime dateTime) { return (dateTime.ticks - kEpochTicks) / kTicksPerSecond; }

// Zero parts are left out, so 3605 gives "1时5秒". Hours do not roll over into days: 90000 gives
// "25时". A negative value gives an empty text.
std::string CGameTime::GetShiFenMiaoByMiao(int64_t miao) {
  std::string out;
  if (miao >= 3600) out += fmt::format("{}时", miao / 3600);
  if (const int64_t m = miao % 3600 / 60; m > 0) out += fmt::format("{}分", m);
  if (const int64_t s = miao % 60; s > 0) out += fmt::format("{}秒", s);
  return out;
}

}  // namespace state
