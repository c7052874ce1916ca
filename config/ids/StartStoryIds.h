#pragma once
// The opening story: a night row and a morning row for each of the first run days.
#include <cstdint>

namespace cfg::ids {

inline constexpr std::int32_t kStartStoryDays = 3;  // days 0, 1 and 2
// Speaker of every line of a night row, shown without portrait.
inline constexpr const char* kNightStorySpeaker = "请求帮助的人";

}  // namespace cfg::ids
