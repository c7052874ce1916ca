#include "engine/LocalTime.h"

#include <cstdlib>
#include <ctime>
#include <mutex>

namespace engine {
namespace {

// localtime_r reads the zone only once; every change of TZ goes through here with tzset, and the
// conversions share the lock so none sees a zone half set.
std::mutex& ZoneMutex() {
  static std::mutex m;
  return m;
}

void ApplyZone(const std::optional<std::string>& tz) {
  if (tz)
    ::setenv("TZ", tz->c_str(), 1);
  else
    ::unsetenv("TZ");
  ::tzset();
}

}  // namespace

LocalDateTime ToLocalDateTime(int64_t unixSeconds) {
  std::lock_guard lock(ZoneMutex());
  static bool zoneRead = false;
  if (!zoneRead) {
    ::tzset();
    zoneRead = true;
  }
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  LocalDateTime out;
  if (!::localtime_r(&t, &tm)) return out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  return out;
}

int64_t FromLocalDateTime(const LocalDateTime& local) {
  std::lock_guard lock(ZoneMutex());
  std::tm tm{};
  tm.tm_year = local.year - 1900;
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = local.second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(::mktime(&tm));
}

ScopedTimeZone::ScopedTimeZone(const std::string& posixTz) {
  std::lock_guard lock(ZoneMutex());
  if (const char* old = std::getenv("TZ")) previous_ = std::string(old);
  ApplyZone(posixTz);
}

ScopedTimeZone::~ScopedTimeZone() {
  std::lock_guard lock(ZoneMutex());
  ApplyZone(previous_);
}

}  // namespace engine
