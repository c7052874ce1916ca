#pragma once
// The device's calendar: Unix seconds to the local date and time and back, through the C library
// (localtime_r, mktime) and the zone rules it reads from TZ. The game runs in the device's zone;
// a test sets one with a POSIX TZ string ("CST-8", "EST5EDT,M3.2.0,M11.1.0") for its scope.
// Any thread; setting a zone is for tests only.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 Sunday to 6 Saturday (read only: FromLocalDateTime ignores it)
  bool operator==(const LocalDateTime&) const = default;
};

// The local date and time of a Unix time.
LocalDateTime ToLocalDateTime(int64_t unixSeconds);
// The Unix time of a local date and time. Fields out of their range carry over (second 60 is the
// next minute); a time the clocks skipped moves forward by the skip.
int64_t FromLocalDateTime(const LocalDateTime& local);

// Puts the zone in force for its lifetime and the previous TZ back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& posixTz);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace engine
