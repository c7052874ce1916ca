#pragma once
// Task ids with fixed effects.
#include <cstdint>

namespace cfg::ids {

inline constexpr std::int32_t kTaskUnlockXinDongFang = 10001;  // first finish unlocks SceneType::XinDongFang
inline constexpr std::int32_t kTaskChestSellHint = 10002;      // while open, a chest result adds two player lines
inline constexpr std::int32_t kTaskUnlockZengFuSi = 10003;     // first finish unlocks SceneType::ZengFuSi
inline constexpr std::int32_t kTaskStoryNpcOpensShop = 10038;  // while current, a story NPC click opens business

// TaskType values that count; any other never counts and has target 0.
inline constexpr std::int32_t kFirstTaskType = 1;
inline constexpr std::int32_t kLastTaskType = 25;

}  // namespace cfg::ids
